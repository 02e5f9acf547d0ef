#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/RectTransform.h"

// A breathing arrow: shrinks to 85 % and back, with a short pause, for ever.
class FlecheScaling : public platform::Component {
public:
    float ScaleInit() const { return Scaleinit; }

protected:
    void Start() override;

private:
    void shrink();
    void pause();
    void grow();
    platform::Ref<platform::ui::RectTransform> MonRect;
    float Scaleinit = 1;
};
