#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/RectTransform.h"

// Spreads the two columns of the HUD's counters' band over its width with
// three equal gaps: before the left group, between them, after the right one;
// a band too narrow for both shrinks them to fit.
class Match3PortraitLayoutGroup : public platform::Component {
public:
    static inline float TailleItem = 310;
    static inline float TailleTirelire = 257;

    platform::Ref<platform::ui::RectTransform> CanvasASeSizeDessus;
    platform::Ref<platform::ui::RectTransform> GroupeGauche;
    platform::Ref<platform::ui::RectTransform> GroupeDroite;
    // How far the left group may start left of the band's origin (the free
    // room before it) before the groups shrink.
    float Debord = 0;

    // Called by the sliding menu each time it lays its items out.
    void UpdateMenu();
};
