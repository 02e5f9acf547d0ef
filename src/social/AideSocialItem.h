#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "social/ModelParamSpin.h"

namespace platform::ui {
class Image;
class RichTextLabel;
class Sprite;
}  // namespace platform::ui

// One row of the slot machine's help: the symbol on as many of its three
// reels as the row needs, and what it pays with the symbol's inline sprite.
class AideSocialItem : public platform::Component {
public:
    std::shared_ptr<platform::ui::Sprite> ico_gem, ico_champi, ico_jeton, ico_tirelire, ico_tirelire_gold;
    platform::Ref<platform::ui::Image> slot1, slot2, slot3;
    platform::Ref<platform::ui::RichTextLabel> texte;

    void SetSlot(const ModelParamSpin& row);
    // The symbol's sprite (1 gem, 2 mushroom, 3 token, 4 pink pig, 5 gold pig), else none.
    std::shared_ptr<platform::ui::Sprite> GetSprite(std::int32_t symbol) const;
    // The symbol's tag in the rich-text sprite sheet, "" for none.
    static std::string GetSpriteIcon(std::int32_t symbol);
};
