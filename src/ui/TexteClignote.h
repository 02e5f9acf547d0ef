#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Color.h"
#include "platform/ui/RichTextLabel.h"

// Makes the object's text blink between two colours, each for its own delay.
class TexteClignote : public platform::Component {
public:
    platform::ui::Color32 color1{255, 255, 255, 255};
    platform::ui::Color32 color2{255, 0, 0, 255};
    float delai1 = 0.3f;
    float delai2 = 0.3f;

    bool ShowsColor1() const { return _actu; }

protected:
    void Awake() override;
    void Update() override;

private:
    void change();
    platform::Ref<platform::ui::RichTextLabel> texte;
    float _timer = 0;
    bool _actu = false;
    float _delaiActu = 0;
};
