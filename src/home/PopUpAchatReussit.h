#pragma once
#include "app/AbsPopUp2.h"

namespace platform::ui {
class RichTextLabel;
}

// The plain purchase-success message, on the pop-up base alone.
class PopUpAchatReussit : public PopUps::AbsPopUp2 {
public:
    static constexpr const char* TEXTE = " Achat réussi !";

    platform::Ref<platform::ui::RichTextLabel> AchatReussit;

    void UpdateView() override;
};
