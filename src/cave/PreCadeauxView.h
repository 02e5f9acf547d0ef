#pragma once
#include <vector>

#include "app/ScreenBehaviour.h"
#include "cave/PreCaverneVue.h"
#include "platform/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"

class ArrowsBoutons;
class BoutonBase;
class Gagnant;

// The paginated winners list: the total won, one or two rows of three winner
// cards by the screen's height, the page arrows (one and ten pages) and the
// page counter, the cave button (greyed without access) and the back button.
class PreCadeauxView : public Views::ScreenBehaviour<PreCadeauxView>, public PreCaverneVue {
public:
    static constexpr float TailleTexte = 168, TailleFleches = 40, TailleGagnant = 257, TailleFooter = 40;
    static constexpr float TailleDispoMiniPourDeuxRangees = 315;
    static constexpr int TEXTE_PAGE = 1531;
    static constexpr int TEXTE_PIED = 1556;

    platform::Ref<platform::ui::RichTextLabel> Titre, Dejaxx, footer, Page;
    platform::Ref<BoutonBase> CliquezIci, BoutonRetour;
    platform::Ref<platform::GameObject> BoutonInvisibleGris, CanvasMaster, Rank2;
    std::vector<platform::Ref<ArrowsBoutons>> Fleches;
    std::vector<platform::Ref<Gagnant>> MesGagnants;
    platform::Ref<platform::ui::RectTransform> RectRank1, RectRank2, RectDejaxx, RecFleches, RectFooter, RectMesBoutons,
        RectLanguetteBas;
    static constexpr float PositionGauche = -823, PositionDroite = 810, PositionCentrale = -11, PositionAllerRetour = 18;
    static constexpr float MoveInTime = 0.5f, MoveOutTime = 0.4f, IntervalleApparition = 0.45f;
    // A slide is running: swipes wait for its end.
    bool BloqueSwap = false;
    float Spacing = 0;
    int Rangs = 1;
    bool isInit = false;

    void ResolutionChanged() override { CalculeSpacing(); }
    void UpdateView() override;
    platform::Task PrepareView() override;
    void StartView() override;

    void Initialise();
    void CalculeSpacing();
    // The rows that fit the height h, and the spacing they leave.
    static int CalculeSpacingEtRanks(float h, float& spacing);
    void ReplaceMesObjets();
    void MajPage(int page, int offset) override;
    void DesactiveAllWinners() override;
    // Left: the cards leave to the left and the next page comes in.
    void MoveOut(bool left);
    void MoveIn(bool left);
    void AllerRetour();
    void Retour();
    void SwipeGauche() { MoveOut(true); }
    void SwipeDroite() { MoveOut(false); }

protected:
    void Awake() override;

private:
    void trouver();
    void changerPage();
    void entrer() { MoveIn(sensGauche_); }
    void finSwap() { BloqueSwap = false; }
    void glisser(float x, float secondes, platform::tween::Ease ease);
    bool sensGauche_ = true;
};
