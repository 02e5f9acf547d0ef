/*
 * Builds the hub's object tree under one inactive root, hands the pieces to SocialView, then
 * switches the root on. portrait and paysage each lay out a full set of counters and buttons and
 * call machine for their own slot machine. The single set of reels starts in the portrait machine,
 * matching the set left active, and SocialView receives both containers. Later siblings draw over
 * earlier ones, so the background is created first and the gain animation after both sets. Object
 * names matter: SocialViewElements finds its objects by path, and Build looks up the reel
 * containers the same way.
 */
#include "social/SocialScene.h"

#include <string>

#include "app/AnimeGainBonus.h"
#include "app/ScreenScenes.h"
#include "match3/view/ChampiFX.h"
#include "platform/ArtSprites.h"
#include "platform/PlaceholderArt.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "social/AnimeGainSpin.h"
#include "social/BoutonSpin.h"
#include "social/MachineLayout.h"
#include "social/RouleauSpin.h"
#include "social/RouleauxSpin.h"
#include "social/SocialView.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"
#include "ui/BoutonIcones.h"
#include "ui/ButtonSimple.h"
#include "ui/Infobulle.h"
#include "ui/MyCanvasScaler.h"
#include "ui/SceneBuilding.h"
#include "ui/Timer.h"
#include "ui/Tirelire.h"
#include "ui/TitreChenillard.h"
#include "ui/UIMovieClip.h"

namespace {

using platform::ArtCatalog;
using platform::ArtSprites;
using platform::GameObject;
using platform::ui::Color;
using platform::ui::RectTransform;
using platform::ui::RichTextLabel;
using platform::ui::Vec2;
using SceneBuilding::addImage;
using SceneBuilding::addLabel;
using SceneBuilding::anchorAt;
using SceneBuilding::rect;
using SceneBuilding::rgb;
using SceneBuilding::stretched;

// A skinned kit button; an icon alone when it has no label.
BoutonBase* bouton(GameObject* parent, const std::string& nom, Vec2 taille, Vec2 pos, int couleur, int icone,
                   bool texte) {
    GameObject* o = SceneBuilding::dialogButton(parent, nom, taille, pos, true);
    auto* b = o->getComponent<BoutonBase>();
    // Set before the object is switched on, so the first layout done by BoutonBase::Awake already
    // hides the label of an icon-only button.
    b->no_text = !texte;
    o->SetActive(true);
    // If the button is not awake yet, this call and SetIcone only store their values, and
    // BoutonBase::Awake applies them later.
    b->SetColor(couleur);
    // A negative id leaves the button's icon as the template set it.
    if (icone >= 0) b->SetIcone(icone);
    return b;
}

// The image ignores the pointer, so a press on it reaches what it decorates, such as the spin
// button.
GameObject* icone(GameObject* parent, const std::string& nom, int id, Vec2 taille, Vec2 pos) {
    GameObject* o = rect(parent, nom, taille, pos);
    addImage(o, ArtCatalog::iconSprite(id))->setRaycastTarget(false);
    return o;
}

// Starts empty and is aligned left, so the number stays beside its icon whatever its length.
// Inserts share this child name, so a path must go through the insert's own name to tell the
// counters apart.
RichTextLabel* compteur(GameObject* parent, Vec2 taille, Vec2 pos) {
    auto* l = addLabel(rect(parent, "txt_compteur", taille, pos), "", 34, Color::white(), false);
    l->setAlignment(platform::TextAlign::Left);
    return l;
}

// A counter's insert: its icon (the gains' target) and its number.
GameObject* encart(GameObject* parent, const std::string& nom, int id, Vec2 pos) {
    // With centred pivots, the icon spans x from -107 to -45 and the number from -37 to 93, inside
    // the insert's half width of 115.
    GameObject* e = rect(parent, nom, {230, 76}, pos);
    addImage(e, "panel/tooltip")->setRaycastTarget(false);
    icone(e, "icone", id, {62, 62}, {-76, 0});
    compteur(e, {130, 56}, {28, 0});
    return e;
}

// Unlike the inserts, the amount is handed to the Tirelire component through its field, which
// writes it. The icon ends at x -68 and the amount starts at -65, so widening either one makes
// them overlap.
void tirelire(GameObject* parent, Vec2 pos) {
    GameObject* t = rect(parent, "Tirelire", {290, 86}, pos);
    addImage(t, "panel/tooltip")->setRaycastTarget(false);
    icone(t, "icone", BoutonIcones::TIRELIRE, {64, 64}, {-100, 0});
    auto* piggy = t->addComponent<Tirelire>();
    piggy->texte = addLabel(rect(t, "Montant", {190, 64}, {30, 0}), "", 34, rgb(255, 235, 140), false);
}

// The countdown to the harvested mushrooms' end; hidden while none is due.
void timerChampis(GameObject* parent, Vec2 pos) {
    GameObject* o = rect(parent, "Timer_Champis", {200, 44}, pos);
    // A light plate: the countdown writes in its dark red.
    addImage(o, "ui/white", rgb(255, 240, 225, 0.95f))->setRaycastTarget(false);
    icone(o, "Montre", BoutonIcones::TIMER, {34, 34}, {-74, 0});
    auto* t = o->addComponent<ElementsCommuns::Timer>();
    t->textColor = ElementsCommuns::Timer::RED;
    t->texte = addLabel(rect(o, "Texte", {140, 38}, {18, 0}), "", 26, rgb(255, 120, 110), false);
    o->SetActive(false);
}

// The mushrooms' tooltip: pressing the insert shows how long they last.
void infoChampis(GameObject* parent, Vec2 pos) {
    GameObject* o = rect(parent, "Info_Champis", {230, 76}, pos);
    // Fully transparent but still a raycast target, this zone is what receives the press. It fills
    // an object of the same size as the mushroom insert, and both callers place it at the insert's
    // position.
    GameObject* zone = stretched(o, "Zone");
    addImage(zone, "ui/white", {1, 1, 1, 0});
    // The bubble hangs below the insert: its top edge is at -150 + 55 = -95, while the insert ends
    // at -38.
    GameObject* bulle = rect(o, "Bulle", {320, 110}, {45, -150});
    addImage(bulle, "panel/tooltip", rgb(40, 30, 70, 0.97f))->setRaycastTarget(false);
    GameObject* txt = stretched(bulle, "Texte");
    SceneBuilding::inset(txt, 14, 8);
    auto* ib = o->addComponent<Infobulle>();
    ib->texte = SceneBuilding::fitSizes(addLabel(txt, "", 24, Color::white()), 14, 24, true);
    ib->zone = zone;
}

// Builds one bulb, used for the title, the reels and the bottom strip. Its frames are filled
// before it is switched on, and it is left stopped on frame 0, so it stays at rest until something
// plays the clip.
UIMovieClip* lumiere(GameObject* parent, const std::string& nom, Vec2 taille, Vec2 pos, float periode) {
    GameObject* o = rect(parent, nom, taille, pos, false);
    auto* img = o->addComponent<platform::ui::Image>();
    img->setRaycastTarget(false);
    img->setColor(rgb(255, 236, 170));
    auto* c = o->addComponent<UIMovieClip>();
    // Frame 0 is the light at rest; the others run through the colours.
    c->Sprites.push_back(ArtSprites::get("ui/disc"));
    img->setSprite(c->Sprites.front());
    // Eight frames drawn from six piece sprites: k % 6 + 1 gives 1, 2, 3, 4, 5, 6, 1, 2. With the
    // resting disc the clip has nine frames.
    for (int k = 0; k < 8; ++k) c->Sprites.push_back(ArtSprites::get(ArtCatalog::pieceSprite(k % 6 + 1, 1)));
    c->Loop = true;
    c->FrameTime = periode;
    c->IsPlaying = false;
    o->SetActive(true);
    c->Stop(0);
    return c;
}

// The band is anchored to the top edge of the machine's base with a centred pivot, so it straddles
// that edge. It stays inactive until TitreChenillard has its label and its lights.
void titre(GameObject* base) {
    GameObject* o = rect(base, "Titre_Chenillard", {560, 112}, {0, -4});
    anchorAt(o, {0.5f, 1}, {0.5f, 0.5f});
    o->SetActive(false);
    addImage(o, "panel/header")->setRaycastTarget(false);
    auto* t = o->addComponent<TitreChenillard>();
    t->texte = addLabel(rect(o, "Texte", {460, 56}, {0, -12}), "", 40, Color::white(), false);
    // Ten bulbs 50 apart, from x -225 to 225, so the row is centred on the band. The vector order
    // is left to right.
    for (int i = 0; i < 10; ++i)
        t->lights.emplace_back(lumiere(o, "Lumiere" + std::to_string(i), {22, 22}, {-225 + i * 50.0f, 36}, 0.12f));
    o->SetActive(true);
}

// One orientation's machine: the base with the title, the reels' place, the
// lights, the tokens and the ask-friends button; under it the spin button.
GameObject* machine(GameObject* parent, Vec2 min, Vec2 max) {
    GameObject* m = stretched(parent, "machine");
    // The offsets reserve room for the counters: portrait passes a top offset of -290, keeping 290
    // units free above the machine, and paysage a left offset of 330 for its side tab.
    RectTransform::of(*m).setOffsetMin(min);
    RectTransform::of(*m).setOffsetMax(max);
    GameObject* base = rect(m, "machine_base", {650, MachineLayout::BASE_HEIGHT}, {});
    GameObject* fond = rect(base, "fond", {620, 500}, {0, -10});
    addImage(fond, "panel/popup", rgb(120, 60, 170))->setRaycastTarget(false);
    // Created before the container so that it lies behind the reels. It is 500 by 220 around a 480
    // by 196 container, which leaves a rim of 10 at the sides and 12 above and below.
    GameObject* vitre = rect(fond, "Vitre", {500, 220}, {0, 30});
    addImage(vitre, "panel/tooltip", rgb(30, 16, 50))->setRaycastTarget(false);
    rect(fond, "ContainerRouleaux", {480, 196}, {0, 30});
    // The bulbs stand at x -160, 0 and 160, the same centres as the reel windows in rouleaux.
    // Their names count from 1, not from 0.
    for (int i = 0; i < 3; ++i)
        lumiere(fond, "lumiere_" + std::to_string(i + 1), {40, 40}, {-160 + i * 160.0f, 168}, 0.1f);
    icone(fond, "logo_jeton", BoutonIcones::JETON, {60, 60}, {-250, -160});
    auto* jetons = addLabel(rect(fond, "texte_jetons", {130, 56}, {-150, -160}), "", 36, Color::white(), false);
    jetons->setAlignment(platform::TextAlign::Left);
    bouton(fond, "Bouton_Jetons", {300, 84}, {130, -160}, BoutonColors::BLEU, BoutonIcones::FACEBOOK, true);
    titre(base);

    GameObject* bas = rect(m, "machine_bas", {650, 300}, {});
    GameObject* fondBas = stretched(bas, "fond");
    addImage(fondBas, "panel/popup", rgb(90, 40, 140))->setRaycastTarget(false);
    GameObject* spin = rect(fondBas, "BoutonSpin", {300, 150}, {0, 30});
    // Uses the same green sprite as textureSpin, so the button starts on the first of BoutonSpin's
    // two textures; the yellow one is the other.
    auto* img = addImage(spin, ArtCatalog::buttonSprite(BoutonColors::VERT, 2, "up"));
    icone(spin, "Icone", BoutonIcones::SPIN, {110, 110}, {});
    auto* clignote = spin->addComponent<BoutonSpin>();
    clignote->image = img;
    clignote->textureSpin = ArtSprites::get(ArtCatalog::buttonSprite(BoutonColors::VERT, 2, "up"));
    clignote->textureSpin2 = ArtSprites::get(ArtCatalog::buttonSprite(BoutonColors::JAUNE, 2, "up"));
    spin->addComponent<ButtonSimple>();
    lumiere(fondBas, "light_bas", {540, 30}, {0, -104}, 0.08f);

    // Both halves were created at position zero; MachineLayout is given the whole group and each
    // half to arrange them.
    auto* layout = m->addComponent<MachineLayout>();
    layout->groupe = &RectTransform::of(*m);
    layout->groupe_base = &RectTransform::of(*base);
    layout->groupe_bas = &RectTransform::of(*bas);
    return m;
}

// Positions are offsets from the corner or edge set by anchorAt. For example, the home button's
// centre is 70 right of and 70 below the top left corner, so its 100-unit square keeps a margin of
// 20.
void portrait(GameObject* root) {
    // The machine first: the counters' tooltip opens over it.
    machine(root, {0, 0}, {0, -290});
    bouton(root, "Bouton_Home", {100, 100}, {70, -70}, BoutonColors::ORANGE, BoutonIcones::HOME, false);
    anchorAt(root->findChild("Bouton_Home"), {0, 1}, {0.5f, 0.5f});
    bouton(root, "Bouton_Aide", {100, 100}, {-70, -70}, BoutonColors::BLEU, BoutonIcones::AIDE, false);
    anchorAt(root->findChild("Bouton_Aide"), {1, 1}, {0.5f, 0.5f});
    tirelire(root, {0, -70});
    anchorAt(root->findChild("Tirelire"), {0.5f, 1}, {0.5f, 0.5f});
    GameObject* gauche = rect(root, "infos_gauche", {260, 150}, {150, -200});
    anchorAt(gauche, {0, 1}, {0.5f, 0.5f});
    encart(gauche, "encart_champis", BoutonIcones::CHAMPIGNON, {0, 30});
    timerChampis(gauche, {0, -34});
    // Placed exactly over the mushroom insert and created after it, so its press zone is on top.
    infoChampis(gauche, {0, 30});
    // The centre sits 180 from the right edge, not 150 as on the left, to make room for the plus
    // button. That button reaches 118 + 30 = 148 past the centre, which leaves 32 units to the
    // edge.
    GameObject* droite = rect(root, "infos_droite", {260, 150}, {-180, -200});
    anchorAt(droite, {1, 1}, {0.5f, 0.5f});
    GameObject* gems = encart(droite, "encart_gems", BoutonIcones::GEM, {0, 30});
    bouton(gems, "bouton_gems", {60, 60}, {118, 0}, BoutonColors::VERT, BoutonIcones::PLUS, false);
}

// Same object names as in portrait for the buttons, inserts and machine, but the counters hang
// inside the tab, so their paths differ between the two sets.
void paysage(GameObject* root) {
    machine(root, {330, 0}, {0, -16});
    bouton(root, "Bouton_Home", {100, 100}, {70, -70}, BoutonColors::ORANGE, BoutonIcones::HOME, false);
    anchorAt(root->findChild("Bouton_Home"), {0, 1}, {0.5f, 0.5f});
    // Beside the home button: the machine takes the whole right side.
    bouton(root, "Bouton_Aide", {100, 100}, {190, -70}, BoutonColors::BLEU, BoutonIcones::AIDE, false);
    anchorAt(root->findChild("Bouton_Aide"), {0, 1}, {0.5f, 0.5f});
    // The side tab holds the counters.
    GameObject* tab = stretched(root, "languette");
    // The tab is pinned to the left edge and stretches with the height. It spans x from 10 to 320,
    // 10 short of the machine at 330, and its top, 140 below the screen's, clears the buttons,
    // which end at 120.
    auto& r = RectTransform::of(*tab);
    r.setAnchors({0, 0}, {0, 1});
    r.setPivot({0, 0.5f});
    r.setOffsetMin({10, 20});
    r.setOffsetMax({320, -140});
    addImage(tab, "panel/popup", rgb(70, 40, 120, 0.9f))->setRaycastTarget(false);
    // The inner object has the same name as the tab, so paths to the counters contain that name
    // twice.
    GameObject* in = stretched(tab, "languette");
    // Hangs a counter from the top centre of the tab, so the y values below are distances from the
    // tab's top whatever its height.
    auto pos = [](GameObject* o) { anchorAt(o, {0.5f, 1}, {0.5f, 0.5f}); };
    tirelire(in, {0, -70});
    pos(in->findChild("Tirelire"));
    encart(in, "encart_champis", BoutonIcones::CHAMPIGNON, {0, -180});
    pos(in->findChild("encart_champis"));
    timerChampis(in, {0, -244});
    pos(in->findChild("Timer_Champis"));
    // Shifted 10 to the left so the plus button fits: its right edge is at -10 + 130 + 30 = 150,
    // within the tab's half width of 155.
    GameObject* gems = encart(in, "encart_gems", BoutonIcones::GEM, {-10, -330});
    pos(gems);
    bouton(gems, "bouton_gems", {60, 60}, {130, 0}, BoutonColors::VERT, BoutonIcones::PLUS, false);
    // Created last, at the mushroom insert's position, so its zone lies over the insert. The
    // bubble reaches x 205, beyond the tab, and shows over the machine because the machine was
    // created first.
    infoChampis(in, {0, -180});
    pos(in->findChild("Info_Champis"));
}

// The three reels, each a strip behind its window.
GameObject* rouleaux(GameObject* parent) {
    // Has the same size as ContainerRouleaux, so it fits either machine when SocialView moves it.
    GameObject* o = rect(parent, "Rouleaux", {480, 196}, {});
    auto* r = o->addComponent<RouleauxSpin>();
    for (int i = 0; i < 3; ++i) {
        GameObject* fenetre = rect(o, "Fenetre_" + std::to_string(i), {RouleauSpin::ZONE_WIDTH, RouleauSpin::ZONE_HEIGHT},
                                   {-160 + i * 160.0f, 0});
        addImage(fenetre, "cell/plain", rgb(250, 245, 255))->setRaycastTarget(false);
        // Clips the slot to its window, so symbols outside the window do not show.
        fenetre->addComponent<platform::ui::RectMask2D>();
        GameObject* slot = rect(fenetre, "Slot_" + std::to_string(i), {RouleauSpin::ZONE_WIDTH, RouleauSpin::ITM_HEIGHT}, {});
        auto* s = slot->addComponent<RouleauSpin>();
        (i == 0 ? r->slot1 : i == 1 ? r->slot2 : r->slot3) = s;
    }
    return o;
}

// Builds the full-screen gain and leaves it inactive. The component is added last and receives its
// parts while the object is still off.
AnimeGainSpin* animeGain(GameObject* root) {
    GameObject* o = stretched(root, "AnimeGainSpin");
    o->SetActive(false);
    // First child, so it darkens the hub but stays behind the star and the amount. It remains a
    // raycast target, unlike the star, so presses do not reach the hub underneath.
    GameObject* voile = stretched(o, "Overlay");
    addImage(voile, "ui/white", {0.03f, 0.02f, 0.1f, 0.8f});
    GameObject* rosace = rect(o, "Rosace", {720, 720}, {});
    addImage(rosace, "fx/star", {1, 0.93f, 0.55f, 1})->setRaycastTarget(false);
    GameObject* groupe = rect(o, "GroupeGain", {520, 200}, {});
    GameObject* texte = rect(groupe, "Texte", {300, 150}, {AnimeGainSpin::TEXTE_X_DEPART, 0});
    auto* l = SceneBuilding::fitSizes(addLabel(texte, "", 90, Color::white(), false), 40, 90, false);
    l->setAlignment(platform::TextAlign::Left);
    // The amount starts at its anchored x, right of the symbol.
    RectTransform::of(*texte).setPivot({0, 0.5f});
    GameObject* fx = rect(o, "ChampiFX", {40, 40}, {});
    auto* ps = fx->addComponent<platform::ui::ParticleSystem>();
    ps->sprite = ArtSprites::get("fx/star");
    ps->main.duration = 0.6f;
    ps->main.startLifetime = {0.4f, 0.8f};
    ps->main.startSpeed = {160, 380};
    ps->main.startSize = {16, 32};
    ps->main.startColorA = rgb(255, 230, 120);
    ps->main.gravity = {0, -400};
    // With no continuous rate, the burst of 24 stars at time 0 is the only emission.
    ps->emission.rateOverTime = 0;
    ps->emission.bursts.push_back({0, platform::ui::MinMax{24.f}});
    ps->shape.shape = platform::ui::ParticleSystem::Shape::Circle;
    ps->setRaycastTarget(false);
    fx->addComponent<ChampiFX>();
    auto* a = o->addComponent<AnimeGainSpin>();
    a->overlay = voile;
    a->rosace = rosace;
    a->groupeGain = groupe;
    a->texteGain = l;
    a->champiFX = fx;
    return a;
}

}  // namespace

// The order of the steps matters: both sets must exist before the reels can be placed and the
// containers looked up, and SocialView must have its references before the root becomes active.
void SocialScene::Build() {
    GameObject* root = GameObject::Create(std::string(ScenesName(Scenes::Social)));
    root->SetActive(false);
    root->addComponent<platform::ui::Canvas>();
    root->addComponent<platform::ui::CanvasScaler>()->setMatchWidthOrHeight(1);
    auto* ajustement = root->addComponent<Layout::MyCanvasScaler>();
    ajustement->matchWidthPillar = 1;
    ajustement->matchWidthLetter = 0;
    ajustement->matchWidthSTD = 0;
    addImage(stretched(root, "Fond"), "bg/screen", rgb(56, 120, 150));
    GameObject* uiPortrait = stretched(root, "ui_portrait");
    portrait(uiPortrait);
    GameObject* uiPaysage = stretched(root, "ui_paysage");
    paysage(uiPaysage);
    // Only one set is active at a time. The hub starts in portrait, which is why the reels are
    // created in the portrait container just below.
    uiPaysage->SetActive(false);
    GameObject* reels = rouleaux(uiPortrait->findChild("machine/machine_base/fond/ContainerRouleaux"));
    AnimeGainSpin* anime = animeGain(root);
    // The token gifts of the request pop-ups play the full-screen gain.
    AnimeGainBonus::Instancier(root);

    auto* vue = root->addComponent<SocialView>();
    vue->ui_portrait = uiPortrait;
    vue->ui_paysage = uiPaysage;
    vue->Go_rouleaux = reels;
    vue->animeGainSpin = anime;
    // findChild needs the exact names given in machine, so renaming an object on this path means
    // changing it here too, for both orientations.
    vue->containerRouleauxPortrait = uiPortrait->findChild("machine/machine_base/fond/ContainerRouleaux");
    vue->containerRouleauxPaysage = uiPaysage->findChild("machine/machine_base/fond/ContainerRouleaux");
    root->SetActive(true);
}

void SocialScene::Register() { ScreenScenes::Register(Scenes::Social, [] { Build(); }); }
