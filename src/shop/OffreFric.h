#pragma once
#include <memory>

#include "platform/Ref.h"
#include "shop/ModelPaiement.h"
#include "ui/ButtonSimple.h"

namespace platform::ui {
class RichTextLabel;
}

// A gem-pack tile of the shop: its gems (with the promotion's bonus), its
// store price and the promotion band. Its button id is its index.
class OffreFric : public ButtonSimple {
public:
    platform::Ref<platform::ui::RichTextLabel> txt_gems, txt_prix, bandeau_promo_txt;
    platform::Ref<platform::GameObject> bandeau_promo;

    void UpdateItem(const ModelPaiement& p);
    // The tile's gems text of a pack.
    static std::string TexteGems(const ModelPaiement& p);
};
