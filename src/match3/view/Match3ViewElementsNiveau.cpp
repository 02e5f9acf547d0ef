#include "match3/view/Match3ViewElements.h"

#include <algorithm>
#include <string>

#include "app/GameController.h"
#include "app/MusicManager.h"
#include "app/ScreenLoader.h"
#include "match3/model/ModelChampisM3.h"
#include "match3/model/ModelObjectifM3.h"
#include "match3/model/ModelPartieMatch3.h"
#include "foundation/ExtensionsMethods.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/Shuffle.h"
#include "match3/rules/BoardGrid.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/CaseMatch3.h"
#include "foundation/SetTimeout.h"
#include "match3/view/Match3SFX.h"
#include "match3/view/Match3View.h"
#include "match3/view/MenuDefilantVertical.h"
#include "match3/view/UITexts.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "platform/Engine.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace {
void vaA(platform::Ref<platform::ui::RichTextLabel>& l, float delaiS) {
    // Alpha to 255, not 1: drawn clamped, each fade reads as a pop at its delay.
    platform::tween::fade(*l, 255, 0.25f).setDelay(delaiS);
    if (auto* t = l->gameObject().transformOrNull())
        platform::tween::scale(*t, 1, 0.4f).setDelay(delaiS).setEase(platform::tween::Ease::OutBack);
}
}  // namespace

// The level name of a level: none past the names table, and an unknown text
// reads as none, so a level with no name still shows its panel.
std::string Match3ViewElements::NomDuNiveau(int niveau) {
    const int id = ModelTexte::Entree(ModelTexte::LEVEL_NAMES, niveau);
    if (id < 0) return std::string();
    std::string nom = ModelTexte::GetTexte(id).value_or(std::string());
    // A text the table lacks is no name to show the player.
    if (nom.rfind("NOT DEFINED ", 0) == 0) return std::string();
    return nom;
}

// The level-start panel: the title, the level name and the Play button pop
// in one after the other, then the level's jingle.
void Match3ViewElements::ActivateLevelTexts() {
    if (!ButtonPlay || !TexteLevel || !TexteLevelName) return;
    if (ParentPlay) ParentPlay->gameObject().SetActive(true);
    TexteLevel->setEnabled(true);
    TexteLevelName->setEnabled(true);
    ButtonPlay->SetActive(true);
    BoutonsMenu(false);
    if (!bouton_Menu_Replie) return;
    bouton_Menu_Replie->gameObject().SetActive(false);
    auto* imagePlay = ButtonPlay->getComponent<platform::ui::Image>();
    for (auto* g : {static_cast<platform::ui::Graphic*>(TexteLevel.get()),
                    static_cast<platform::ui::Graphic*>(TexteLevelName.get()),
                    static_cast<platform::ui::Graphic*>(imagePlay)}) {
        if (!g) continue;
        auto c = g->color();
        c.a = 0;
        g->setColor(c);
        if (auto* t = g->gameObject().transformOrNull()) ExtensionsMethods::SetScale(*t, 0);
    }
    if (auto* t = ButtonPlay->transformOrNull()) {
        ExtensionsMethods::SetScale(*t, 0);
        platform::tween::scale(*t, 1.3f, 0.32f).setDelay(delai + DelaiButton).setEase(platform::tween::Ease::OutBack);
    }
    vaA(TexteLevel, delai + DelaiTextTitre);
    vaA(TexteLevelName, delai + DelaiTextName);
    if (imagePlay) platform::tween::fade(*imagePlay, 255, 0.17f).setDelay(delai + DelaiButton);
    float echelleTableau = 0;
    if (auto* v = ControllerM3::vue.get())
        if (v->CanvasTableau.size() > 1 && v->CanvasTableau[1]) echelleTableau = v->CanvasTableau[1]->localScale().x;
    ValueScaleBouton = EchelleDuPanneau(echelleTableau);
    if (ParentPlay) ExtensionsMethods::SetScale(*ParentPlay, ValueScaleBouton);
    platform::tween::delayedCall(1.95f, platform::Callback::lambda(&TexteLevel->gameObject(), [] {
        Match3SFX::PlayLevel(ModelPartieMatch3::niveau);
    }));
    std::string titre = ModelTexte::GetTexte(1358).value_or(std::string());
    const std::string cle = "{niveau}";
    if (auto at = titre.find(cle); at != std::string::npos)
        titre.replace(at, cle.size(), std::to_string(ModelPartieMatch3::niveau));
    TexteLevel->setText(titre);
    TexteLevelName->setText(NomDuNiveau(ModelPartieMatch3::niveau));
    ControllerM3::Deplier_Menu_Pour_Action_Rapide(0, false, false);
}

void Match3ViewElements::DesactivateLevelTexts() {
    if (TexteLevel) TexteLevel->setEnabled(false);
    if (TexteLevelName) TexteLevelName->setEnabled(false);
    if (ButtonPlay) ButtonPlay->SetActive(false);
    // The panel itself stays until the level starts (the menu puts it away then).
    // The menu button comes back once the panel goes.
    if (bouton_Menu) bouton_Menu->gameObject().SetActive(true);
    ControllerM3::Replier_Menu_Pour_Action_Rapide();
}
void Match3ViewElements::UpdateJaugeTirelire() {
    // The harvested mushrooms' share of the objective; an objective of 0
    // mushrooms is none, and shows an empty gauge rather than a division by zero.
    if (!TirelireUI || !JaugeUI || !JaugeTireLire) {
        // No gauge to show: the objective's rule holds all the same.
        ControllerM3::VerifieObjectifChampis();
        return;
    }
    const int q = ModelChampisM3::quantite, c = ModelObjectifM3::champi;
    // The piggy bank rises while it holds no mushroom and comes down with the first.
    auto placer = [](platform::GameObject& o, float y) {
        platform::tween::anchorPosY(platform::ui::RectTransform::of(o), y, 0.2f);
    };
    if (q <= 0 && !StateTirelire) {
        placer(*TirelireUI, yTirelireBas + LeveeTirelire);
        placer(*JaugeUI, yJaugeBas + LeveeJauge);
        StateTirelire = true;
    } else if (q >= 1 && StateTirelire) {
        placer(*TirelireUI, yTirelireBas);
        placer(*JaugeUI, yJaugeBas);
        StateTirelire = false;
    }
    JaugeTireLire->setFillAmount(c > 0 ? std::clamp(static_cast<float>(q) / static_cast<float>(c), 0.0f, 1.0f) : 0.0f);
    UITexts::UpdateJaugePourcif();
    ControllerM3::VerifieObjectifChampis();
}

void Match3ViewElements::EnableLevelTextsWithoutMenu() {
    if (!LevelVitre || !AvancementVitre) return;
    for (auto* r : {LevelVitre.get(), AvancementVitre.get()})
        platform::tween::scale(*r, 1, 0.25f).setEase(platform::tween::Ease::OutBack);
}
void Match3ViewElements::DisableLevelTextsWithoutMenu() {
    if (!LevelVitre || !AvancementVitre) return;
    for (auto* r : {LevelVitre.get(), AvancementVitre.get()})
        platform::tween::scale(*r, 0, 0.25f).setEase(platform::tween::Ease::InBack);
}
void Match3ViewElements::AppearCestGGArea() {
    platform::ui::RectTransform* r = CestGGCadre.get();
    if (!r) return;
    r->setLocalScale({0, 0, 1});
    if (auto* g = r->gameObject().getComponent<platform::ui::CanvasGroup>()) platform::tween::fade(*g, 1, 0.15f);
    platform::tween::scale(*r, 0.55f, 0.65f).setEase(platform::tween::Ease::OutBack, 1.25f);
}
void Match3ViewElements::ShakeMonChampiDistributeur() {
    platform::ui::RectTransform* r = RectChampiDistributeur.get();
    if (!r) return;
    platform::tween::scale(*r, 1.05f, 0.06f);
    platform::tween::scale(*r, 1.0f, 0.05f).setDelay(0.07f);
}
namespace {
// A burst already under way plays on rather than starting over.
void rejouer(platform::ui::ParticleSystem* p) {
    if (p && !p->isPlaying()) p->Play();
}
}  // namespace
void Match3ViewElements::JoueLesParticulesCoupsRestants() { rejouer(LueurCoupsRestants.get()); }
void Match3ViewElements::JoueLesParticulesCasesRestantes() { rejouer(LueurCasesRestants.get()); }
void Match3ViewElements::JoueLesParticulesPourLaTirelire() { rejouer(TirelireParticles.get()); }
void Match3ViewElements::JoueLesParticulesPourLaTirelireImpact() {
    // The HUD's piggy-bank amount shows the coin's arrival on the next step.
    UITexts::OnlyTirelireJoueur = true;
    rejouer(TirelireFinParticles.get());
}
void Match3ViewElements::PlayFXCoupes() { rejouer(LueurGainCoupes.get()); }

void Match3ViewElements::GainObjectifComplete(bool ok) {
    ScreenLoader::HideOverlay();
    ControllerM3::EnvoiesLaCagnotte = false;
    if (!ok) {
        GameController::ResetGameFromError(RetourServeur::DECO);
        return;
    }
    // A won level that moved on to a new one leaves the next screen its own music.
    const bool autreNiveau = ControllerM3::_isWin && ControllerM3::NouveauNiveau != ModelPartieMatch3::niveau;
    MusicManager::PlayMusicOnce(MusicManager::MUSIC_GAIN_TIRELIRE,
                                autreNiveau ? platform::Callback{}
                                            : platform::Callback::bindStatic<&ControllerM3::LancerMusicDuNiveau>());
    ControllerM3::ActualCagnotte = ModelPrincipal::FormatCurrency(ModelJoueur::Tirelire, true);
    UITexts::UpdateChampisOnly = true;
    ControllerM3::BlockControlsForCagnotteEnCour = false;
    // On a won level the piggy flies straight to the HUD piggy bank, which
    // waits in the counters' band under the window: the menu's fast unfold
    // raises the band first, as the level's own piggy step does.
    if (ControllerM3::_isWin && !MenuDefilantVertical::bDeplie)
        ControllerM3::Deplier_Menu_Pour_Action_Rapide(ControllerM3::FXTirelireGg, false, true);
    else
        ControllerM3::JouerFX(ControllerM3::FXTirelireGg);
    if (auto& h = ControllerM3::MyElements) h->UpdateJaugeTirelire();
}

// The banner naming the level a lost level sends the player back to, round 1
// of its rounds; it closes itself.
void Match3ViewElements::ShowGoBackTo(int Index) {
    if (!RetourAuMonde || !RetourAuMondeStep2) return;
    // The banner shares the level-start panel's parent, which waits hidden between levels.
    if (ParentPlay) ParentPlay->gameObject().SetActive(true);
    const int rounds = ModelPartieMatch3::GetRoundMax(Index);
    const std::string suffixe = rounds > 0 ? "/" + std::to_string(rounds) : std::string();
    std::string titre = ModelTexte::GetTexte(1358).value_or(std::string());
    const std::string cle = "{niveau}";
    if (auto at = titre.find(cle); at != std::string::npos) titre.replace(at, cle.size(), std::to_string(Index));
    if (auto* l = RetourAuMonde->gameObject().getComponent<platform::ui::RichTextLabel>())
        l->setText("<#FFCE00FF>" + ModelTexte::GetTexte(2321).value_or(std::string()));
    if (auto* l = RetourAuMondeStep2->gameObject().getComponent<platform::ui::RichTextLabel>())
        l->setText("<font=\"BubCyrilic SDF\" material=\"BubCyrilic_Butons\">" + titre + "<br><#FFFE66FF>1" + suffixe);
    for (auto* r : {RetourAuMonde.get(), RetourAuMondeStep2.get()}) {
        platform::tween::TweenEngine::of(r->gameObject().engine()).kill(r);
        r->setLocalScale({0, 0, 1});
    }
    platform::tween::scale(*RetourAuMonde, 1, 0.35f).setEase(platform::tween::Ease::OutBack);
    platform::tween::scale(*RetourAuMondeStep2, 1, 0.35f).setDelay(1.2f).setEase(platform::tween::Ease::OutBack);
    SetTimeout::Add(platform::Callback::lambda(&RetourAuMonde->gameObject(), [] { CloseGoBackTo(); }), 2.2f);
}

void Match3ViewElements::CloseGoBackTo() {
    if (!RetourAuMonde) return;
    platform::tween::scale(*RetourAuMonde, 0, 0.35f).setEase(platform::tween::Ease::InBack);
    if (RetourAuMondeStep2) platform::tween::scale(*RetourAuMondeStep2, 0, 0.35f).setEase(platform::tween::Ease::InBack);
}

// The board's objects go before the next board is built: the cascade stops
// first, so no step reaches a view on its way out.
void Match3ViewElements::DestructionCasesAndGlowAndJellies() {
    BoardState::CanUpdate = false;
    // The pieces, wherever the screen keeps them (a headless board has no layers).
    if (BoardGrid* b = BoardState::Cases())
        b->forEachCell([](CaseMatch3& c) {
            if (c.MyGo && c.MyGo->Exists()) c.MyGo->Destroy();
        });
    for (platform::GameObject* couche : {Jellies.get(), Pieces.get(), Glow.get(), Plateau.get()}) {
        if (!couche) continue;
        const std::size_t n = couche->childCount();
        for (std::size_t i = 0; i < n && i < couche->childCount(); ++i) {
            platform::GameObject* enfant = couche->child(i);
            if (enfant->tag() == "DontDestroy") continue;
            couche->engine().destroy(enfant);
        }
    }
}

// The menu button's overlay lights up and the button swells, then both settle back.
void Match3ViewElements::LanceAnimOverlayBouton() {
    platform::GameObject* o = OverlayBouton.get();
    if (!o) return;
    if (auto* img = o->getComponent<platform::ui::Image>()) {
        img->setEnabled(true);
        img->setAlpha(0);
        platform::tween::fade(*img, 235.0f / 255.0f, 0.45f);
        platform::tween::fade(*img, 0, 0.45f).setDelay(0.46f);
    }
    if (auto* r = o->getComponent<platform::ui::RectTransform>()) {
        platform::tween::scale(*r, 1.05f, 0.45f).setEase(platform::tween::Ease::OutBack);
        platform::tween::scale(*r, 1, 0.45f).setDelay(0.46f).setEase(platform::tween::Ease::InBack);
    }
    SetTimeout::Add(platform::Callback::bindStatic<&Match3ViewElements::BoutonMenuDansFXCoupes>(), 0.55f);
}

void Match3ViewElements::AnimTexteAide() {
    platform::ui::RectTransform* r = TextAideInacAct.get();
    if (!r) return;
    const bool eteinte = Shuffle::DesactiveAideContextuelle;
    const std::string police = std::string("<font=\"BubCyrilic SDF\" material=\"") +
                               (eteinte ? "BubCyrilic_ButonsBonusRougebordBlanc" : "BubCyrilic_ButonsBonusJaune") + "\">";
    if (auto* l = r->gameObject().getComponent<platform::ui::RichTextLabel>())
        l->setText(police + ModelTexte::GetTexte(eteinte ? 2323 : 2322).value_or(std::string()));
    platform::tween::TweenEngine::of(r->gameObject().engine()).kill(r);
    r->setLocalScale({0, 0, 1});
    platform::tween::scale(*r, 1, 0.25f)
        .setEase(platform::tween::Ease::OutBack)
        .onComplete(platform::Callback::bindStatic<&Match3ViewElements::RetourAfterAnimTexte>());
}

void Match3ViewElements::RetourAfterAnimTexte() {
    if (platform::ui::RectTransform* r = TextAideInacAct.get())
        platform::tween::scale(*r, 0, 0.25f).setDelay(0.5f).setEase(platform::tween::Ease::InBack);
}

float Match3ViewElements::EchelleDuPanneau(float echelleTableau) {
    float k = echelleTableau > 0 ? ValueScaleInitial / echelleTableau * 0.9f : 0.8f;
    if (k > 0.8f) k = 0.8f;
    // The effects layer stops over the risen band: in a short window the panel
    // shrinks to fit it, a little room left round it.
    if (auto* panneau = ParentPlay.get())
        if (const float haut = panneau->rect().height, place = panneau->parentRect().height; haut > 0 && place > 0)
            k = std::min(k, place / (haut * 1.1f));
    return k;
}
