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
namespace platform::ui {
class ParticleSystem;
class ScrollRect;
class Scrollbar;
}

// The PP exchange: the top bar's counters (PP, piggy bank, crowns), the
// ladder of the day's offers with its renewal countdown, and the gift shower
// of a purchase.
class AchatPPView : public Views::ScreenBehaviour<AchatPPView>, public AchatPPVue {
public:
    static constexpr float TailleDuHaut = 285, TailleTitreOffre = 15, TailleOffreContent = 372, TailleScrollBarre = 30;
    static constexpr int NBOffres = 6;
    static constexpr float TempsEntreFX = 0.2f;
    static constexpr float TailleFond1 = 200, TailleTirelire = 163, TailleFond2 = 195, DecallageCentrage = 20;
    // The shower's random source, seeded so a replay shows the same flight.
    static inline unsigned GRAINE = 7;

    platform::Ref<platform::ui::RectTransform> FondPP, TirelireJoueur, FondCrown, CanvasMaitre, TitreOffres,
        ScrollViewport, ScrollContent, ScrollBar, TargetFX;
    platform::Ref<platform::ui::RichTextLabel> DailyOffer, NextOffers, CountPP, CountCrown;
    platform::Ref<Tirelire> CountTirelire;
    platform::Ref<ElementsCommuns::Timer> TimerNextOffer;
    platform::Ref<BoutonBase> BoutonAchatCrowns;
    // The burst at the PP counter as the gifts land.
    platform::Ref<platform::ui::ParticleSystem> FkKdoPart;
    static inline platform::Ref<platform::ui::ParticleSystem> stFxkdopart;
    // Seconds before the next burst may start.
    static inline float DelaiActuelFX = 0;
    // The ladder's scroll view and the bar under it.
    platform::Ref<platform::ui::ScrollRect> Defilement;
    platform::Ref<platform::ui::Scrollbar> BarreDefilement;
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
    // A gift reached the PP counter: the burst, at most once per TempsEntreFX
    // and never over one still playing. False when it did not start.
    static bool JouerFX();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::mt19937 hasard_{GRAINE};
};
