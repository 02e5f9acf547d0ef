#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform {
class GameObject;
}
namespace platform::ui {
class RectTransform;
}

// Places and scales the home screen's column (logo, texts, buttons, chest,
// news carousel) from the height and width of its layout area, designed for
// 633 units and spread over a taller one.
class HomePaysageLayoutGroup : public platform::Component {
public:
    static constexpr float LOGO_H = 183;
    static constexpr float TEXTES_H = 150;
    static constexpr float BOUTONS_H_2 = 280;
    static constexpr float MARGES_SECU = 20;
    static constexpr float HAUTEUR = LOGO_H + TEXTES_H + BOUTONS_H_2 + MARGES_SECU;

    platform::Ref<platform::GameObject> GO_parent;
    platform::Ref<platform::GameObject> GO_logo;
    platform::Ref<platform::GameObject> GO_textes;
    platform::Ref<platform::GameObject> GO_daily_bonus;
    platform::Ref<platform::GameObject> GO_boutons_new;
    platform::Ref<platform::GameObject> GO_bouton_new_play;
    platform::Ref<platform::GameObject> notifications;  // the carousel

    // The notched-screen flag; the device's aspect keeper unless a test sets it.
    static inline bool (*EcranEncoche)() = nullptr;

    void Init();
    // Lays out again even at the same height.
    void ForceUpdate();
    void ReplaceBoutonsNew(float espace_dispo);
    static bool AfficherBoutonFB();

protected:
    void Awake() override;
    void Update() override;

private:
    void layout();
    static bool encoche();
    float last_height = -1;
    bool isAwake = false;
    bool updateWaiting = false;
};
