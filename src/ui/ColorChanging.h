#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Color.h"
#include "platform/ui/RichTextLabel.h"

// Ping-pongs the colour of the object's label between two colours, for ever.
class ColorChanging : public platform::Component {
public:
    platform::ui::Color Color1{1, 1, 1, 1};
    platform::ui::Color Color2{1, 0.8f, 0, 1};
    float Speed = 0.25f;

protected:
    void Start() override;

private:
    void toColor1();
    void toColor2();
    platform::Ref<platform::ui::RichTextLabel> MyFont;
};
