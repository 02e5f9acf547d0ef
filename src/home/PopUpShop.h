#pragma once
#include "app/AbsPopUp2.h"
#include "platform/Ref.h"

namespace platform::ui {
class RichTextLabel;
}

// A bare shop pop-up with only its title; no pop-up kind opens it (the shop
// is a panel of its own), so it builds nothing and its update changes nothing.
class PopUpShop : public PopUps::AbsPopUp2 {
public:
    platform::Ref<platform::ui::RichTextLabel> BoutiqueTitre;

    void UpdateView() override {}
};
