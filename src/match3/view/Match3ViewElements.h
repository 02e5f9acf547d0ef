#pragma once
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/RectTransform.h"

// The registry of the level screen's HUD objects, found when the screen
// starts. Handles read as none once their object is gone.
class Match3ViewElements {
public:
    // The board frame, shown when a board is built.
    static inline platform::Ref<platform::GameObject> Cadre{};
    // Where the level-won frame lands, centred over the board frame.
    static inline platform::Ref<platform::ui::RectTransform> CestGGTarget{};

    // What the level controller asks of the HUD (least forms in
    // Match3ViewElementsNiveau.cpp until the HUD draws them).
    platform::Ref<platform::GameObject> bouton_Menu_Replie{};
    void EnableBoutons();
    void DisableBoutons();
    void ActivateLevelTexts();
    void DesactivateLevelTexts();
    void UpdateElements();
    void UpdateJauge();
    void UpdateJaugeTirelire();
    void ChangeMaterialsGrayscale();
    static void GestionBoutonAide(bool AnimTexte);
    static void EnableLevelTextsWithoutMenu();
    static void PlayFXCoupes();
    static void GainObjectifComplete(bool ok);
};
