#pragma once
#include <string>

#include "match3/model/LevelLinks.h"
#include "match3/runtime/LevelScreenState.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "ui/Infobulle.h"
#include "ui/Timer.h"
#include "ui/Tirelire.h"

// Writes every text of the level screen's HUD (bonus mode and percentage,
// mushrooms, lives, gems, cups, piggy banks), drives its five countdowns on
// the server clock and fills its tooltips. Other parts ask for a refresh by
// raising a class-wide flag; the flags are read on each fixed step, so any
// number of requests within one step cost one refresh.
class UITexts : public platform::Component {
public:
    using Label = platform::Ref<platform::ui::RichTextLabel>;
    using Compteur = platform::Ref<ElementsCommuns::Timer>;
    using Bulle = platform::Ref<Infobulle>;

    // Set on the scene.
    Label Bonus, NombreDeChampis, Vies, Gems, Coupes, TirelireCagnotteMontant, BonusPourcifTxt, BonusAlt;
    Label MontantPodium;  // the podium's pulsing amount: the reward again
    platform::Ref<Tirelire> TirelirePlayer;
    Compteur Temps_Restant, TimeBeforeChampiEat, TimeAvantRecupVie, TimeBeforeEndConcours, RecolteInactive;
    Bulle TireLireJoueur, TirelireGain, MushEat, MushBonus, Ranking;
    bool HaveToShakeBonus = false;
    platform::Ref<platform::GameObject> BonusGO, DoubletripleinactiveGO;

    // The dirty flags, read on the next fixed step.
    static inline bool& HaveToUpdate = LevelScreenState::HaveToUpdateTexts;
    static inline bool OnlyCoupe = false;
    static inline bool& OnlyChampis = LevelLinks::OnlyChampis;
    static inline bool OnlyTirelireJoueur = false;
    static inline bool OnlyTirelireReward = false;
    static inline bool OnlyModeDoubleOrTriple = false;
    static inline bool UpdateChampisOnly = false;
    static inline bool NulifyVie = false;
    // The percentage shows "100%" whatever the gauge.
    static inline bool Affprct = false;
    // The percentage label of the screen's instance, for UpdateJaugePourcif.
    static inline Label stJaugePourcif{};
    static constexpr const char* mat = "<font=\"BubCyrilic SDF\" material=\"BubCyrilic_AGagner\">";
    // Seconds each face of the mushroom label shows.
    static constexpr float DureeCompte = 4.0f;
    static constexpr float DureeObjectif = 1.5f;
    static constexpr float DureeClignoteOn = 1.0f;
    static constexpr float DureeClignoteOff = 1.5f;
    static constexpr float PeriodeSecousse = 0.18f;

    static void UpdateJaugePourcif();
    static void UpdateMode() { OnlyModeDoubleOrTriple = true; }
    static void UpdateCoupes() { OnlyCoupe = true; }
    static void UpdateCHampis() { OnlyChampis = true; }
    // Every flag down (a fresh run, tests).
    static void ResetFlags();

    // The bonus multiplier the texts are chosen by: a value outside 1..3 reads as the normal mode.
    static int Multiplicateur();
    // The rich-text prefix of the two bonus labels in mode m.
    static std::string Prefixe(int m);

    // The full refresh.
    void ActualiseMesTextes();
    void GestionTexteModeBonus();
    void UpdateTextMode();
    bool ShowObjective() const { return showObjective_; }
    int CagnotteTxtActuel() const { return cagnotteTxtActuel_; }

    // The cycles, each re-arming itself on the frame timer.
    void SwitchChampisCount();
    void GestionClignotementOn() { GestionClignotement(true); }
    void GestionClignotementOff() { GestionClignotement(false); }
    void GestionClignotement(bool A);
    void ClignoteMoiMonTexteDuBonusTriple();
    void SwitchCagnotteTxt();
    // The contest tooltip's text, written each time it opens.
    void MajTempsInfoRanking();

    // Countdown ends.
    void UpdateModeEndTimer();
    void DelayedAction();
    void EndTimerConcours();
    void FinCompteurChampis();
    static void CompteurVieEnd();

protected:
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void ecrireRecompense();
    void ecrireChampis();
    platform::Ref<platform::ui::RectTransform> texteBonusRect_, texteBonusAltRect_;
    bool showObjective_ = false;
    int cagnotteTxtActuel_ = 0;
};
