#pragma once
#include "match3/runtime/LevelScreenState.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform::ui {
class RichTextLabel;
class RectTransform;
}  // namespace platform::ui
class BoutonBase;

// The blinking tap-here label beside the help button, for a player who has
// never opened the help: shown once a bonus multiplier runs and the board
// is idle, it hides when the help opens or the level is won. While it shows
// the board refuses moves.
class ClaquezIci : public platform::Component {
public:
    platform::Ref<platform::ui::RectTransform> MyRect{}, RectText{};
    platform::Ref<platform::ui::RichTextLabel> MyText{};
    platform::Ref<BoutonBase> BoutonTuto{};
    int Seen = 0;
    bool Etat = false;
    float DelaiFirst = 30;
    float DelaiEntreAnims = 12.5f;

    static inline bool& IsPlaying = LevelScreenState::TapHerePlaying;

    void Step1();
    void Step3();
    void SorsMonClaquezIci();
    void CheckTexte();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void relance(float secondes);
};
