/*
 * Finds the HUD's objects by path and sets their state from the match-3 models. The constructor
 * fills static references that the other static methods share, then brings the gauge, buttons,
 * colours and piggy-bank panel to the current state; UpdateElements later refreshes the life
 * timer, texts and bonus gauge. A path that is not found leaves its reference empty, and the small
 * helpers below accept empty ones, so their callers need not test first. Oublier empties
 * references when the view is destroyed, after which a new construction has to look them up again.
 */
#include "match3/view/Match3ViewElements.h"

#include <string>

#include "app/ViewManager.h"
#include "match3/view/Ampoule.h"
#include "match3/model/ModelChampisM3.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/model/ModelViesM3.h"
#include "match3/rules/BoardState.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/CreationTableau.h"
#include "match3/runtime/Shuffle.h"
#include "match3/view/FondVitre.h"
#include "match3/view/MessageDansVitre.h"
#include "match3/view/UITexts.h"
#include "platform/AspectRatioKeeper.h"
#include "platform/Engine.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"
#include "ui/BoutonIcones.h"

namespace {

using platform::GameObject;
using platform::ui::Color;

// The object at a full path, shown or not: the HUD's panels start hidden.
GameObject* trouver(const std::string& path) {
    auto* e = platform::Engine::currentOrNull();
    if (!e) return nullptr;
    // The engine looks up the first segment and findChild takes the rest:
    // Canvas/Match3_portrait/fx gives the root Canvas and the child path Match3_portrait/fx.
    // Without a slash, substr takes the whole string and the root itself is the answer.
    const std::size_t slash = path.find('/');
    GameObject* root = e->find(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    return root->findChild(path.substr(slash + 1));
}

template <class T>
platform::Ref<T> composant(const std::string& path) {
    GameObject* o = trouver(path);
    return o ? platform::Ref<T>(o->getComponent<T>()) : platform::Ref<T>{};
}

platform::Ref<GameObject> objet(const std::string& path) { return platform::Ref<GameObject>(trouver(path)); }

// Each prefix ends with a slash so that a relative path can be appended directly. kMovable and
// kShow are built from kHud in order of definition, so kHud has to stay above them.
const std::string kHud = "Canvas/Match3_portrait/";
const std::string kMovable = kHud + "HUD_Movable/";
const std::string kShow = kHud + "Always Show/";
const std::string kPlateau = "Canvas x2/Canvas Jeu Portrait/PlacementPlateauPortrait/";

// The skin of a HUD button; none on a bare toolkit button.
BoutonBase* peau(const Match3ViewElements::Button& b) { return b ? b->gameObject().getComponent<BoutonBase>() : nullptr; }

void activer(const Match3ViewElements::Button& b, bool on) {
    if (!b) return;
    // The skin keeps the state for when its button shows again.
    if (auto* p = peau(b)) p->setEnabled(on);
    b->setInteractable(on);
}

void montrer(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

void teinter(const Match3ViewElements::Img& i, Color c) {
    if (i) i->setColor(c);
}

// The shift is added to the current position, so a second call on the same button moves it again;
// the constructor makes it once per button.
void decaler(const Match3ViewElements::Button& b, float dx, float dy) {
    if (!b) return;
    auto* r = b->gameObject().getComponent<platform::ui::RectTransform>();
    if (!r) return;
    auto p = r->anchoredPosition();
    r->setAnchoredPosition({p.x + dx, p.y + dy});
}

}  // namespace

const Match3ViewElements::Teintes& Match3ViewElements::TeintesCouleur() {
    static const Teintes t{{0.55f, 0.3f, 0.72f, 1}, {0.3f, 0.5f, 0.9f, 1}, {0.9f, 0.35f, 0.55f, 1},
                           {0.45f, 0.2f, 0.6f, 1},  {0.3f, 0.2f, 0.45f, 1}, {1, 1, 1, 1}};
    return t;
}

const Match3ViewElements::Teintes& Match3ViewElements::TeintesGris() {
    static const Teintes t{{0.45f, 0.45f, 0.48f, 1}, {0.4f, 0.42f, 0.48f, 1}, {0.6f, 0.6f, 0.6f, 1},
                           {0.35f, 0.35f, 0.38f, 1}, {0.3f, 0.3f, 0.32f, 1},  {0.65f, 0.65f, 0.65f, 1}};
    return t;
}

// First resolves the paths, then sets the opening state. The steps after the lookups depend on
// their order: the recorded harvest state comes before the repaint, and the low panel positions
// are read before the lift.
Match3ViewElements::Match3ViewElements() {
    using platform::ui::Image;
    using platform::ui::ParticleSystem;
    using platform::ui::RectTransform;
    using platform::ui::RichTextLabel;
    using Btn = platform::ui::Button;
    bouton_home = composant<Btn>(kMovable + "MenuDefilantm3/Bouton_Home");
    bouton_Menu = composant<Btn>(kMovable + "Bouton_Menu");
    bouton_Menu_Replie = composant<Btn>(kMovable + "Bouton_Menu_repliant");
    // Despite its name, this button shows the contextual-help switch: GestionBoutonAide colours it
    // from Shuffle::DesactiveAideContextuelle and refreshes its lamp icon.
    bouton_Sound = composant<Btn>(kMovable + "MenuDefilantm3/Bouton_Sound");
    bouton_Help = composant<Btn>(kMovable + "MenuDefilantm3/Bouton_Aide");
    bouton_GOtoCaverne = composant<Btn>(kMovable + "layout/groupe_droite/Bouton_Cadeaux");
    bouton_Ranking = composant<Btn>(kMovable + "layout/groupe_gauche/Coupe/Bouton_Base");
    bouton_AchatVie = composant<Btn>(kMovable + "layout/groupe_gauche/Vie/Bouton_Base");
    VieTimer = objet(kMovable + "layout/groupe_gauche/Vie/Timer");
    bouton_AchatGems = composant<Btn>(kMovable + "layout/groupe_gauche/Gems/Bouton_Base");
    TexteLevel = composant<RichTextLabel>(kHud + "fx/ParentPlay/Niveau");
    TexteLevelName = composant<RichTextLabel>(kHud + "fx/ParentPlay/Nom Level");
    ButtonPlay = objet(kHud + "fx/ParentPlay/Play");
    ParentPlay = composant<RectTransform>(kHud + "fx/ParentPlay");
    Cadre = objet(kPlateau + "Cadre");
    Plateau = objet(kPlateau + "Plateau");
    Jellies = objet(kPlateau + "Cadre/Jelly");
    Pieces = objet(kPlateau + "Cadre/Pieces");
    Glow = objet(kPlateau + "Cadre/StockGlowMega (1)");
    Vitre = objet(kShow + "Fond Mauve/FondVitre");
    LevelVitre = composant<RectTransform>(kShow + "Fond Mauve/Lvl");
    AvancementVitre = composant<RectTransform>(kShow + "Fond Mauve/Avancement");
    Jauge = composant<Image>(kShow + "Fond Mauve (2)/Champignons (1)/Jauge (1)/Jauge Jelly");
    // A second name for the same image: a fill set through either reference shows on the one
    // gauge.
    JaugeJellyAmount = Jauge;
    LueurGainCoupes = composant<ParticleSystem>(kMovable + "layout/groupe_gauche/Coupe/Fond/Lueur");
    FondMauveBonus = composant<Image>(kShow + "Fond Mauve (2)/mauve");
    FondBleuBonus = composant<Image>(kShow + "Fond Mauve (2)/bleu");
    Champi1Bonus = composant<Image>(kShow + "Fond Mauve (2)/Champignons (1)/Champi");
    Champi2Bonus = composant<Image>(kShow + "Fond Mauve (2)/Champignons (1)/Champi (1)");
    FondTexte = composant<Image>(kShow + "Fond Mauve (2)/Champignons (1)/Fond");
    FondMauveRecolte = composant<Image>(kShow + "Fond Mauve (1)/mauve");
    FondBleuRecolte = composant<Image>(kShow + "Fond Mauve (1)/bleu");
    ChampiRecolte = composant<Image>(kShow + "Fond Mauve (1)/Champignons/Champi");
    FondTexteRecolte = composant<Image>(kShow + "Fond Mauve (1)/Champignons/Fond");
    JaugeTireLire = composant<Image>(kShow + "Fond Mauve (1)/Jauge/Jauge Jelly");
    TirelireUI = objet(kShow + "Fond Mauve (1)/TireLire");
    Cochonanimated = objet(kShow + "Fond Mauve (1)/TireLire/CochonJaune/Podium/Cochon_Anim");
    JaugeUI = objet(kShow + "Fond Mauve (1)/Jauge");
    ButtonAReact = objet(kShow + "Fond Mauve (1)/BoutonToReact");
    TimerImage = composant<Image>(kShow + "Fond Mauve (1)/Champignons/Timer/Horloge");
    FondTimer = composant<Image>(kShow + "Fond Mauve (1)/Champignons/Timer/fond");
    Bubulles = objet(kShow + "Fond Mauve/FondVitre/Bulle 1");
    CestGGCadre = composant<RectTransform>(kPlateau + "Cadre2/CestGGTarget/Cadrecestgg");
    CestGGTarget = composant<RectTransform>(kPlateau + "Cadre2/CestGGTarget");
    ReactiveParticles = composant<ParticleSystem>(kShow + "Fond Mauve (1)/ReactiveObjectif");
    TirelireParticles = composant<ParticleSystem>(kShow + "Fond Mauve (1)/Tirelire Particules New");
    TirelireFinParticles = composant<ParticleSystem>(kMovable + "layout/groupe_droite/Tirelire/GainTirelire");
    LueurCoupsRestants = composant<ParticleSystem>(kShow + "Fond Mauve/LueurBonusCoups");
    LueurCasesRestants = composant<ParticleSystem>(kShow + "Fond Mauve/LueurBonusCases");
    JaugeJellies = objet(kShow + "Fond Mauve/Jauge Jelly Sans reflets");
    TauxJelly = objet(kShow + "Fond Mauve/Taux Jelly");
    OverlayTirelire = objet(kHud + "OverlayTirelire");
    RectChampiDistributeur = composant<RectTransform>(kShow + "Fond Mauve/FondVitre");
    OverlayBouton = objet(kMovable + "Bouton_Menu/OverlayEffetCoupe");
    BoutonTuto = composant<Btn>(kShow + "Fond Mauve (2)/Champignons (1)/Bouton_Info");
    CanvasBase = composant<platform::ui::CanvasGroup>("Canvas");
    Canvasx2 = composant<platform::ui::CanvasGroup>("Canvas x2");
    FondBonusNormal = objet(kShow + "Fond Mauve (2)/Champignons (1)/Fond/FondBonus");
    FondBonusSombre = objet(kShow + "Fond Mauve (2)/Champignons (1)/Fond/FondBonusSombre");
    RosaceModeTriple = objet(kShow + "Fond Mauve (2)/Champignons (1)/Fond/rosace");
    RetourAuMonde = composant<RectTransform>(kHud + "fx/ParentPlay/BackToWorld");
    RetourAuMondeStep2 = composant<RectTransform>(kHud + "fx/ParentPlay/BackToWorld_Level");
    TextAideInacAct = composant<RectTransform>(kHud + "fx/AideActiveInactive");

    if (platform::AspectRatioKeeper::instance().current().notched) {
        decaler(bouton_Menu, DecalageEncoche, DecalageEncoche);
        decaler(bouton_Menu_Replie, DecalageEncoche, 0);
    }
    // With the multiplier at 3 the gauge shows full whatever bonus_jauge holds; otherwise the
    // value is a percentage, so 40 gives 0.4.
    const float f = ModelPartieMatch3::bonus_multiplicateur == 3
                        ? 1.0f
                        : static_cast<float>(ModelPartieMatch3::bonus_jauge) / 100.0f;
    if (f != ActualAmountFill) {
        if (Jauge) Jauge->setFillAmount(f);
        ActualAmountFill = f;
        ValueAmountFillActual = f;
    }
    activer(bouton_AchatVie, ModelViesM3::Dispo() < ModelViesM3::max);
    if (TexteLevel) TexteLevel->setEnabled(false);
    if (TexteLevelName) TexteLevelName->setEnabled(false);
    montrer(ButtonPlay.get(), false);
    // Set before ChangeMaterialsGrayscale, which passes the same flag to SwitchGameobjects: with
    // the harvest already active no change is seen, and the reactivation particles do not burst as
    // the screen opens.
    EtatActuelReactiver = ModelChampisM3::actif;
    TouchController(true);
    ChangeMaterialsGrayscale();
    // The back-to-level banner waits hidden beside the level-start panel.
    for (auto* r : {RetourAuMonde.get(), RetourAuMondeStep2.get()})
        if (r) r->setLocalScale({0, 0, 1});
    if (TirelireUI && JaugeUI) {
        auto& tirelire = platform::ui::RectTransform::of(*TirelireUI);
        auto& jauge = platform::ui::RectTransform::of(*JaugeUI);
        // Read before the lift below, so they hold the low positions; the raised ones are these
        // plus LeveeTirelire and LeveeJauge. With nothing harvested both parts are raised at once
        // and StateTirelire records it.
        yTirelireBas = tirelire.anchoredPosition().y;
        yJaugeBas = jauge.anchoredPosition().y;
        // The screen opens with the panel already in its place: it only slides as the harvest changes.
        if (ModelChampisM3::quantite <= 0) {
            tirelire.setAnchoredPosition({tirelire.anchoredPosition().x, yTirelireBas + LeveeTirelire});
            jauge.setAnchoredPosition({jauge.anchoredPosition().x, yJaugeBas + LeveeJauge});
            StateTirelire = true;
        }
    }
    UpdateJaugeTirelire();
}

void Match3ViewElements::UpdateElements() {
    // Tests for difference, not for less: with a maximum of 5 the timer shows at 3 lives and hides
    // only at exactly 5.
    montrer(VieTimer.get(), ModelViesM3::_dispo != ModelViesM3::max);
    // CanUpdateBonus is a one-time request: CheckBonusCouleurValide clears it, so the colours are
    // repainted once per request rather than on each refresh.
    if (CanUpdateBonus) CheckBonusCouleurValide();
    MessageDansVitre::UpdateMesTextes();
    if (Vitre)
        if (auto* v = Vitre->getComponent<FondVitre>()) v->UpdateMyVitrePlease(false);
    UpdateJauge();
}

// Rocks the two bonus mushrooms in opposite directions by scheduling itself again with the side
// reversed. The chain runs while the multiplier is 3; the first call that finds another value
// turns both back upright, clears ChampisBonusBougent and schedules nothing more.
void Match3ViewElements::makeMyChampisShakeTheirBodies(bool GoLeft) {
    platform::ui::Image* c1 = Champi1Bonus.get();
    platform::ui::Image* c2 = Champi2Bonus.get();
    if (!c1 || !c2) {
        ChampisBonusBougent = false;
        return;
    }
    auto& r1 = c1->rectTransform();
    auto& r2 = c2->rectTransform();
    // The pending next rock is targeted at r1, so this also cancels it: a call from outside
    // restarts the chain rather than adding a second one.
    platform::tween::kill(&r1);
    platform::tween::kill(&r2);
    if (ModelPartieMatch3::bonus_multiplicateur != 3) {
        ChampisBonusBougent = false;
        platform::tween::rotateZ(r1, 0, 0.25f);
        platform::tween::rotateZ(r2, 0, 0.25f);
        return;
    }
    ChampisBonusBougent = true;
    // Each turn takes 0.35 s and the next starts after 0.55 s, so the mushrooms rest 0.2 s at each
    // end, one at -5 degrees and the other at 5.
    platform::tween::rotateZ(r1, GoLeft ? -5.0f : 5.0f, 0.35f);
    platform::tween::rotateZ(r2, GoLeft ? 5.0f : -5.0f, 0.35f);
    // The next rock goes with the mushroom: a screen gone takes it along.
    platform::tween::delayedCall(0.55f, platform::Callback::lambda(c1, [GoLeft] { makeMyChampisShakeTheirBodies(!GoLeft); }))
        .setTarget(&r1);
}

void Match3ViewElements::Init_Jauge() {
    UpdateJauge();
    UpdateJaugeTirelire();
}

void Match3ViewElements::UpdateJauge() {
    const float f = ModelPartieMatch3::bonus_multiplicateur == 3
                        ? 1.0f
                        : static_cast<float>(ModelPartieMatch3::bonus_jauge) / 100.0f;
    if (Jauge) Jauge->setFillAmount(f);
    // The flag keeps later refreshes from restarting a chain already rocking. When the multiplier
    // leaves 3 nothing is stopped here: the next scheduled rock, at most 0.55 s away, ends it.
    if (ModelPartieMatch3::bonus_multiplicateur == 3 && !ChampisBonusBougent) makeMyChampisShakeTheirBodies(true);
    ActualAmountFill = f;
    ValueAmountFillActual = f;
}

void Match3ViewElements::EnableBoutons() {
    // Nothing is enabled unless these nine buttons were found. bouton_Menu is not in the test; the
    // calls on it below go through helpers that accept an empty reference.
    if (!bouton_home || !bouton_Menu_Replie || !bouton_Sound || !bouton_GOtoCaverne || !bouton_Help || !BoutonTuto ||
        !bouton_Ranking || !bouton_AchatVie || !bouton_AchatGems)
        return;
    // During the tutorial a request to enable turns into a disable, so callers can ask at any time
    // without unlocking the HUD under it.
    if (BoardState::PlayingTuto) {
        DisableBoutons();
        return;
    }
    activer(bouton_home, true);
    activer(bouton_Menu_Replie, ModelPartieMatch3::partie_dispo);
    if (ControllerM3::AnimLancementEnCours) {
        activer(bouton_Menu, false);
    } else {
        activer(bouton_Menu, true);
        ClignoteMenu = ModelPartieMatch3::popupRanking > 0;
        // The menu button blinks while a ranking waits to be shown.
        if (auto* p = peau(bouton_Menu)) p->SetClignote(ClignoteMenu);
    }
    for (const Button* b : {&bouton_Sound, &bouton_Help, &bouton_GOtoCaverne, &BoutonTuto}) activer(*b, true);
    // With Facebook available the button is the ranking cup, set to yellow unless it blinks;
    // without it, it becomes a blue Facebook button that does not blink.
    if (ViewManager::IsFacebookDisponible()) {
        IconeRanking = BoutonIcones::COUPE;
        ClignoteRanking = ModelPartieMatch3::popupRanking > 0;
        if (!ClignoteRanking) CouleurRanking = BoutonColors::JAUNE;
    } else {
        CouleurRanking = BoutonColors::BLEU;
        IconeRanking = BoutonIcones::FACEBOOK;
        ClignoteRanking = false;
    }
    if (auto* p = peau(bouton_Ranking)) {
        // The blinking case above assigns no colour, so CouleurRanking keeps its previous value; a
        // negative one leaves the skin's colour untouched.
        if (CouleurRanking >= 0) p->SetColor(CouleurRanking, BoutonColors::UNDEFINED, true);
        p->SetIcone(IconeRanking);
        p->SetClignote(ClignoteRanking);
    }
    activer(bouton_Ranking, true);
    activer(bouton_AchatVie, ModelViesM3::Dispo() < ModelViesM3::max);
    activer(bouton_AchatGems, true);
}

// Locks the buttons without touching colours, icons or blinking, which EnableBoutons works out
// again.
void Match3ViewElements::DisableBoutons() {
    for (const Button* b : {&bouton_home, &bouton_Menu_Replie, &bouton_Menu, &bouton_Sound, &bouton_Help,
                            &bouton_GOtoCaverne, &bouton_Ranking, &bouton_AchatVie, &bouton_AchatGems, &BoutonTuto})
        activer(*b, false);
}

// Hides or shows the objects themselves, apart from whether they are enabled; the ranking, life,
// gem and tutorial buttons are not part of this group.
void Match3ViewElements::BoutonsMenu(bool State) {
    for (const Button* b : {&bouton_home, &bouton_Menu_Replie, &bouton_Menu, &bouton_Sound, &bouton_Help})
        if (*b) (*b)->gameObject().SetActive(State);
}

// Acts on the two canvas groups, so board and HUD lock together and the per-button states set by
// activer are kept for when touch returns.
void Match3ViewElements::TouchController(bool Etat) {
    for (const Groupe* g : {&CanvasBase, &Canvasx2}) {
        if (!*g) continue;
        (*g)->setInteractable(Etat);
        (*g)->setBlocksRaycasts(Etat);
    }
}

void Match3ViewElements::GestionBoutonAide(bool AnimTexte) {
    // The player's own switch says what it did.
    if (AnimTexte) AnimTexteAide();
    if (!bouton_Sound) return;
    // Red means the contextual help is switched off, yellow that it is on.
    CouleurAide = Shuffle::DesactiveAideContextuelle ? BoutonColors::ROUGE : BoutonColors::JAUNE;
    if (auto* p = peau(bouton_Sound)) p->SetColor(CouleurAide, BoutonColors::BIG, true);
    if (auto* a = bouton_Sound->gameObject().getComponent<Ampoule>()) a->ChangeIcon();
}

void Match3ViewElements::SwitchGameobjects(bool Etat) {
    if (Etat) {
        // Particles mark only the step from inactive to active: calls with false, true, true give
        // one burst, at the first true.
        if (!EtatActuelReactiver) {
            if (ReactiveParticles && !ReactiveParticles->isPlaying()) ReactiveParticles->Play();
            EtatActuelReactiver = true;
        }
    } else {
        EtatActuelReactiver = false;
    }
    montrer(TirelireUI.get(), Etat);
    montrer(JaugeUI.get(), Etat);
    montrer(ButtonAReact.get(), !Etat);
}

void Match3ViewElements::ReinitMode() {
    UITexts::OnlyModeDoubleOrTriple = true;
    montrer(RosaceModeTriple.get(), false);
}

void Match3ViewElements::CheckBonusCouleurValide() {
    CanUpdateBonus = false;
    ChangeMaterialsGrayscale();
}

void Match3ViewElements::ChangeMaterialsGrayscale() {
    const int m = ModelPartieMatch3::bonus_multiplicateur;
    const Teintes& bonus = m > 1 ? TeintesCouleur() : TeintesGris();
    teinter(FondMauveBonus, bonus.fondMauve);
    teinter(FondBleuBonus, bonus.fondBleu);
    teinter(Champi1Bonus, bonus.champi);
    teinter(Champi2Bonus, bonus.champi);
    teinter(FondTexte, bonus.fondTexte);
    // The two backgrounds are tested separately: a multiplier of 2 or 3 shows the normal one, 1
    // the dark one, and 0 would hide both while the tints stay grey.
    montrer(FondBonusNormal.get(), m > 1);
    montrer(FondBonusSombre.get(), m == 1);
    SwitchGameobjects(ModelChampisM3::actif);
    const Teintes& recolte = ModelChampisM3::actif ? TeintesCouleur() : TeintesGris();
    teinter(FondMauveRecolte, recolte.fondMauve);
    teinter(FondBleuRecolte, recolte.fondBleu);
    teinter(ChampiRecolte, recolte.champi);
    teinter(FondTexteRecolte, recolte.fondTexte);
    teinter(FondTimer, recolte.fondTimer);
    teinter(TimerImage, recolte.timer);
}

void Match3ViewElements::Oublier() {
    // Each chained assignment passes the reference just emptied on to the next, so the names
    // grouped in one statement share a type.
    bouton_home = bouton_Menu = bouton_Sound = nullptr;
    ParentPlay = LevelVitre = AvancementVitre = CestGGCadre = CestGGTarget = nullptr;
    RetourAuMonde = RetourAuMondeStep2 = TextAideInacAct = RectChampiDistributeur = nullptr;
    Cadre = Plateau = Jellies = Pieces = Glow = Vitre = TirelireUI = Cochonanimated = nullptr;
    JaugeUI = ButtonAReact = Bubulles = JaugeJellies = TauxJelly = OverlayTirelire = nullptr;
    OverlayBouton = FondBonusNormal = FondBonusSombre = RosaceModeTriple = nullptr;
    JaugeJellyAmount = FondMauveBonus = FondBleuBonus = Champi1Bonus = Champi2Bonus = nullptr;
    // Emptying the references does not end the rocking state by itself; left true, this flag would
    // keep UpdateJauge from starting the mushrooms on the next screen.
    ChampisBonusBougent = false;
    FondTexte = FondMauveRecolte = FondBleuRecolte = ChampiRecolte = FondTexteRecolte = nullptr;
    TimerImage = FondTimer = nullptr;
    LueurGainCoupes = ReactiveParticles = TirelireParticles = TirelireFinParticles = nullptr;
    LueurCoupsRestants = LueurCasesRestants = nullptr;
    CanvasBase = Canvasx2 = nullptr;
}
