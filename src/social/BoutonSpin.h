#pragma once
#include <memory>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

// The spin button's blinking: while the player holds a token its image swaps
// between its two sprites every 0.1 s.
class BoutonSpin : public platform::Component {
public:
    static constexpr float PERIODE = 0.1f;

    std::shared_ptr<platform::ui::Sprite> textureSpin;
    std::shared_ptr<platform::ui::Sprite> textureSpin2;
    platform::Ref<platform::ui::Image> image;

    void SetClignote(bool clignote);
    bool Clignote() const { return _mustClignote; }

protected:
    void Awake() override;
    void Update() override;

private:
    void montrer(const std::shared_ptr<platform::ui::Sprite>& s);
    bool _actu = true;
    bool _mustClignote = false;
    float _time = 0;
};
