/*
 * Adds the level screen's small widgets to a scene that already stands: the edge lights, the sound
 * button, the podium strip, the piggy-bank bubble and the gem panel. Build runs one helper after
 * another; they find their places by object path, create children, add the behaviour components
 * and fill in those components' references. The helpers share no state, and what they make is kept
 * by the scene tree. Paths and child names are a contract with the scene: where one no longer
 * matches, the widget or part that hangs on it is left out without an error.
 */
#include "match3/view/Match3HudWidgets.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "match3/view/Ampoule.h"
#include "app/GameController.h"
#include "match3/view/BoutonReactiver.h"
#include "match3/view/ClickBoutonSon.h"
#include "match3/view/CochonAnim.h"
#include "match3/view/Horloge.h"
#include "match3/view/AllumageDoubleHelice.h"
#include "match3/view/LoupiotesCadreCestGG.h"
#include "match3/view/LoupiouteAllumage.h"
#include "match3/view/MenuDefilantVertical.h"
#include "match3/view/PiggyComingShaking.h"
#include "match3/view/PodiumTextes.h"
#include "match3/view/ShowGems.h"
#include "match3/view/UITexts.h"
#include "platform/ArtSprites.h"
#include "platform/ui/Button.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RectMask2D.h"
#include "net/ModelTexte.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Templates.h"
#include "platform/PlaceholderArt.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"
#include "ui/BoutonIcones.h"
#include "ui/SceneBuilding.h"

using platform::GameObject;
using platform::ui::RectTransform;
using SceneBuilding::rect;
using SceneBuilding::rgb;

namespace {

// Above the pop-ups (20), which the panel counts gems for.
constexpr int kOrdreGems = 21;

// Wide enough to cover the harvest panel it slides over.
void panneauGems(GameObject* portrait) {
    GameObject* panneau = rect(portrait, "ShowGems", {440, 134}, {0, ShowGems::Cache});
    auto& r = RectTransform::of(*panneau);
    // Moving the anchors and the pivot changes what the position is measured from, so it is given
    // again after them: Cache then counts from the portrait's bottom edge to the panel's own.
    r.setAnchors({0.5f, 0}, {0.5f, 0});
    r.setPivot({0.5f, 0});
    r.setAnchoredPosition({0, ShowGems::Cache});
    // With a canvas of its own the panel is sorted by kOrdreGems, and not by its place among the
    // portrait's children.
    auto* c = panneau->addComponent<platform::ui::Canvas>();
    c->setOverrideSorting(true);
    c->setSortingOrder(kOrdreGems);
    SceneBuilding::addImage(SceneBuilding::stretched(panneau, "Fond"), "panel/header");
    SceneBuilding::addImage(rect(panneau, "IconeGem", {64, 64}, {-160, 4}),
                            platform::ArtCatalog::iconSprite(BoutonIcones::GEM))
        ->setRaycastTarget(false);
    // The count is the panel's first label: the panel finds it by that.
    auto* nb = SceneBuilding::addLabel(rect(panneau, "NbGems", {100, 64}, {-76, 4}), "0", 36,
                                       platform::ui::Color::white(), false);
    nb->setRaycastTarget(false);
    // Built asleep: the button gets ready when it wakes with its parts set.
    GameObject* bouton = SceneBuilding::dialogButton(panneau, "BoutonRecharger", {190, 80}, {102, 4}, true);
    auto* b = bouton->getComponent<BoutonBase>();
    b->color = BoutonColors::VERT;
    // If text 1435 is not found the button gets an empty label, and the panel is still built.
    b->SetText(ModelTexte::GetTexte(1435).value_or(std::string()));
    bouton->SetActive(true);
    // Added last, when the count label and the button already exist under the panel.
    auto* gems = panneau->addComponent<ShowGems>();
    gems->BoutonRecharger = b;
}

// The path is relative to the object given, with names parted by slashes. The result is null when
// nothing matches, so test it before building on it.
GameObject* chemin(GameObject* portrait, const char* path) { return portrait->findChild(path); }

// The blocks below do not depend on one another: a missing object costs its own behaviour and the
// others are still set up.
void petitsWidgets(GameObject* portrait) {
    using platform::ArtCatalog;
    // The pig jumps once at a time: the end of its jump lets it jump again.
    if (GameObject* c = chemin(portrait, "Always Show/Fond Mauve (1)/TireLire/CochonJaune/Podium/Cochon_Anim"))
        c->addComponent<CochonAnim>();
    if (GameObject* h = chemin(portrait, "Always Show/Fond Mauve (1)/Champignons/Timer/Horloge"))
        h->addComponent<Horloge>()->fSpeedRotation = 6;
    if (GameObject* b = chemin(portrait, "HUD_Movable/MenuDefilantm3/Bouton_Sound")) {
        auto* a = b->addComponent<Ampoule>();
        if (GameObject* i = b->findChild("Icone")) a->MonAmpouleImage = i->getComponent<platform::ui::Image>();
        // Both pictures are set before ChangeIcon runs, because it refreshes the button from these
        // fields.
        a->AmpouleOn = platform::ArtSprites::get("icon/ampoule_on");
        a->AmpouleOff = platform::ArtSprites::get("icon/ampoule_off");
        a->ChangeIcon();  // the bulb from the start, not the scene's stand-in icon
    }
    if (GameObject* b = chemin(portrait, "Always Show/Fond Mauve (1)/BoutonToReact")) {
        auto* r = b->addComponent<BoutonReactiver>();
        // The word or the price across the button, the gem left of the price.
        GameObject* gem = rect(b, "Gem", {30, 30}, {-52, 6});
        // The gem takes no raycasts, so a press on it still reaches the button underneath. It
        // starts hidden, and the component receives it below to show it when a price needs it.
        SceneBuilding::addImage(gem, ArtCatalog::iconSprite(BoutonIcones::GEM))->setRaycastTarget(false);
        gem->SetActive(false);
        r->GemImage = gem;
        if (GameObject* t = b->findChild("Texte")) {
            // Stretched across the button's width and fixed in height: offsets -9 and 21 make a
            // box 30 high whose middle is 6 above the button's, level with the gem at y 6.
            auto& tr = RectTransform::of(*t);
            tr.setAnchors({0, 0.5f}, {1, 0.5f});
            tr.setPivot({0.5f, 0.5f});
            tr.setOffsetMin({BoutonReactiver::DecalageMot, -9});
            tr.setOffsetMax({-10, 21});
            r->TexteEnfant = &tr;
            r->Texte = t->getComponent<platform::ui::RichTextLabel>();
        }
    }
}

// Makes one particle system and returns it without starting it; the caller stores it in the
// bubble's component. Passing one colour for both ends of the range gives the drops a single tint.
platform::ui::ParticleSystem* pluie(GameObject* parent, const char* nom, const std::string& sprite,
                                    platform::ui::Color c) {
    // A rain from the bubble's top, falling past it.
    using platform::ui::ParticleSystem;
    auto* p = rect(parent, nom, {10, 10}, {0, 100})->addComponent<ParticleSystem>();
    p->sprite = platform::ArtSprites::get(sprite);
    p->main.duration = 1.5f;
    p->main.startLifetime = {0.8f, 1.2f};
    p->main.startSpeed = {20, 60};
    p->main.startSize = {14, 24};
    p->main.startColorA = c;
    p->main.startColorB = c;
    // Gravity does most of the work. A drop starting at 60 and living 1.2 s falls 72 + 216 = 288
    // units, past the 190-high bubble; one starting at 20 and living 0.8 s falls 16 + 96 = 112.
    p->main.gravity = {0, -300};
    p->emission.rateOverTime = 24;
    p->shape.shape = ParticleSystem::Shape::Rectangle;
    p->shape.size = {200, 10};
    p->shape.direction = 270;
    return p;
}

// Two faces share one group: the pig with its title and value, and the gems with their offer text.
// The glows are created before the icons, so they are drawn behind them. The rains hang from the
// outer object, beside the group, so moving or scaling the group alone does not carry them along.
void bullePiggy(GameObject* portrait) {
    using platform::ArtCatalog;
    GameObject* info = rect(portrait, "PiggyComingShaking", {210, 190}, {-120, PiggyComingShaking::ValueBasse});
    auto& ir = RectTransform::of(*info);
    ir.setAnchors({1, 0}, {1, 0});
    ir.setPivot({0.5f, 0.5f});
    ir.setAnchoredPosition({-120, PiggyComingShaking::ValueBasse});
    // Scaled to zero but left active: the bubble is invisible until its scale is raised, while its
    // component is already in place.
    ir.setLocalScale({0, 0, 1});
    GameObject* groupe = rect(info, "GroupeBulleetTirelire", {210, 190}, {});
    auto* fond = SceneBuilding::addImage(SceneBuilding::stretched(groupe, "Bulle"), "panel/popup");
    GameObject* rosace = rect(groupe, "rosace", {150, 150}, {0, 20});
    SceneBuilding::addImage(rosace, "fx/glow", rgb(245, 120, 190, 0.8f))->setRaycastTarget(false);
    GameObject* versace = rect(groupe, "versace", {150, 150}, {0, 20});
    SceneBuilding::addImage(versace, "fx/glow", rgb(90, 200, 250, 0.8f))->setRaycastTarget(false);
    GameObject* cochon = rect(groupe, "Cochon", {84, 84}, {0, 34});
    SceneBuilding::addImage(cochon, ArtCatalog::iconSprite(27))->setRaycastTarget(false);
    GameObject* gems = rect(groupe, "GemsOffres", {84, 84}, {0, 34});
    SceneBuilding::addImage(gems, ArtCatalog::iconSprite(BoutonIcones::GEM))->setRaycastTarget(false);
    const auto brun = rgb(90, 50, 30);
    auto* titre = SceneBuilding::addLabel(rect(groupe, "TexteTirelire", {186, 44}, {0, -30}), "", 18, brun, true, "");
    auto* valeur = SceneBuilding::addLabel(rect(groupe, "TexteValue", {190, 46}, {0, -67}), "", 28,
                                           rgb(230, 80, 150), false);
    auto* offre = SceneBuilding::addLabel(rect(groupe, "TexteGems", {186, 60}, {0, -50}), "", 28,
                                          rgb(40, 150, 220), true);
    // Labels and icons let presses through, so the background is the one image of the bubble that
    // catches them.
    for (auto* l : {titre, valeur, offre}) l->setRaycastTarget(false);
    auto* p = info->addComponent<PiggyComingShaking>();
    p->InfoEntiere = &ir;
    p->GroupeBulleetTirelire = &RectTransform::of(*groupe);
    p->MaPluie = pluie(info, "MaPluie", ArtCatalog::iconSprite(BoutonIcones::GEM), platform::ui::Color::white());
    p->MapluieRose = pluie(info, "MapluieRose", "fx/star", rgb(245, 120, 190));
    p->TexteTirelire = titre;
    p->TexteValue = valeur;
    p->TexteGems = offre;
    p->goCochonTirelire = cochon;
    p->goGemsOffres = gems;
    p->rosace = rosace;
    p->versace = versace;
    // The bubble opens on the pig's face: the gems, their text and the second glow sleep until the
    // component wakes them through the references stored above.
    versace->SetActive(false);
    gems->SetActive(false);
    offre->gameObject().SetActive(false);
    auto* bouton = info->addComponent<platform::ui::Button>();
    // The button sits on the outer object while its graphic is a descendant; a press caught by the
    // background goes up to it.
    bouton->setTargetGraphic(fond);
    // The callback holds a plain pointer to the component. Both are on the same object, so they go
    // together.
    bouton->onClick().addListener(platform::Callback::bind<&PiggyComingShaking::OpenMonMenu>(p));
}

// The piggy-bank podium, a strip on the harvest panel's top edge: the
// messages scroll through it and the reward pulses in its middle.
void podium(GameObject* hud, GameObject* portrait) {
    GameObject* recolte = chemin(portrait, "Always Show/Fond Mauve (1)");
    if (!recolte) return;
    GameObject* bande = rect(recolte, "Podium", {180, 34}, {0, 66});
    SceneBuilding::addImage(SceneBuilding::stretched(bande, "Fond"), "panel/tooltip")->setRaycastTarget(false);
    // Crops the children to the strip's 180 units. Without it the 900-wide message and the passing
    // glow would show across the panel and beyond.
    bande->addComponent<platform::ui::RectMask2D>();
    // A line as long as the longest message; it starts off the strip's right.
    GameObject* message = rect(bande, "Message", {900, 30}, {PodiumTextes::DepartMessage, 0});
    auto& mr = RectTransform::of(*message);
    mr.setPivot({0, 0.5f});
    mr.setAnchoredPosition({PodiumTextes::DepartMessage, 0});
    // Narrower than the width the scroll allows a character, so it leaves the strip whole.
    auto* m = SceneBuilding::addLabel(message, "", 14, platform::ui::Color::white(), false);
    m->setAlignment(platform::TextAlign::Left);
    m->setRaycastTarget(false);
    // Empty at first. It is filled through UITexts, which receives the label at the end if hud is
    // given and carries that component.
    auto* montant = SceneBuilding::addLabel(rect(bande, "Montant", {170, 30}, {}), "", 20, rgb(255, 220, 90), false);
    montant->setRaycastTarget(false);
    GameObject* lueur = rect(bande, "Lueur", {40, 34}, {PodiumTextes::DepartLueur, 0});
    SceneBuilding::addImage(lueur, "fx/glow", rgb(255, 255, 255, 0.7f))->setRaycastTarget(false);
    auto* p = bande->addComponent<PodiumTextes>();
    p->Message = message;
    p->Montant = &montant->gameObject();
    p->Lueur = &RectTransform::of(*lueur);
    // The amount is the objective's reward, which the HUD texts keep up to date.
    if (auto* t = hud ? hud->getComponent<UITexts>() : nullptr) t->MontantPodium = montant;
}

// The sliding menu's fourth button, after the help: the music and the sound
// go off and on together, and the button shows which.
void boutonSon(GameObject* portrait) {
    GameObject* bande = chemin(portrait, "HUD_Movable/MenuDefilantm3");
    if (!bande) return;
    // Places in the band count from zero, so 3 is the fourth. The button is made asleep and woken
    // once its component holds it.
    GameObject* bouton = SceneBuilding::dialogButton(bande, "Bouton_Musique", {84, 84}, {MenuDefilantVertical::PlaceDansBande(3), 0}, true);
    auto* b = bouton->getComponent<BoutonBase>();
    b->SetNoText(true, false);
    auto* son = bouton->addComponent<ClickBoutonSon>();
    son->MonBouton = b;
    bouton->SetActive(true);
    // The order matters: the setting is toggled first, then Actualiser redraws the button from it.
    // The other way round, the button would show the state before the press.
    b->AddClickListener(platform::Callback::bindStatic<&GameController::ToggleMusicAndSound>());
    b->AddClickListener(platform::Callback::bind<&ClickBoutonSon::Actualiser>(son));
}


// Lights along a rectangle's edge, clockwise from its top left, `retrait`
// units inside it and about `pas` apart, each corner lit once.
std::vector<platform::ui::Vec2> placesAutour(platform::ui::Vec2 taille, float retrait, float pas) {
    // Half sizes after the inset. For a size of 424 by 204, retrait 12 and pas 40, w is 200 and h
    // is 90.
    const float w = taille.x / 2 - retrait, h = taille.y / 2 - retrait;
    // The number of steps on a side is rounded, so the spacing bends to fit the side: 400 / 40
    // gives 10 and 180 / 40 gives 5. At least one step is kept, or a very short side would divide
    // by zero below. pas must not be zero.
    const int nH = std::max(1, static_cast<int>(std::lround(2 * w / pas))), nV = std::max(1, static_cast<int>(std::lround(2 * h / pas)));
    // The true spacings, 40 across and 36 down in the same example, which makes 30 lights in the
    // whole round.
    const float pasH = 2 * w / static_cast<float>(nH), pasV = 2 * h / static_cast<float>(nV);
    std::vector<platform::ui::Vec2> places;
    // A side starts on its corner and stops one step short of the next, which the following loop
    // lights. Here the top row ends at x 160 and the right side begins at 200. Using <= would put
    // two lights on a corner.
    for (int i = 0; i < nH; ++i) places.push_back({-w + static_cast<float>(i) * pasH, h});
    for (int i = 0; i < nV; ++i) places.push_back({w, h - static_cast<float>(i) * pasV});
    for (int i = 0; i < nH; ++i) places.push_back({w - static_cast<float>(i) * pasH, -h});
    for (int i = 0; i < nV; ++i) places.push_back({-w, -h + static_cast<float>(i) * pasV});
    return places;
}

// The "Loupiote" template must exist, as the result of instantiate is used at once; both callers
// check it first. The lights come back in the order of the places, clockwise from the top left,
// and are children of o.
std::vector<platform::Ref<LoupiouteAllumage>> lumieres(GameObject* o, const std::vector<platform::ui::Vec2>& places) {
    std::vector<platform::Ref<LoupiouteAllumage>> l;
    platform::Engine& e = o->engine();
    for (const auto& p : places) {
        GameObject* lumiere = e.templates().instantiate("Loupiote", o);
        platform::ui::RectTransform::of(*lumiere).setAnchoredPosition(p);
        l.push_back(lumiere->getComponent<LoupiouteAllumage>());
    }
    return l;
}

// The level-won frame's own lights.
void lumieresCadreGagne(GameObject* hud) {
    platform::Engine& e = hud->engine();
    // Searched from the engine's root, since the path starts at the canvas and not under the
    // portrait. hud serves to reach the engine and must not be null.
    GameObject* cadre = e.find("Canvas x2/Canvas Jeu Portrait/PlacementPlateauPortrait/Cadre2/CestGGTarget/Cadrecestgg");
    if (!cadre || !e.templates().has("Loupiote")) return;
    // sizeDelta is the frame's real size as long as its anchors coincide; on a stretched rectangle
    // it would be the difference from its parent, and the lights would miss the edge.
    cadre->addComponent<LoupiotesCadreCestGG>()->MyLoupiotes =
        lumieres(cadre, placesAutour(platform::ui::RectTransform::of(*cadre).sizeDelta(), 12, 44));
}

// The bonus panel's lights on its edge, swept from two sides; its rosette
// shows while the mode is triple.
void lumieresBonus(GameObject* portrait) {
    GameObject* panneau = chemin(portrait, "Always Show/Fond Mauve (2)");
    if (!panneau || !portrait->engine().templates().has("Loupiote")) return;
    // A layer as large as the panel, so places worked out from the panel's size fall on its rim.
    // It holds both the lights and the component that drives them.
    GameObject* rang = SceneBuilding::stretched(panneau, "Loupiotes");
    auto* h = rang->addComponent<AllumageDoubleHelice>();
    // Smaller than the frame's, inside the panel's rim.
    h->MesLoupioutes = lumieres(rang, placesAutour(platform::ui::RectTransform::of(*panneau).sizeDelta(), 9, 40));
    for (auto& l : h->MesLoupioutes) l->gameObject().transformOrNull()->setLocalScale({0.6f, 0.6f, 1});
    // Stored as found, so it stays null when the panel has no such rosette.
    h->RosaceBonusTriple = chemin(panneau, "Champignons (1)/Fond/rosace");
}

}  // namespace

// Needs both objects, and the scene's named children and the light template must be there
// beforehand, because they are looked up during this call. Nothing checks for widgets already
// built: a second call on the same screen would add a second set.
void Match3HudWidgets::Build(GameObject* hud, GameObject* portrait) {
    lumieresCadreGagne(hud);
    lumieresBonus(portrait);
    petitsWidgets(portrait);
    boutonSon(portrait);
    podium(hud, portrait);
    bullePiggy(portrait);
    panneauGems(portrait);
}
