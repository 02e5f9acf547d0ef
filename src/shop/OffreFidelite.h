#pragma once
#include "platform/Ref.h"
#include "shop/ModelOffreFidelite.h"
#include "ui/ButtonSimple.h"

namespace platform::ui {
class RichTextLabel;
}

// A loyalty tile of the shop: the gems it gives for its crowns. Its button id
// is its index.
class OffreFidelite : public ButtonSimple {
public:
    platform::Ref<platform::ui::RichTextLabel> txt_gems, txt_couronnes;

    void UpdateItem(const ModelOffreFidelite& o);
};
