#pragma once
#include <array>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform::ui {
class RectTransform;
}

// Places the shop's tiles in three columns whose spacing follows the panel's
// width, and the header's width; re-runs only when the width moves by a unit
// or more.
class BoutiqueLayout : public platform::Component {
public:
    static constexpr int HAUTEUR_GROUPE_FIDELITE_AVEC_LEGAL = 160;
    static constexpr int HAUTEUR_GROUPE_FIDELITE_SANS_LEGAL = 200;

    platform::Ref<platform::ui::RectTransform> headerGroup, container, GroupeFidelite;
    std::array<platform::Ref<platform::ui::RectTransform>, 6> paiements;
    std::array<platform::Ref<platform::ui::RectTransform>, 3> fidelites;
    float lastWidth = -1;
    int _lastEligible = -1;

    // The offset of the side columns for a content width; a tall notched screen
    // always takes 160.
    static float DecalageColonne(float largeur, bool notched);
    static float LargeurEntete(float largeur) { return largeur < 650 ? largeur - 100 : 550; }
    static void Ouverture() { _isOppening = true; }

    // Lays the tiles out now (the frame's update does it when the width moved).
    void Appliquer(bool force);

protected:
    void Update() override { Appliquer(false); }

private:
    static inline bool _isOppening = false;
};
