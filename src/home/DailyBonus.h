#pragma once
#include "platform/Callback.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/EventHandlers.h"

namespace platform {
class GameObject;
}
namespace platform::ui {
class Animator;
class RichTextLabel;
}  // namespace platform::ui
class ChampiFX;

// The home screen's daily-bonus chest: shown after the screen's entry while a
// bonus is pending, hidden when the screen leaves or a loader covers it. It
// idles, lifts when hovered and opens on a click, then runs its action 0.4 s
// later. An open chest ignores further clicks, so one bonus is claimed once.
class DailyBonus : public platform::Component,
                   public platform::ui::IPointerEnterHandler,
                   public platform::ui::IPointerExitHandler,
                   public platform::ui::IPointerClickHandler {
public:
    static constexpr const char* ETAT_REPOS = "daily_bonus";
    static constexpr const char* ETAT_SURVOL = "daily_bonus_over";
    static constexpr const char* ETAT_OUVERTURE = "daily_bonus_ouverture";
    static constexpr float DELAI_CLIC = 0.4f;

    platform::Ref<ChampiFX> champiFX, champiFX2, champiFXOuverture3, champiFXOuverture2;
    platform::Ref<platform::ui::Animator> anim;
    platform::Ref<platform::ui::RichTextLabel> texte;
    // What the opening runs.
    platform::Callback _onClick;
    bool isOver = false;
    bool isOpen = false;

    void Show(platform::Callback onClick);
    void Hide();
    void UpdateText();
    void SplashParticules();
    void SplashOverture();
    bool Shown() const { return shown_; }

    void OnPointerEnter(platform::ui::PointerEventData& e) override;
    void OnPointerExit(platform::ui::PointerEventData& e) override;
    void OnPointerClick(platform::ui::PointerEventData& e) override;
    // The click itself (the pointer's, or a test's).
    void Clic();

    // The chest's animator with its three states and their particle spots,
    // on the chest object whose picture is the child "Coffre".
    static void Garnir(platform::GameObject& coffre);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void lancerClic();
    void deactiver();
    bool shown_ = false;
};
