/*
 * Passes the level's HUD cues on to the objects that show them. Install registers one shared
 * instance with LevelHud, and the cues then arrive through its virtual methods. Some go straight
 * to static functions; others go through a reference held by ControllerM3 or Match3ViewElements,
 * and a null reference there makes the cue do nothing. The class has no fields of its own, so
 * whatever a cue changes lives in those other classes.
 */
#include "match3/view/Match3Hud.h"

#include "foundation/ExtensionsMethods.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/view/FondVitre.h"
#include "match3/view/InfoBulleNBCasesRestantes.h"
#include "match3/view/JaugeJellies.h"
#include "match3/view/Match3View.h"
#include "match3/view/Match3ViewElements.h"
#include "match3/view/MessageDansVitre.h"
#include "match3/view/ShowGems.h"
#include "match3/view/SpawnCoeurX.h"
#include "match3/view/TexteScalable.h"
#include "match3/view/TransitionLevels.h"
#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

namespace {
// Read again at each call, so a registry set or replaced between two cues is picked up. Null while
// the controller holds none: test before use.
Match3ViewElements* elements() { return ControllerM3::MyElements.get(); }

// Sets x and y together and leaves z at 1. A null object, or one without a transform, is skipped.
void echelleA(platform::GameObject* o, float v) {
    if (!o) return;
    if (auto* t = o->transformOrNull()) t->setLocalScale({v, v, 1});
}
}  // namespace

// The reverse of HideJellyGauge. The gauge grows to 1 over 0.35 s, overshooting a little with
// OutBack, while the rate beside it goes to 1 with no tween started here.
void Match3Hud::PopJellyGauge() {
    if (auto* j = Match3ViewElements::JaugeJellies.get())
        if (auto* t = j->transformOrNull()) platform::tween::scale(*t, 1, 0.35f).setEase(platform::tween::Ease::OutBack);
    if (auto* j = Match3ViewElements::TauxJelly.get())
        if (auto* t = j->transformOrNull()) ExtensionsMethods::SetScale(*t, 1);
}

void Match3Hud::PlayMovesLeftParticles() { Match3ViewElements::JoueLesParticulesCoupsRestants(); }

void Match3Hud::ShowMovesCount() { MessageDansVitre::GestionIconeetcoups(); }

void Match3Hud::PlayCellsLeftParticles() { Match3ViewElements::JoueLesParticulesCasesRestantes(); }

void Match3Hud::PulseCellsLeftBubble() { InfoBulleNBCasesRestantes::AnimDeLinfoBulle(); }

void Match3Hud::ShakeChampiDispenser() { Match3ViewElements::ShakeMonChampiDistributeur(); }

void Match3Hud::ShowShuffleText() { TexteScalable::Lance(TexteScalable::TexteAAff::Shuffle); }

void Match3Hud::ShowCompliment(int n) { TexteScalable::LanceCompliment(n); }

void Match3Hud::ShowLevelTransition() { TransitionLevels::Creer(); }

void Match3Hud::HideGems() { ShowGems::HideMyGems(); }

// A new object at each call. Storing it where elements() looks is left to the caller.
std::shared_ptr<Match3ViewElements> Match3Hud::MakeElements() { return std::make_shared<Match3ViewElements>(); }

void Match3Hud::UpdateView() {
    if (auto* v = ControllerM3::vue.get()) v->UpdateView();
}

void Match3Hud::LoadNextImages() {
    if (auto* v = ControllerM3::vue.get()) v->LoadNextImages();
}

void Match3Hud::ResetPanels() {
    FondVitre::ResetFlags();
    MessageDansVitre::ResetFlags();
    JaugeJellies::ResetFlags();
}

void Match3Hud::EnableButtons() {
    if (auto* e = elements()) e->EnableBoutons();
}

void Match3Hud::DisableButtons() {
    if (auto* e = elements()) e->DisableBoutons();
}

// The call below is static, but the registry is still tested, so a cue that comes before it exists
// is dropped.
void Match3Hud::GrayButtons() {
    if (elements()) Match3ViewElements::ChangeMaterialsGrayscale();
}

// True needs both the registry and its button reference. HideFoldButton makes the same two tests
// itself, so it can be called without asking here first.
bool Match3Hud::HasFoldButton() { return elements() && elements()->bouton_Menu_Replie; }

void Match3Hud::HideFoldButton() {
    if (auto* e = elements())
        if (auto* b = e->bouton_Menu_Replie.get()) b->gameObject().SetActive(false);
}

void Match3Hud::ActivateLevelTexts() {
    if (auto* e = elements()) e->ActivateLevelTexts();
}

void Match3Hud::DeactivateLevelTexts() {
    if (auto* e = elements()) e->DesactivateLevelTexts();
}

// Unlike the two methods above, this one and the next go out even when the controller holds no
// registry.
void Match3Hud::ShowLevelTextsWithoutMenu() { Match3ViewElements::EnableLevelTextsWithoutMenu(); }

void Match3Hud::HideLevelTextsWithoutMenu() { Match3ViewElements::DisableLevelTextsWithoutMenu(); }

void Match3Hud::SetHelpButton(bool show) { Match3ViewElements::GestionBoutonAide(show); }

void Match3Hud::UpdateElements() {
    if (auto* e = elements()) e->UpdateElements();
}

void Match3Hud::InitJellyGauge() {
    if (auto* e = elements()) e->Init_Jauge();
}

void Match3Hud::UpdatePiggyGauge() {
    if (auto* e = elements()) e->UpdateJaugeTirelire();
}

// Hidden by scale and not by SetActive, so PopJellyGauge has just the scale to bring back.
void Match3Hud::HideJellyGauge() {
    echelleA(Match3ViewElements::JaugeJellies.get(), 0);
    echelleA(Match3ViewElements::TauxJelly.get(), 0);
}

void Match3Hud::ObjectiveGained(bool ok) { Match3ViewElements::GainObjectifComplete(ok); }

void Match3Hud::PlayCupsEffect() { Match3ViewElements::PlayFXCoupes(); }

void Match3Hud::CheckColourBonus() { Match3ViewElements::CheckBonusCouleurValide(); }

void Match3Hud::ShowGoBackTo(int level) { Match3ViewElements::ShowGoBackTo(level); }

void Match3Hud::ClearWonBoard() { Match3ViewElements::DestructionCasesAndGlowAndJellies(); }

// The frame shrinks to nothing in 0.15 s but is not deactivated here, so showing it again means
// raising its scale.
void Match3Hud::HideLevelWonFrame() {
    if (auto* c = Match3ViewElements::CestGGCadre.get()) platform::tween::scale(*c, 0, 0.15f);
}

void Match3Hud::SetHeartCount(platform::GameObject& fx, int count) {
    if (auto* s = fx.getComponent<SpawnCoeurX>()) s->NombreDeCoeurs = count;
}

// The static instance is built on the first call and lives until the program ends, so the pointer
// given to LevelHud stays valid. Calling again passes the same address.
void Match3Hud::Install() {
    static Match3Hud hud;
    LevelHud::Install(&hud);
}
