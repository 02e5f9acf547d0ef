#pragma once
#include <array>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform::ui {
class LayoutElement;
class RectTransform;
class RichTextLabel;
class ScrollRect;
}  // namespace platform::ui

// Places the shop's tiles in three columns whose spacing follows the panel's
// width, and the header's width; re-runs only when the width moves by a unit
// or more or the player's eligibility changes. Eligible players get the legal
// text under the tiles and a panel that scrolls down to it.
class BoutiqueLayout : public platform::Component {
public:
    static constexpr int HAUTEUR_GROUPE_FIDELITE_AVEC_LEGAL = 160;
    static constexpr int HAUTEUR_GROUPE_FIDELITE_SANS_LEGAL = 200;
    // Below this rendered height the legal text is taken as not laid out yet.
    static constexpr float HAUTEUR_LEGAL_MIN = 10;
    // The legal block's top margin above its text.
    static constexpr float MARGE_LEGAL = 30;

    platform::Ref<platform::ui::RectTransform> headerGroup, container, GroupeFidelite, ScrollContent;
    std::array<platform::Ref<platform::ui::RectTransform>, 6> paiements;
    std::array<platform::Ref<platform::ui::RectTransform>, 3> fidelites;
    platform::Ref<platform::ui::ScrollRect> ScrollableView;
    platform::Ref<platform::ui::LayoutElement> GroupLegal;
    platform::Ref<platform::ui::RichTextLabel> TexteLegal;
    float lastWidth = -1;
    int _lastEligible = -1;

    // The offset of the side columns for a content width; a tall notched screen
    // always takes 160.
    static float DecalageColonne(float largeur, bool notched);
    static float LargeurEntete(float largeur) { return largeur < 650 ? largeur - 100 : 550; }
    static void Ouverture() { _isOppening = true; }
    static void MajScrollContentSize() { _mustUpdateLayout = true; }
    static bool MesureEnAttente() { return _mustUpdateLayout; }
    static void ResetForTesting() { _isOppening = _mustUpdateLayout = false; }

    // Lays the tiles out now (the frame's update does it when the width or the
    // eligibility moved).
    void Appliquer(bool force);
    // Sizes the scroll content after the legal text: false while the text has
    // not been laid out yet (it is measured again next frame).
    bool MesurerTexteLegal();

protected:
    void Update() override;
    void LateUpdate() override;

private:
    static inline bool _isOppening = false;
    static inline bool _mustUpdateLayout = false;
};
