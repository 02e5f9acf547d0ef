#pragma once
#include <memory>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform::ui {
class Image;
class Sprite;
}  // namespace platform::ui

// The bulb on the move-hint switch: lit while the hint helps the player.
class Ampoule : public platform::Component {
public:
    std::shared_ptr<platform::ui::Sprite> AmpouleOn, AmpouleOff;
    platform::Ref<platform::ui::Image> MonAmpouleImage{};

    void ChangeIcon();

protected:
    // The button's skin lays its own icon when it wakes: the bulb goes back over it.
    void OnEnable() override { ChangeIcon(); }
};
