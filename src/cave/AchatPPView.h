#pragma once
#include <random>
#include <vector>

#include "app/ScreenBehaviour.h"
#include "cave/AchatPPVue.h"
#include "platform/Ref.h"
#include "platform/Task.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"

class AchatPPOffre;
class BoutonBase;
class Tirelire;
namespace ElementsCommuns {
class Timer;
}

// The PP exchange: the top bar's counters (PP, piggy bank, crowns), the
// ladder of the day's offers with its renewal countdown, and the gift shower
// of a purchase.
class AchatPPView : public Views::ScreenBehaviour<AchatPPView>, public AchatPPVue {
public:
    static constexpr float TailleDuHaut = 285, TailleTitreOffre = 15, TailleOffreContent = 372, TailleScrollBarre = 30;
    static constexpr int NBOffres = 6;
    static constexpr float TailleFond1 = 200, TailleTirelire = 163, TailleFond2 = 195, DecallageCentrage = 20;
    // The shower's random source, seeded so a replay shows the same flight.
    static inline unsigned GRAINE = 7;

    platform::Ref<platform::ui::RectTransform> FondPP, TirelireJoueur, FondCrown, CanvasMaitre, TitreOffres,
        ScrollViewport, ScrollContent, ScrollBar, TargetFX;
    platform::Ref<platform::ui::RichTextLabel> DailyOffer, NextOffers, CountPP, CountCrown;
    platform::Ref<Tirelire> CountTirelire;
    platform::Ref<ElementsCommuns::Timer> TimerNextOffer;
    platform::Ref<BoutonBase> BoutonAchatCrowns;
    platform::Ref<platform::GameObject> ModeleOffre, ModeleKdo;
    std::vector<platform::Ref<AchatPPOffre>> MesOffres;
    bool isInit = false;
    float Spacing = 0, SpacingContent = 0;

    platform::Task PrepareView() override;
    void StartView() override;
    void UpdateView() override;
    void ResolutionChanged() override;
    float StopView() override { return 0; }

    // AchatPPVue
    void DisableBoutons() override;
    void EnableBoutons() override;
    void LancerKdo(int index, int count) override;
    void Recentrer() override;

    void PlacerHaut();
    void PlacerEchelle();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::mt19937 hasard_{GRAINE};
};
