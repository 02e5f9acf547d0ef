#pragma once
#include "platform/Callback.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform::ui {
class RichTextLabel;
class RectTransform;
}  // namespace platform::ui
class BoutonBase;

// The gem counter panel that slides in over the level's pop-ups: the
// player's gems and a recharge button. The pop-ups that sell something for
// gems show it when they open and hide it when they go; its state is
// class-wide because they reach it without knowing the screen. A panel that
// is gone (a pop-up opened on another screen) is left alone.
class ShowGems : public platform::Component {
public:
    static inline bool Shown = false;
    static inline platform::Ref<platform::ui::RectTransform> Myrect{};
    static inline platform::Ref<platform::ui::RichTextLabel> NbGems{};
    static inline platform::Ref<BoutonBase> stBoutonRecharger{};
    static inline platform::Callback onClick{};
    static inline bool CloseOnClick = false;

    static constexpr float Visible = 0, Cache = -1000, Duree = 0.35f, Rebond = 1.2f;

    platform::Ref<BoutonBase> BoutonRecharger{};

    // Shows the panel; a tap runs After once and, with HideWhenClik, hides
    // the panel and closes the pop-ups. Nothing while it is shown already.
    static void ShowMyGems(platform::Callback After, bool HideWhenClik);
    static void HideMyGems();
    // The tap of the recharge button.
    static void ActionRecharger();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static inline const ShowGems* courant_ = nullptr;  // the panel started last
    static void recharger() { ActionRecharger(); }
};
