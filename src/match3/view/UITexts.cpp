/*
 * Writes model values into the level screen's labels, countdowns and tooltips. Work arrives by
 * three routes: class-wide flags that FixedUpdate reads and lowers, display cycles that re-arm
 * themselves through SetTimeout, and countdown ends that ask the server for an update and then
 * have the view redrawn. Start wires the countdown callbacks, writes the first texts and starts
 * the cycles; OnDestroy takes the pending cycle steps back out. Scene references are tested before
 * use, so a scene may leave labels or countdowns unset.
 */
#include "match3/view/UITexts.h"

#include "app/EtatConcours.h"
#include "foundation/Logger.h"
#include "foundation/SetTimeout.h"
#include "foundation/Texte.h"
#include "match3/model/ModelChampisM3.h"
#include "match3/model/ModelObjectifM3.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/model/ModelViesM3.h"
#include "match3/rules/BoardState.h"
#include "match3/runtime/ActionsServeurM3.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/view/Match3ViewElements.h"
#include "match3/view/MessageDansVitre.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "platform/tween/Tweens.h"

namespace {

using platform::Callback;

// A negative id and an id without a text both give an empty string, so callers can write the
// result without testing it.
std::string texte(int id) {
    if (id < 0) return {};
    return ModelTexte::GetTexte(id).value_or(std::string());
}

// The search resumes after the inserted text, so a replacement that contains the placeholder is
// not expanded again. The placeholder must not be empty, because an empty pattern matches at every
// position.
std::string remplacer(std::string s, const std::string& quoi, const std::string& par) {
    for (std::size_t at = s.find(quoi); at != std::string::npos; at = s.find(quoi, at + par.size()))
        s.replace(at, quoi.size(), par);
    return s;
}

void ecrire(const UITexts::Label& l, const std::string& s) {
    if (l) l->setText(s);
}

void finA(const UITexts::Compteur& c, long long fin) {
    if (c) c->SetTimeEnd(fin);
}

std::string nombre(int n) { return Texte::ToSpacedString(n, 0); }

// Bound to no instance, so it can be handed to a server call whose answer may come after this
// component is gone.
void redessiner() { ControllerM3::UpdateMyView(true); }

}  // namespace

// The texts are also indexed by this result, so the limit to 1..3 keeps those lookups in range: a
// model value of 0 or 7 gives 1, which reads slot 0 of MATCH_3_BONUS.
int UITexts::Multiplicateur() {
    const int m = ModelPartieMatch3::bonus_multiplicateur;
    return m >= 1 && m <= 3 ? m : 1;
}

// The font tag is left open, so it styles whatever is appended after it; the prefix has to come
// first in the label's string.
std::string UITexts::Prefixe(int m) {
    if (m == 3) return "<font=\"BubCyrilic SDF\" material=\"BubCyrilic_ButonsBonus_DoubleEtTriple\">";
    if (m == 2) return "<font=\"BubCyrilic SDF\" material=\"BubCyrilic_ButonsBonus_Blanc\">";
    return "<font=\"BubCyrilic SDF\" material=\"BubCyrilic_ButonsBonus_Gris\">";
}

void UITexts::UpdateJaugePourcif() {
    if (!stJaugePourcif) return;
    if (Multiplicateur() == 3 || Affprct)
        stJaugePourcif->setText("100%");
    else
        stJaugePourcif->setText(nombre(ModelPartieMatch3::bonus_jauge) + "%");
}

// HaveToUpdate and OnlyChampis are references, so this also lowers the flags held in
// LevelScreenState and LevelLinks.
void UITexts::ResetFlags() {
    HaveToUpdate = OnlyCoupe = OnlyChampis = OnlyTirelireJoueur = OnlyTirelireReward = false;
    OnlyModeDoubleOrTriple = UpdateChampisOnly = NulifyVie = false;
    Affprct = false;
}

void UITexts::Start() {
    if (Bonus) texteBonusRect_ = Bonus->gameObject().getComponent<platform::ui::RectTransform>();
    if (BonusAlt) texteBonusAltRect_ = BonusAlt->gameObject().getComponent<platform::ui::RectTransform>();
    // Must come before the UpdateJaugePourcif call below, which is static and reaches the label
    // only through this pointer.
    stJaugePourcif = BonusPourcifTxt;
    for (const Compteur* c : {&TimeBeforeChampiEat, &RecolteInactive})
        if (*c) (*c)->OnTimerComplete = Callback::bind<&UITexts::FinCompteurChampis>(this);
    if (Temps_Restant) Temps_Restant->OnTimerComplete = Callback::bind<&UITexts::UpdateModeEndTimer>(this);
    if (TimeBeforeEndConcours)
        TimeBeforeEndConcours->OnTimerComplete = Callback::bind<&UITexts::EndTimerConcours>(this);
    if (TimeAvantRecupVie) TimeAvantRecupVie->OnTimerComplete = Callback::bindStatic<&UITexts::CompteurVieEnd>();
    ecrireRecompense();
    // SwitchChampisCount flips this before writing, so starting from true makes the mushroom count
    // the first face shown.
    showObjective_ = true;
    Affprct = false;
    SwitchChampisCount();
    UpdateJaugePourcif();
    GestionTexteModeBonus();
    ActualiseMesTextes();
    // Hidden here as well because GestionClignotement does nothing when either of its two objects
    // is unset.
    if (BonusGO) BonusGO->SetActive(false);
    GestionClignotement(false);
}

void UITexts::OnDestroy() {
    // Cleared only while it still points to this instance's label; another instance may have put
    // its own there since.
    if (stJaugePourcif == BonusPourcifTxt) stJaugePourcif = nullptr;
    // The pending cycle steps are bound to this object and would otherwise run on it after its
    // destruction.
    SetTimeout::Remove(Callback::bind<&UITexts::SwitchChampisCount>(this));
    SetTimeout::Remove(Callback::bind<&UITexts::GestionClignotementOn>(this));
    SetTimeout::Remove(Callback::bind<&UITexts::GestionClignotementOff>(this));
    SetTimeout::Remove(Callback::bind<&UITexts::ClignoteMoiMonTexteDuBonusTriple>(this));
    SetTimeout::Remove(Callback::bind<&UITexts::SwitchCagnotteTxt>(this));
}

void UITexts::FixedUpdate() {
    // The full refresh lowers these three flags itself.
    if (HaveToUpdate || OnlyCoupe || OnlyChampis) ActualiseMesTextes();
    // Any level reply may move the contest's end, with no refresh asked: the
    // countdown follows it (a countdown whose end is unchanged keeps running).
    finA(TimeBeforeEndConcours, EtatConcours::Fin());
    if (OnlyTirelireJoueur) {
        if (TirelirePlayer) TirelirePlayer->SetTirelire(ModelJoueur::Tirelire);
        OnlyTirelireJoueur = false;
    }
    if (OnlyTirelireReward) {
        OnlyTirelireReward = false;
        ecrireRecompense();
    }
    if (OnlyModeDoubleOrTriple) {
        OnlyModeDoubleOrTriple = false;
        UpdateJaugePourcif();
        GestionTexteModeBonus();
    }
    if (UpdateChampisOnly) {
        UpdateChampisOnly = false;
        ecrireChampis();
    }
    // Shows one life fewer without touching the model: with 5 available the label reads 4. It runs
    // after the full refresh above so that its number wins within the same step; the next full
    // refresh writes the model's value again.
    if (NulifyVie) {
        NulifyVie = false;
        ecrire(Vies, nombre(ModelViesM3::Dispo() - 1));
    }
}

void UITexts::ecrireRecompense() {
    const std::string montant = "+ " + ModelPrincipal::FormatCurrency(ModelObjectifM3::reward, true);
    ecrire(TirelireCagnotteMontant, montant);
    ecrire(MontantPodium, montant);
}

void UITexts::ecrireChampis() { ecrire(NombreDeChampis, nombre(ModelChampisM3::quantite)); }

// After a win the bonus labels, the mushroom count and the cups keep their last text; OnlyChampis
// and OnlyCoupe let the latter two through on request.
void UITexts::ActualiseMesTextes() {
    const bool gagne = ControllerM3::_isWin;
    if (!gagne) GestionTexteModeBonus();
    finA(Temps_Restant, ModelPartieMatch3::bonus_fin);
    // Skipped while the label shows the objective, which the count would overwrite; the next
    // switch writes the current count anyway.
    if ((OnlyChampis || !gagne) && !showObjective_) ecrireChampis();
    finA(TimeBeforeChampiEat, ModelChampisM3::next_mort);
    if (ModelViesM3::Dispo() == ModelViesM3::max)
        ecrire(Vies, texte(1861));
    else
        ecrire(Vies, nombre(ModelViesM3::_dispo));
    finA(TimeAvantRecupVie, ModelViesM3::prochain);
    ecrire(Gems, nombre(ModelJoueur::NbGems));
    if (!gagne || OnlyCoupe) ecrire(Coupes, nombre(EtatConcours::Coupes));
    finA(TimeBeforeEndConcours, EtatConcours::Fin());
    if (TirelirePlayer) TirelirePlayer->SetTirelire(ModelJoueur::Tirelire);
    finA(RecolteInactive, ModelChampisM3::next_actif);
    if (TireLireJoueur) TireLireJoueur->SetText(texte(ModelTexte::MATCH3_INFO_TIRELIRE_JOUEUR()));
    // A level without a harvest objective has no reward to explain.
    if (TirelireGain)
        TirelireGain->SetText(ModelObjectifM3::champi > 0
                                  ? remplacer(texte(1987), "{champis}", nombre(ModelObjectifM3::champi))
                                  : std::string());
    // Indexed by the multiplier itself, unlike MATCH_3_BONUS, which is indexed by the multiplier
    // minus one.
    if (MushBonus) MushBonus->SetText(texte(ModelTexte::MATCH_3_INFOS_BONUS[static_cast<std::size_t>(Multiplicateur())]));
    if (Ranking) Ranking->updateText = Callback::bind<&UITexts::MajTempsInfoRanking>(this);
    if (MushEat) {
        if (ModelChampisM3::quantite >= 1 && ModelChampisM3::next_mort >= 1)
            MushEat->SetText(remplacer(texte(1424), "{minutes}", nombre(ModelChampisM3::destruction / 60)));
        else
            MushEat->SetText("");
    }
    MessageDansVitre::UpdateMesTextes();
    // Lowered last, because the conditions above still read OnlyCoupe and OnlyChampis.
    HaveToUpdate = OnlyCoupe = OnlyChampis = false;
}

void UITexts::GestionTexteModeBonus() {
    const int m = Multiplicateur();
    ecrire(BonusAlt, Prefixe(m) + "BONUS");
    ecrire(Bonus, Prefixe(m) + texte(ModelTexte::MATCH_3_BONUS[static_cast<std::size_t>(m - 1)]));
    if (m == 3) ClignoteMoiMonTexteDuBonusTriple();
}

void UITexts::UpdateTextMode() {
    UpdateJaugePourcif();
    GestionTexteModeBonus();
}

void UITexts::ClignoteMoiMonTexteDuBonusTriple() {
    if (!texteBonusRect_) return;
    // Back to normal size first, so that successive shakes do not build on a leftover scale.
    texteBonusRect_->setLocalScale({1, 1, 1});
    const platform::tween::ShakeSettings s{{0.05f, 0.05f, 0}, 1, 0.2f, false, true};
    if (HaveToShakeBonus && texteBonusAltRect_) platform::tween::shakeScale(*texteBonusAltRect_, 0.14f, s);
    platform::tween::shakeScale(*texteBonusRect_, 0.14f, s);
    // Re-arms only in triple mode, so the cycle ends by itself at the first step after the
    // multiplier changes.
    if (Multiplicateur() == 3)
        SetTimeout::Add(Callback::bind<&UITexts::ClignoteMoiMonTexteDuBonusTriple>(this), PeriodeSecousse);
}

// Flips the face, writes it, then arms the next flip with that face's own duration.
// ActualiseMesTextes relies on showObjective_ matching what the label shows.
void UITexts::SwitchChampisCount() {
    showObjective_ = !showObjective_;
    if (!showObjective_) {
        ecrireChampis();
        SetTimeout::Add(Callback::bind<&UITexts::SwitchChampisCount>(this), DureeCompte);
    } else {
        ecrire(NombreDeChampis, remplacer(texte(1396), "{score}", nombre(ModelObjectifM3::champi)));
        SetTimeout::Add(Callback::bind<&UITexts::SwitchChampisCount>(this), DureeObjectif);
    }
}

void UITexts::GestionClignotement(bool A) {
    if (!BonusGO || !DoubletripleinactiveGO) return;
    DoubletripleinactiveGO->SetActive(!A);
    BonusGO->SetActive(A);
    if (A)
        SetTimeout::Add(Callback::bind<&UITexts::GestionClignotementOff>(this), DureeClignoteOn);
    else
        SetTimeout::Add(Callback::bind<&UITexts::GestionClignotementOn>(this), DureeClignoteOff);
}

// Rotates through two texts of 1.15 seconds each and the reward amount for 3 seconds, a round of
// 5.3 seconds. The texts get a smaller font range than the amount.
void UITexts::SwitchCagnotteTxt() {
    if (!TirelireCagnotteMontant) return;
    float duree = 0;
    switch (cagnotteTxtActuel_) {
        case 0:
        case 1:
            TirelireCagnotteMontant->setText(std::string(mat) + texte(cagnotteTxtActuel_ == 0 ? 2349 : 2350));
            TirelireCagnotteMontant->setAutoSize(true);
            TirelireCagnotteMontant->setFontSizeRange(13, 16);
            duree = 1.15f;
            break;
        default:
            TirelireCagnotteMontant->setText(ModelPrincipal::FormatCurrency(ModelObjectifM3::reward, true));
            TirelireCagnotteMontant->setAutoSize(true);
            TirelireCagnotteMontant->setFontSizeRange(18, 27.2f);
            duree = 3;
            break;
    }
    cagnotteTxtActuel_ = (cagnotteTxtActuel_ + 1) % 3;
    SetTimeout::Add(Callback::bind<&UITexts::SwitchCagnotteTxt>(this), duree);
}

// The remaining time is computed at the moment of the call, so the tooltip is current on each
// opening without a periodic refresh.
void UITexts::MajTempsInfoRanking() {
    if (!Ranking) return;
    const std::string reste =
        Texte::ToCoCTime(ModelPrincipal::GetTempsRestantTo(EtatConcours::Fin()), 2);
    Ranking->SetText(remplacer(texte(1999), "{reste}", reste));
}

void UITexts::FinCompteurChampis() { ActionsServeurM3::MajM3(Callback::bindStatic<&redessiner>()); }

void UITexts::UpdateModeEndTimer() { ActionsServeurM3::MajM3(Callback::bind<&UITexts::DelayedAction>(this)); }

// Handed to MajM3 by UpdateModeEndTimer, to bring the screen in line with the bonus mode once its
// countdown has ended. The raised flag makes the next fixed step rewrite the percentage and the
// bonus labels.
void UITexts::DelayedAction() {
    if (!Match3ViewElements::JaugeJellyAmount) return;
    OnlyModeDoubleOrTriple = true;
    Match3ViewElements::ReinitMode();
    ControllerM3::UpdateMyView(true);
    Match3ViewElements::ChangeMaterialsGrayscale();
    ControllerM3::UpdateMyView(true);
    Match3ViewElements::JaugeJellyAmount->setFillAmount(0);
    // Copied as the model holds it, without the 1..3 limit of Multiplicateur.
    ControllerM3::ActualBonus = ModelPartieMatch3::bonus_multiplicateur;
}

void UITexts::CompteurVieEnd() {
    ActionsServeurM3::MajM3(Callback::bindStatic<&redessiner>());
    // Shown at once while the board waits for the player; during a move it
    // stays pending until the move's end.
    ControllerM3::GainVieTODO = true;
    if (!ControllerM3::_isWin && BoardState::bCanAct) ControllerM3::InstanciationPlusXCoeurs(1);
}

// The ranking is shown at once only if the board accepts moves and the level is not won; otherwise
// HasToCheckRanking records that it is still due.
void UITexts::EndTimerConcours() {
    ActionsServeurM3::MajM3(Callback::bindStatic<&redessiner>());
    if (BoardState::bCanAct && !ControllerM3::_isWin)
        ControllerM3::RankingNotInSequence(true);
    else
        ControllerM3::HasToCheckRanking = true;
}
