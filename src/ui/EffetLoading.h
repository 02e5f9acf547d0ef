#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/RectTransform.h"

// A stripe that scrolls right and jumps back one tile, so a tiled pattern
// seems to run for ever.
class EffetLoading : public platform::Component {
public:
    platform::Ref<platform::ui::RectTransform> tr;
    float offset = 0;
    float speed = 0.2f;
    float tile_width = 17;

    float Position() const { return position; }

protected:
    void Awake() override {
        if (auto* t = tr.get()) position = t->anchoredPosition().x;
    }
    void Update() override;

private:
    float position = 0;
};
