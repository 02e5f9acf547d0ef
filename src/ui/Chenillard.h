#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Image.h"

// A chaser of lights: every `separation`-th light is lit, moving one light
// towards the lower indices each step.
class Chenillard : public platform::Component {
public:
    std::vector<platform::Ref<platform::ui::Image>> lumieres;
    float duration = 0.2f;
    int separation = 4;

    int Frame() const { return frame; }

protected:
    void Update() override;

private:
    int frame = 0;
    float _time = 0;
};
