#include "match3/view/Match3Scene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "app/AudioClip.h"
#include "match3/runtime/BoardFrame.h"
#include "match3/runtime/EffectTemplates.h"
#include "match3/view/Destruction.h"
#include "match3/view/FxExplosion.h"
#include "app/AudioSource.h"
#include "app/ScreenScenes.h"
#include "app/AnimeGainBonus.h"
#include "match3/rules/JellyGestion.h"
#include "match3/runtime/CreationTableau.h"
#include "match3/runtime/Shuffle.h"
#include "match3/rules/GestionRayonsVertHori.h"
#include "match3/view/AnimFXSuper.h"
#include "match3/view/IconeSelection.h"
#include "match3/view/Match3ColourBombView.h"
#include "match3/rules/EnvoiDeRayon.h"
#include "match3/view/Match3BoardClip.h"
#include "match3/view/Match3RayEffects.h"
#include "match3/view/fxImpactPow.h"
#include "match3/view/Match3BoardViews.h"
#include "match3/view/Match3JellyTileView.h"
#include "match3/view/Match3PortraitLayoutGroup.h"
#include "match3/view/Match3Hud.h"
#include "match3/view/Match3LevelMenu.h"
#include "match3/view/Match3HudLayout.h"
#include "match3/view/Match3SFX.h"
#include "match3/view/Match3View.h"
#include "match3/view/FXCestGG.h"
#include "match3/view/FXGainTirelire.h"
#include "match3/view/DefilementJelly.h"
#include "match3/view/FXTirelire.h"
#include "match3/view/FXparticleCupAndCoeur.h"
#include "match3/view/ScaleAuStart.h"
#include "match3/view/ScaleDownEverytime.h"
#include "match3/view/SetStartZnull.h"
#include "match3/view/GetCam.h"
#include "match3/view/LoupiotesBONUS.h"
#include "match3/view/FXLoupiotesWin.h"
#include "match3/view/FXViePerdue.h"
#include "match3/view/Bonus25Jauge.h"
#include "match3/view/BonusCompleteFX.h"
#include "match3/view/FXCoupeEtCoeur.h"
#include "match3/view/FXVieGagne.h"
#include "match3/view/SpawnCoeurX.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"
#include "ui/BoutonIcones.h"
#include "ui/Tourne.h"
#include "match3/view/TexteViesRestantes.h"
#include "match3/view/AppearThenDisapear.h"
#include "match3/view/GoToChampi.h"
#include "match3/view/LoupiouteAllumage.h"
#include "match3/view/Match3ViewElements.h"
#include "match3/view/Match3HudWidgets.h"
#include "match3/view/MenuDefilantVertical.h"
#include "match3/view/ChampiFX.h"
#include "match3/view/ClaquezIci.h"
#include "ui/InfobulleZone.h"
#include "match3/view/ClickOnMePlease.h"
#include "match3/view/GestionTuto.h"
#include "match3/view/FondVitre.h"
#include "match3/view/PetitsScores.h"
#include "match3/view/InfoBulleNBCasesRestantes.h"
#include "match3/view/JaugeBlancheBonus.h"
#include "match3/view/JaugeJellies.h"
#include "match3/view/MessageDansVitre.h"
#include "match3/view/TexteScalable.h"
#include "match3/view/UITexts.h"
#include "match3/runtime/ScaleAuStartNoRect.h"
#include "match3/view/ScaleUpThenDestroy.h"
#include "match3/view/DestructionEclair.h"
#include "net/ModelTexte.h"
#include "platform/Engine.h"
#include "platform/ArtSprites.h"
#include "platform/PlaceholderArt.h"
#include "platform/Templates.h"
#include "platform/WavFormat.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "ui/SceneBuilding.h"
#include "ui/Timer.h"
#include "ui/Tirelire.h"
#include "app/Boutons_Actions.h"

namespace {

using platform::GameObject;
using platform::ui::AnimationClip;
using platform::ui::Animator;
using platform::ui::Color;
using platform::ui::Image;
using platform::ui::ParticleSystem;
using platform::ui::RectTransform;
using platform::ui::Vec2;
using SceneBuilding::rect;
using SceneBuilding::rgb;
using SceneBuilding::stretched;

// Cell pitch of the board and the offsets of its layers from the frame's
// top-left corner, so that the board manager's anchored positions of floor
// tiles, pieces, blocks and jelly tiles all land on the same cell centres
// (cell [0, 0] centred 60 units inside the frame).
constexpr Vec2 kCentreCase00{60, -60};
constexpr Vec2 kOrigineSols{kCentreCase00.x - 10, kCentreCase00.y + 10};
constexpr Vec2 kOriginePieces{kCentreCase00.x - 257.3001f, kCentreCase00.y + 24.55008f};
constexpr Vec2 kOrigineJelly{kCentreCase00.x - 267, kCentreCase00.y + 35};
constexpr float kTaille = 100;

GameObject* child(GameObject* parent, const std::string& name) {
    GameObject* o = parent->findChild(name);
    return o ? o : rect(parent, name, {0, 0}, {0, 0});
}

// The object at a path under root, made (as an empty rect) with every missing step.
GameObject* at(GameObject* root, const std::string& path) {
    GameObject* o = root;
    std::size_t from = 0;
    while (from <= path.size()) {
        const std::size_t slash = path.find('/', from);
        const std::string step = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        o = child(o, step);
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    return o;
}

RectTransform& place(GameObject* o, Vec2 size, Vec2 pos) {
    auto& r = RectTransform::of(*o);
    r.setSizeDelta(size);
    r.setAnchoredPosition(pos);
    return r;
}

// A rect pinned to a point of its parent (0..1 each way).
RectTransform& pin(GameObject* o, Vec2 anchor, Vec2 size, Vec2 pos) {
    auto& r = place(o, size, pos);
    r.setAnchors(anchor, anchor);
    return r;
}

// A zero-size layer pinned to its parent's top-left corner at pos.
GameObject* layer(GameObject* parent, const std::string& name, Vec2 pos) {
    GameObject* o = child(parent, name);
    auto& r = RectTransform::of(*o);
    r.setAnchors({0, 1}, {0, 1});
    r.setPivot({0, 1});
    r.setSizeDelta({0, 0});
    r.setAnchoredPosition(pos);
    return o;
}

Image* image(GameObject* o, const std::string& sprite, Color c = Color::white()) {
    return SceneBuilding::addImage(o, sprite, c);
}

platform::ui::Button* button(GameObject* o, const std::string& sprite, Vec2 size, Vec2 pos) {
    place(o, size, pos);
    image(o, sprite);
    return o->getOrAddComponent<platform::ui::Button>();
}

// A HUD button in the game's skins: the skin (its colour, a thin border) in a
// child, the icon alone or left of its number, a click zone over it all. It is
// wired asleep, so it wakes with every part in place.
BoutonBase* skinned(GameObject* o, Vec2 size, Vec2 pos, int colour, int icone, bool avecNombre = false) {
    place(o, size, pos);
    SceneBuilding::ButtonStyle style;
    style.colour = colour;
    style.icon = icone;
    style.iconSide = 40;
    style.fontSize = 26;
    style.fontMin = 14;
    style.material = "";
    style.labelPadding = {0, 0};
    style.shadow = false;
    style.thinBorder = true;
    style.iconOnly = !avecNombre;
    style.iconMaxSize = static_cast<int>(avecNombre ? 40 : std::min(size.x, size.y) * 0.62f);
    style.iconMarginRight = 4;
    style.iconName = "Icone";
    style.textName = "Texte";
    return SceneBuilding::skinnedButton(o, size, style);
}

platform::ui::RichTextLabel* label(GameObject* o, Vec2 size, Vec2 pos, float fontSize) {
    place(o, size, pos);
    auto* l = o->getOrAddComponent<platform::ui::RichTextLabel>();
    l->setFontSize(fontSize);
    l->setColor(Color::white());
    l->setAlignment(platform::TextAlign::Center);
    l->setVerticalAlignment(platform::TextVerticalAlign::Middle);
    return l;
}

// A particle system that waits for its effect to play it.
ParticleSystem* particles(GameObject* o, const std::string& sprite = "fx/spark", Color c = Color::white()) {
    auto* p = o->getOrAddComponent<ParticleSystem>();
    p->sprite = platform::ArtSprites::get(sprite);
    p->main.duration = 0.6f;
    p->main.startLifetime = {0.5f, 0.9f};
    p->main.startSpeed = {80, 200};
    p->main.startSize = {10, 24};
    p->main.startColorA = c;
    p->main.startColorB = c;
    p->emission.rateOverTime = 0;
    p->emission.bursts.push_back({0, 16});
    p->shape.shape = ParticleSystem::Shape::Circle;
    p->shape.radius = 10;
    return p;
}

// --- templates

const std::vector<std::string>& pieceNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (int t = 1; t <= 4; ++t) n.push_back("Item_1_" + std::to_string(t));
        for (int c = 2; c <= 6; ++c)
            for (int t = 1; t <= 3; ++t) n.push_back("Item_" + std::to_string(c) + "_" + std::to_string(t));
        n.push_back("Item_X_4");
        n.push_back("Glace");
        n.push_back("Prison");
        n.push_back("Block");
        return n;
    }();
    return names;
}

int spriteOfPiece(const std::string& name) {
    if (name == "Item_X_4") return 19;
    const int c = name[5] - '0', t = name[7] - '0';
    return c == 1 ? t - 1 : t + 3 * (c - 1);
}

// A board copy: a cell-sized rect with an image, its pivot moved so that the
// image's centre lands on the cell when placed at its owner's anchored position.
GameObject& boardCopy(GameObject& root, const std::string& sprite, Vec2 centreOffset) {
    auto& r = RectTransform::of(root);
    r.setSizeDelta({kTaille, kTaille});
    r.setPivot({0.5f - centreOffset.x / kTaille, 0.5f - centreOffset.y / kTaille});
    image(&root, sprite);
    return root;
}

void pieceTemplate(GameObject& root, int sprite) {
    boardCopy(root, platform::ArtCatalog::boardPieceSprite(sprite), {0, 0});
    auto* glow = image(rect(&root, "Glow", {112, 112}, {0, 0}), "fx/glow", rgb(255, 250, 190, 0.8f));
    glow->gameObject().SetActive(false);
}

void jellyTemplate(GameObject& root) {
    boardCopy(root, platform::ArtCatalog::boardJellySprite(true, 0), {0, 0});
    using C = JellyTileView::Corner;
    struct Coin {
        C corner;
        Vec2 pos;
    };
    // Each fillet sits in its corner of the tile, rounding the region next to it.
    for (const Coin& k : {Coin{C::HD, {42, 42}}, Coin{C::HG, {-42, 42}}, Coin{C::BD, {42, -42}}, Coin{C::BG, {-42, -42}}})
        for (bool green : {false, true}) {
            const std::string name = Match3JellyTileView::CornerName(k.corner, green);
            GameObject* o = rect(&root, name, {16, 16}, k.pos);
            image(o, std::string("m3/jelly/") + (green ? "green" : "pink") + "/corner/" + name.substr(6, 2));
            o->SetActive(false);
        }
}

void effectTemplate(GameObject& root, const std::string& sprite, Color c) {
    place(&root, {kTaille, kTaille}, {0, 0});
    particles(&root, sprite, c)->main.playOnAwake = true;
}

// A piece's explosion or a jelly's splash: its picture at its final scale,
// gone once its burst is over.
void explosionTemplate(GameObject& root, const std::string& sprite, Color c, float echelle) {
    effectTemplate(root, sprite, c);
    root.addComponent<FxExplosion>()->valuefinale = echelle;
    root.addComponent<Destruction>()->LaunchTime = 1;
}

struct EffectTemplate {
    const char* name;
    const char* sprite;
    Color colour;
};

const std::vector<EffectTemplate>& effectTemplates() {
    static const std::vector<EffectTemplate> list = [] {
        const Color jaune = rgb(255, 220, 90), rose = rgb(245, 120, 190);
        std::vector<EffectTemplate> l{
            {"PetitScore_1", "fx/star", jaune},
            {"PetitScore_2", "fx/star", jaune},              {"PetitScore_3", "fx/star", jaune},
            {"PieceChampiFX", "fx/glow", rgb(230, 60, 60)},  {"ChampiDistrib", "fx/star", jaune},
            {"FXMeageCadeau", "fx/glow", jaune},
            {"FXMegaChampi", "fx/glow", rgb(230, 60, 60)},   {"FXMeageCadeauPetit", "fx/glow", jaune},
            {"FXMegaChampiPetit", "fx/glow", rgb(230, 60, 60)}, {"MyFxSuperGO", "fx/glow", Color::white()},
            {"fxImpactPow", "fx/star", jaune},               {"MyFxSuper", "fx/glow", Color::white()},
            {"C7", "fx/star", jaune},
            {"PieceChangeParticles", "fx/spark", Color::white()}, {"InstanciationPrefab", "fx/star", jaune},
            {"FXNbCoups", "fx/star", jaune},                 {"FXNbCases", "fx/star", rose},
            {"MyFxCups", "fx/star", jaune},                  {"MyFxCoeur", "fx/star", rose},
            {"fxTirelire", "fx/star", rose},
            {"FXbonusCompleted", "fx/star", jaune},          {"FXBonus25", "fx/star", jaune},
            {"FXCestgg", "fx/star", jaune},                  {"MaLoupiote", "fx/glow", jaune},
            {"Loupiotes", "fx/glow", jaune},                 {"CoeurPerdu", "fx/bubble", rose},
            {"MessageNBViesRestantes", "fx/star", rose},     {"CoeurGagne", "fx/star", rose},
            {"GainVieX", "fx/star", rose}};
        return l;
    }();
    return list;
}

// The ice breaking on its piece: a flash that grows and fades, then goes,
// over a burst of shards.
void iceBreakTemplate(GameObject& root) {
    place(&root, {kTaille, kTaille}, {0, 0});
    image(&root, "fx/spark", rgb(200, 240, 255))->setRaycastTarget(false);
    auto* s = root.addComponent<ScaleUpThenDestroy>();
    s->MaxValue = 1.65f;
    s->SpeedDecrementationAlpha = 0.3f;
    GameObject* eclats = child(&root, "Eclats");
    place(eclats, {kTaille, kTaille}, {0, 0});
    auto* p = particles(eclats, "fx/spark", rgb(220, 250, 255));
    p->setRaycastTarget(false);
    p->main.playOnAwake = true;
}

// A colour bomb's lightning on its target: a flash over sparks; its flash
// sweeps away before the lightning goes.
void lightningTemplate(GameObject& root, Color c) {
    place(&root, {kTaille, kTaille}, {0, 0});
    Image* flash = image(&root, "fx/spark", c);
    flash->setRaycastTarget(false);
    flash->setType(Image::Type::Filled);
    flash->setFillMethod(Image::FillMethod::Radial360);
    flash->setFillAmount(1);
    GameObject* sparks = child(&root, "Etincelles");
    place(sparks, {kTaille, kTaille}, {0, 0});
    auto* p = particles(sparks, "fx/spark", c);
    p->setRaycastTarget(false);
    p->main.playOnAwake = true;
    root.addComponent<DestructionEclair>()->LaunchTime = 1.2f;
}

// A line ray's beam: a bright core in a glow, its pivot on its start so that
// it grows from its cell, its tip "PointImpact" at the far end.
void beamTemplate(GameObject& root) {
    auto& r = place(&root, {500, 72}, {0, 0});
    r.setPivot({0, 0.5f});
    image(&root, "fx/glow", Color::white())->setRaycastTarget(false);
    GameObject* core = rect(&root, "Coeur", {500, 22}, {0, 0});
    auto& cr = RectTransform::of(*core);
    cr.setAnchors({0, 0}, {1, 1});
    cr.setOffsetMin({0, 25});
    cr.setOffsetMax({0, -25});
    image(core, "ui/white", rgb(255, 255, 255, 0.9f))->setRaycastTarget(false);
    GameObject* tip = rect(&root, "PointImpact", {0, 0}, {0, 0});
    RectTransform::of(*tip).setAnchors({1, 0.5f}, {1, 0.5f});
    auto* fx = root.addComponent<AnimFXSuper>();
    fx->PointImpact = tip;
    // A free beam flashes across about six cells and is gone before the
    // refilled pieces land; a blocked one still stops at its block.
    fx->Tempsdevie = 0.6f;
}

// The burst where a ray meets a block, with its word over it.
void impactTemplate(GameObject& root) {
    place(&root, {0, 0}, {0, 0});
    GameObject* pow = rect(&root, "Pow", {90, 90}, {0, 0});
    image(pow, "fx/star")->setRaycastTarget(false);
    GameObject* txt = rect(&root, "PowTxt", {70, 36}, {0, 6});
    image(txt, "fx/spark", rgb(255, 255, 255))->setRaycastTarget(false);
    auto* fx = root.addComponent<fxImpactPow>();
    fx->Pow = &RectTransform::of(*pow);
    fx->PowTxt = &RectTransform::of(*txt);
    for (int k = 0; k < 6; ++k) fx->CouleurPow.push_back(Match3RayEffects::BeamColour(k));
}

// The sparks shot along a ray: a narrow fast spray, aimed by the ray.
void raySparksTemplate(GameObject& root) {
    place(&root, {kTaille, kTaille}, {0, 0});
    auto* p = particles(&root, "fx/spark");
    p->setRaycastTarget(false);
    p->main.duration = 0.3f;
    p->main.startLifetime = {0.35f, 0.7f};
    p->main.startSpeed = {500, 1100};
    p->main.startSize = {14, 30};
    p->emission.bursts.clear();
    p->emission.bursts.push_back({0, 10});
    p->emission.rateOverTime = 90;
    p->shape.shape = ParticleSystem::Shape::Cone;
    p->shape.radius = 14;
    p->shape.angle = 6;
}

// The colour bomb's effect: a glow where it went off, its emitter drawn by
// sparks where each ray lands and a burst on each target.
// A Mega's emitter: a glow whose rays strike with lightning of its kind
// (blue for the gift, red for the mushroom).
void megaTemplate(GameObject& root, Color lueur, const char* eclair) {
    place(&root, {kTaille, kTaille}, {0, 0});
    auto* glow = particles(&root, "fx/glow", lueur);
    glow->main.loop = true;
    glow->main.playOnAwake = true;
    glow->emission.rateOverTime = 30;
    root.addComponent<EnvoiDeRayon>()->view = std::make_shared<Match3ColourBombView>(
        root, eclair, std::string(EffectTemplates::Explosions.back()));
}

// Two colour bombs together: a shower of stars over the whole board from the
// tapped piece.
void doubleBombTemplate(GameObject& root) {
    place(&root, {kTaille, kTaille}, {0, 0});
    auto* p = particles(&root, "fx/star", rgb(255, 220, 90));
    p->setRaycastTarget(false);
    p->main.playOnAwake = true;
    p->main.duration = 0.8f;
    p->main.startLifetime = {0.8f, 1.4f};
    p->main.startSpeed = {300, 900};
    p->main.startSize = {24, 56};
    p->emission.bursts.clear();
    p->emission.bursts.push_back({0, 60});
    p->emission.rateOverTime = 80;
    root.addComponent<Destruction>()->LaunchTime = 2;
}

// --- the piggy-bank reward's coin

// The coin: the pig, the rosette with the objective-reached texts, and the amount.
void piggyTemplates(platform::Templates& t) {
    t.registerTemplate("stfxTirelire", [](GameObject& r) {
        place(&r, {240, 240}, {0, 0});
        GameObject* s23 = child(&r, "Step2and3");
        place(s23, {240, 240}, {0, 0});
        image(child(s23, "Rosace"), "fx/glow", rgb(255, 215, 120, 0.9f))->setRaycastTarget(false);
        place(child(s23, "Rosace"), {420, 420}, {0, 0});
        auto* titre = label(child(s23, "ObjectifAtteint"), {560, 80}, {0, 250}, 56);
        titre->setMaterial("BubCyrilic_OutlineShadow");
        titre->setFontSizeRange(28, 56);
        auto* gagne = label(child(s23, "VousGGdeLargent"), {560, 64}, {0, 180}, 42);
        gagne->setMaterial("BubCyrilic_OutlineShadow");
        gagne->setFontSizeRange(22, 42);
        GameObject* cochon = child(&r, "Cochon");
        place(cochon, {200, 200}, {0, 10});
        image(cochon, platform::ArtCatalog::iconSprite(BoutonIcones::TIRELIRE))->setRaycastTarget(false);
        auto* montant = label(child(&r, "Cagnotte"), {300, 70}, {0, -120}, 46);
        montant->setMaterial("BubCyrilic_OutlineShadow");
        montant->setFontSizeRange(24, 46);
        montant->setColor(rgb(255, 230, 90));
        for (auto* l : {titre, gagne, montant}) {
            l->setRaycastTarget(false);
            l->setWordWrap(false);  // one line each: a long text shrinks instead
            l->setAutoSize(true);
        }
        auto* fx = r.addComponent<FXGainTirelire>();
        fx->ObjectifAtteint = titre;
        fx->VousGGdeLargent = gagne;
        fx->Cagnotte = montant;
        fx->Step2and3 = s23;
        fx->Cochon = &RectTransform::of(*cochon);
    });
    // On a won level: the piggy picture, its glow and its trail, flown to the HUD piggy bank.
    t.registerTemplate("stfxTirelireVictoire", [](GameObject& r) {
        place(&r, {0, 0}, {0, 0});
        r.addComponent<platform::ui::CanvasGroup>();
        GameObject* glow = rect(&r, "MyBroGlow", {220, 220}, {0, 0});
        image(glow, "fx/glow", rgb(255, 190, 220, 0.85f))->setRaycastTarget(false);
        GameObject* bro = rect(&r, "BroParticle", {10, 10}, {0, 0});
        auto* trail = particles(bro, "fx/spark", rgb(245, 150, 200));
        trail->main.playOnAwake = true;
        trail->main.loop = true;
        trail->emission.rateOverTime = 40;
        bro->SetActive(false);
        GameObject* pic = rect(&r, "Cochon", {90, 90}, {0, 0});
        image(pic, platform::ArtCatalog::iconSprite(BoutonIcones::TIRELIRE))->setRaycastTarget(false);
        auto* fx = pic->addComponent<FXTirelire>();
        fx->Daddy = &r;
        fx->BroParticle = bro;
        fx->MyBroGlow = glow;
    });
}

// --- the win and life effects: the bonus gauge, the full gauge, cups and
// hearts, a life bought and lives received.

platform::ui::RichTextLabel* fxLabel(GameObject* o, Vec2 size, Vec2 pos, float taille) {
    auto* l = label(o, size, pos, taille);
    l->setMaterial("BubCyrilic_OutlineShadow");
    l->setFontSizeRange(taille * 0.5f, taille);
    l->setRaycastTarget(false);
    return l;
}

void bonus25Template(GameObject& r) {
    place(&r, {300, 200}, {0, 0});
    r.addComponent<platform::ui::CanvasGroup>();
    GameObject* copie = rect(&r, "Jauge FX", {260, 60}, {0, -40});
    image(rect(copie, "rosace", {240, 240}, {0, 0}), "fx/glow", rgb(255, 220, 120, 0.7f))->setRaycastTarget(false);
    image(rect(copie, "Fond", {260, 60}, {0, 0}), "ui/white", rgb(40, 30, 90))->setRaycastTarget(false);
    auto* fill = image(rect(copie, "Jauge Jelly", {250, 50}, {0, 0}), "ui/white", rgb(60, 110, 190));
    fill->setRaycastTarget(false);
    fill->setType(Image::Type::Filled);
    fill->setFillMethod(Image::FillMethod::Horizontal);
    fxLabel(rect(&r, "Bonus25%", {300, 110}, {0, 50}), {300, 110}, {0, 50}, 52);
    r.addComponent<Bonus25Jauge>();
}

// One chase light, dark until lit; its halo shows while it is.
LoupiouteAllumage* loupiote(GameObject& r) {
    place(&r, {22, 22}, {0, 0});
    // Made under frames that may sit off the canvas plane: the light stays on it.
    r.addComponent<SetStartZnull>();
    image(&r, "ui/disc", rgb(255, 214, 90))->setRaycastTarget(false);
    auto* halo = image(rect(&r, "Light", {56, 56}, {0, 0}), "fx/glow", rgb(255, 236, 150));
    halo->setRaycastTarget(false);
    halo->setAlpha(0);
    auto* l = r.addComponent<LoupiouteAllumage>();
    l->Light = halo;
    l->LoupioteEteinte = platform::ArtSprites::get("ui/disc");
    l->LoupioteAllumee = platform::ArtSprites::get("fx/star");
    return l;
}

void bonusCompleteTemplate(GameObject& r) {
    place(&r, {260, 260}, {0, 0});
    r.addComponent<platform::ui::CanvasGroup>();
    GameObject* rosace = rect(&r, "Rosace", {200, 200}, {0, 0});
    image(rosace, "fx/glow", rgb(255, 220, 120, 0.8f))->setRaycastTarget(false);
    rosace->addComponent<Tourne>()->vitesse = 0;
    GameObject* bro = rect(&r, "BroParticle", {10, 10}, {0, 0});
    particles(bro, "fx/star", rgb(255, 230, 140))->main.playOnAwake = true;
    bro->SetActive(false);
    GameObject* tournant = rect(&r, "BonusTournant", {220, 90}, {0, 0});
    image(tournant, "ui/white", rgb(200, 60, 140))->setRaycastTarget(false);
    auto* bonus = fxLabel(rect(tournant, "Bonustxt", {200, 80}, {0, 0}), {200, 80}, {0, 0}, 50);
    bonus->setText("BONUS");
    GameObject* champi = rect(&r, "ChampiBonus", {200, 120}, {0, 0});
    GameObject* i1 = rect(champi, "Champi", {70, 70}, {-60, 20});
    image(i1, platform::ArtCatalog::boardPieceSprite(0))->setRaycastTarget(false);
    GameObject* i2 = rect(champi, "Champi (1)", {70, 70}, {60, 20});
    image(i2, platform::ArtCatalog::boardPieceSprite(0))->setRaycastTarget(false);
    auto* nom = fxLabel(rect(champi, "ChampiBonustxt", {200, 60}, {0, -35}), {200, 60}, {0, -35}, 40);
    auto* fx = r.addComponent<BonusCompleteFX>();
    fx->Rosace = &RectTransform::of(*rosace);
    fx->BroParticle = bro;
    fx->ChampiBonus = champi;
    fx->BonusTournant = tournant;
    fx->ChampiImage = &RectTransform::of(*i1);
    fx->ChampiImage2Leretour = &RectTransform::of(*i2);
    fx->ChampiBonustxt = nom;
    fx->Bonustxt = bonus;
    fx->ValueStrength = {0, 0, 25};
    // A ring of lights round the badge, swept from two sides.
    auto* anneau = r.addComponent<LoupiotesBONUS>();
    constexpr int kLumieres = 14;
    for (int i = 0; i < kLumieres; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kLumieres;
        GameObject* o = rect(&r, "Loupiote" + std::to_string(i), {22, 22}, {0, 0});
        anneau->MesLoupioutes.push_back(loupiote(*o));
        RectTransform::of(*o).setAnchoredPosition({-118 * std::sin(a), 118 * std::cos(a)});
    }
}

// Cups and hearts share their effect; the pictures tell them apart.
void coupeEtCoeurTemplate(GameObject& r, int icone, Color teinte) {
    place(&r, {0, 0}, {0, 0});
    GameObject* glow = rect(&r, "MyBroGlow", {220, 220}, {0, 0});
    image(glow, "fx/glow", rgb(255, 230, 150, 0.85f))->setRaycastTarget(false);
    GameObject* pglow = rect(&r, "ParticleGlow", {10, 10}, {0, 0});
    auto* pg = particles(pglow, "fx/glow", teinte);
    pg->main.playOnAwake = true;
    GameObject* bro = rect(&r, "BroParticle", {10, 10}, {0, 0});
    auto* trail = particles(bro, "fx/spark", teinte);
    trail->main.playOnAwake = true;
    trail->main.loop = true;
    trail->emission.rateOverTime = 40;
    bro->SetActive(false);
    GameObject* pic = rect(&r, "Coupe", {90, 90}, {0, 0});
    image(pic, platform::ArtCatalog::iconSprite(icone))->setRaycastTarget(false);
    auto* txt = fxLabel(rect(pic, "Texte", {120, 50}, {0, -50}), {120, 50}, {0, -50}, 34);
    auto* fx = pic->addComponent<FXCoupeEtCoeur>();
    fx->Daddy = &r;
    fx->BroParticle = bro;
    fx->MyBroGlow = glow;
    fx->ParticleGlow = pglow;
    fx->TextChild = txt;
    fx->CoupeFire = platform::ArtSprites::get(platform::ArtCatalog::iconSprite(icone));
    fx->ValueStrength = {0, 0, 20};
}

void coeurGagneTemplate(GameObject& r) {
    place(&r, {120, 120}, {0, 0});
    r.addComponent<platform::ui::CanvasGroup>();
    GameObject* rosace = rect(&r, "Rosace", {200, 200}, {0, 0});
    image(rosace, "fx/glow", rgb(255, 180, 210, 0.8f))->setRaycastTarget(false);
    image(&r, platform::ArtCatalog::iconSprite(BoutonIcones::VIE))->setRaycastTarget(false);
    GameObject* parts = rect(&r, "Particules", {10, 10}, {0, 0});
    auto* p = particles(parts, "fx/spark", rgb(245, 120, 190));
    p->main.playOnAwake = true;
    parts->SetActive(false);
    auto* fx = r.addComponent<FXVieGagne>();
    fx->Rosace = &RectTransform::of(*rosace);
    fx->ChildParticules = parts;
    fx->SpriteMagik = platform::ArtSprites::get("fx/star");
    fx->ValueStrength = {0, 0, 20};
}

void gainVieXTemplate(GameObject& r) {
    place(&r, {0, 0}, {0, 0});
    GameObject* voile = rect(&r, "overlay", {10, 10}, {0, 0});
    image(voile, "ui/white", rgb(0, 0, 0))->setRaycastTarget(false);
    GameObject* rosace = rect(&r, "CoeursRosace", {180, 180}, {0, 0});
    image(rosace, "fx/glow", rgb(255, 180, 210, 0.8f))->setRaycastTarget(false);
    GameObject* coeurs = rect(&r, "Coeurs", {140, 140}, {0, 0});
    coeurs->addComponent<platform::ui::CanvasGroup>();
    image(coeurs, platform::ArtCatalog::iconSprite(BoutonIcones::VIE))->setRaycastTarget(false);
    GameObject* texte = rect(&r, "TexteCoeurs", {140, 70}, {0, -90});
    fxLabel(texte, {140, 70}, {0, -90}, 50);
    auto* fx = r.addComponent<SpawnCoeurX>();
    fx->Coeurs = coeurs;
    fx->TexteCoeurs = texte;
    fx->CoeursRosace = rosace;
    fx->overlay = voile;
}

void registerWinEffectTemplates(platform::Templates& t) {
    t.registerTemplate("stFXBonus25", bonus25Template);
    t.registerTemplate("stFXBonusCompleted", bonusCompleteTemplate);
    t.registerTemplate("stfxcups", [](GameObject& r) { coupeEtCoeurTemplate(r, BoutonIcones::COUPE, rgb(255, 220, 90)); });
    t.registerTemplate("stfxcoeur", [](GameObject& r) { coupeEtCoeurTemplate(r, BoutonIcones::VIE, rgb(245, 120, 190)); });
    t.registerTemplate("stCoeurGagne", coeurGagneTemplate);
    t.registerTemplate("stGainVieX", gainVieXTemplate);
}

void registerTemplates(platform::Templates& t) {
    piggyTemplates(t);
    const auto& pieces = pieceNames();
    for (std::size_t i = 0; i < BoardViews::SlotGlace; ++i) {
        const int sprite = spriteOfPiece(pieces[i]);
        t.registerTemplate(pieces[i], [sprite](GameObject& r) { pieceTemplate(r, sprite); });
    }
    // Overlays are children of their piece, placed (10, -10) from its centre.
    t.registerTemplate("Glace", [](GameObject& r) { boardCopy(r, "m3/ice", {-10, 10}); });
    t.registerTemplate("Prison", [](GameObject& r) { boardCopy(r, "m3/prison", {-10, 10}); });
    // The block sits at its own offset from where a piece of its cell would.
    t.registerTemplate("Block", [](GameObject& r) {
        boardCopy(r, platform::ArtCatalog::boardPieceSprite(20), {-11.2f, 10.45f});
    });
    t.registerTemplate("CaseClaire", [](GameObject& r) { boardCopy(r, "m3/floor/light", {0, 0}); });
    t.registerTemplate("CaseSombre", [](GameObject& r) { boardCopy(r, "m3/floor/dark", {0, 0}); });
    t.registerTemplate("Glowgo", [](GameObject& r) { boardCopy(r, "fx/glow", {0, 0}); });
    t.registerTemplate("JellyTile", jellyTemplate);
    for (const auto& e : effectTemplates()) {
        const std::string sprite = e.sprite;
        const Color c = e.colour;
        t.registerTemplate(e.name, [sprite, c](GameObject& r) { effectTemplate(r, sprite, c); });
    }
    // A landing's star burst: it bursts, then draws in on itself.
    t.registerTemplate("Star", [](GameObject& r) {
        effectTemplate(r, "fx/star", rgb(255, 220, 90));
        r.addComponent<ScaleDownEverytime>();
    });
    t.registerTemplate("FxGlaceBreak", iceBreakTemplate);
    t.registerTemplate("EclairRouge", [](GameObject& r) { lightningTemplate(r, rgb(240, 70, 60)); });
    t.registerTemplate("EclairBleu", [](GameObject& r) { lightningTemplate(r, rgb(80, 150, 250)); });
    t.registerTemplate("MyFxSuperGO", beamTemplate);
    t.registerTemplate("fxImpactPow", impactTemplate);
    t.registerTemplate("MyFxSuper", raySparksTemplate);
    // A piece's explosion by colour, and the jelly splashes at twice their size.
    static const Color couleurs[] = {rgb(230, 60, 60),   rgb(60, 130, 240),  rgb(250, 210, 40), rgb(80, 200, 80),
                                     rgb(245, 110, 180), rgb(250, 140, 30), Color::white()};
    static_assert(std::size(couleurs) == EffectTemplates::Explosions.size());
    for (std::size_t k = 0; k < EffectTemplates::Explosions.size(); ++k) {
        const Color c = couleurs[k];
        t.registerTemplate(std::string(EffectTemplates::Explosions[k]),
                           [c](GameObject& r) { explosionTemplate(r, "fx/spark", c, 0.6f); });
    }
    t.registerTemplate(std::string(EffectTemplates::SplashRose),
                       [](GameObject& r) { explosionTemplate(r, "fx/bubble", rgb(245, 120, 190), 2); });
    t.registerTemplate(std::string(EffectTemplates::SplashVert),
                       [](GameObject& r) { explosionTemplate(r, "fx/bubble", rgb(120, 220, 90), 2); });
    t.registerTemplate(std::string(EffectTemplates::MegaCadeau),
                       [](GameObject& r) { megaTemplate(r, rgb(255, 220, 90), "EclairBleu"); });
    t.registerTemplate(std::string(EffectTemplates::MegaChampi),
                       [](GameObject& r) { megaTemplate(r, rgb(230, 60, 60), "EclairRouge"); });
    t.registerTemplate(std::string(EffectTemplates::BurstMegaCadeaux), doubleBombTemplate);
    t.registerTemplate(std::string(EffectTemplates::BurstMegaChampis), [](GameObject& r) {
        effectTemplate(r, "fx/star", rgb(255, 220, 90));
        r.addComponent<Destruction>()->LaunchTime = 2;
    });
    // The score pops over a harvested mushroom, by bonus multiplier.
    for (int k = 0; k < 3; ++k)
        t.registerTemplate(std::string(EffectTemplates::ScoresChampi[static_cast<std::size_t>(k)]), [k](GameObject& r) {
            auto* l = label(&r, {90, 50}, {0, 0}, 34);
            l->setMaterial("BubCyrilic_OutlineShadow");
            l->setColor(rgb(255, 220, 90));
            l->setRaycastTarget(false);
            l->setText("+" + std::to_string(k + 1));
            r.addComponent<PetitsScores>();
        });
    // The mushroom the distributor drops onto a piece at the end of a round.
    t.registerTemplate("stChampiDistrib", [](GameObject& r) {
        boardCopy(r, platform::ArtCatalog::boardPieceSprite(0), {0, 0});
        RectTransform::of(r).setAnchorMin({0, 1});
        RectTransform::of(r).setAnchorMax({0, 1});
        RectTransform::of(r).setPivot({0, 1});  // it lands on the piece's corner
    });
    // One chase light, dark until lit; its halo shows while it is.
    t.registerTemplate("Loupiote", [](GameObject& r) { loupiote(r); });
    // The won level's lights round the board frame.
    t.registerTemplate("stMaLoupiote", [](GameObject& r) {
        place(&r, {0, 0}, {0, 0});
        r.addComponent<platform::ui::CanvasGroup>();
        r.addComponent<FXLoupiotesWin>();
    });
    // The level-won text with its glows, and the stars of its landing.
    t.registerTemplate("stFXCestgg", [](GameObject& r) {
        place(&r, {0, 0}, {0, 0});
        GameObject* glow = rect(&r, "Glow", {520, 200}, {0, 0});
        image(glow, "fx/glow", rgb(255, 220, 120, 0.85f))->setRaycastTarget(false);
        GameObject* parts = rect(&r, "GlowParticule", {10, 10}, {0, 0});
        auto* p = particles(parts, "fx/spark", rgb(255, 230, 140));
        p->main.playOnAwake = true;
        // Shown at twice its size at first: its box keeps it inside a portrait screen.
        GameObject* texte = rect(&r, "Texte", {340, 150}, {0, 0});
        auto* l = texte->addComponent<platform::ui::RichTextLabel>();
        l->setFontSize(70);
        l->setAutoSize(true);
        l->setFontSizeRange(24, 70);
        l->setColor(Color::white());
        l->setAlignment(platform::TextAlign::Center);
        l->setVerticalAlignment(platform::TextVerticalAlign::Middle);
        l->setMaterial("BubCyrilic_OutlineShadow");
        auto* fx = texte->addComponent<FXCestGG>();
        fx->Daddy = &r;
        fx->MyBroGlow = glow;
        fx->GlowParticule = parts;
    });
    t.registerTemplate("fxEtoilesCestGG", [](GameObject& r) {
        effectTemplate(r, "fx/star", rgb(255, 240, 160));
    });
    // A life lost: the heart, then the lives-left message that validates the loss.
    t.registerTemplate("stCoeurPerdu", [](GameObject& r) {
        place(&r, {220, 220}, {0, 0});
        r.addComponent<platform::ui::CanvasGroup>();
        image(&r, platform::ArtCatalog::iconSprite(23))->setRaycastTarget(false);
        r.addComponent<FXViePerdue>();
    });
    t.registerTemplate("stMessageViesRestantes", [](GameObject& r) {
        place(&r, {520, 120}, {0, 0});
        r.addComponent<platform::ui::CanvasGroup>();
        auto* l = label(&r, {520, 120}, {0, 0}, 54);
        l->setMaterial("BubCyrilic_OutlineShadow");
        l->setFontSizeRange(28, 54);
        l->setRaycastTarget(false);
        r.addComponent<TexteViesRestantes>();
        r.addComponent<AppearThenDisapear>();
    });
    // The harvested mushroom's flight to the HUD's counter.
    t.registerTemplate(std::string(EffectTemplates::PieceChampi), [](GameObject& r) {
        effectTemplate(r, "fx/glow", rgb(230, 60, 60));
        r.addComponent<GoToChampi>();
    });
    registerWinEffectTemplates(t);
}

// --- sounds

double toneLength(int id) {
    if (id >= SonsMatch3::level1 && id < SonsMatch3::level1 + 14) return 1.2;
    if (id == SonsMatch3::TransitionMonde || id == SonsMatch3::TransitionNegative) return 0.8;
    return 0.25;
}

void addSounds(GameObject* root, Match3SFX& sfx) {
    for (int id = 1; id < SonsMatch3Table::Count; ++id) {
        // A rising scale, one tone per id, so each sound is told apart by ear.
        const double hz = 262.0 * std::pow(2.0, (id % 24) / 12.0);
        sfx.clips[static_cast<std::size_t>(id)] = AudioClip::FromBytes(
            platform::makeToneWav(hz, toneLength(id), 8000), std::string(SonsMatch3Table::Name(id)));
        if (!sfx.clips[static_cast<std::size_t>(id)])
            throw std::runtime_error("match-3 scene: no clip for sound " + std::string(SonsMatch3Table::Name(id)));
        // Decoded now: the mixer would do it at the first play, in the frame
        // of a blast that plays several sounds at once.
        sfx.clips[static_cast<std::size_t>(id)]->prepare();
    }
    for (int i = 1; i <= 3; ++i) {
        GameObject* s = GameObject::Create("SFX " + std::to_string(i), root);
        s->setTag(Match3SFX::SourceTag);
        s->addComponent<AudioSource>();
    }
}

// --- the board canvas

struct Board {
    GameObject* canvas = nullptr;
    RectTransform* jeu = nullptr;
    RectTransform* parent = nullptr;
    RectTransform* placement = nullptr;
    RectTransform* cadre = nullptr;
    platform::ui::CanvasScaler* scaler = nullptr;
    std::shared_ptr<Match3BoardViews> views;
};

Board buildBoard() {
    Board b;
    b.canvas = GameObject::Create("Canvas x2");
    auto* canvas = b.canvas->addComponent<platform::ui::Canvas>();
    canvas->setSortingOrder(1);
    // The board's canvas is drawn for the scene's main camera.
    b.canvas->addComponent<GetCam>();
    b.scaler = b.canvas->addComponent<platform::ui::CanvasScaler>();
    b.scaler->setReferenceResolution({768, 1024});
    b.scaler->setMatchWidthOrHeight(0.5f);
    b.canvas->addComponent<platform::ui::CanvasGroup>();
    auto* show = b.canvas->addComponent<ScaleAuStartNoRect>();
    show->HaveAtransform = false;  // its hide also clears the level-won frame
    show->HaveToWaitForACallToShow = true;

    GameObject* fond = stretched(b.canvas, "FondPortrait");
    image(fond, "m3/background");

    GameObject* jeu = stretched(b.canvas, "Canvas Jeu Portrait");
    show->Cible = &RectTransform::of(*jeu);
    b.jeu = &RectTransform::of(*jeu);
    b.jeu->setOffsetMin({12, 0});
    b.jeu->setOffsetMax({-12, 0});
    // The room the board is fitted into: under the HUD, above the bottom edge.
    GameObject* parent = stretched(jeu, "CanvasParent");
    b.parent = &RectTransform::of(*parent);
    // Room under the board for the harvest panel.
    b.parent->setOffsetMin({0, 136});
    b.parent->setOffsetMax({0, -250});

    GameObject* placement = layer(jeu, "PlacementPlateauPortrait", {0, 0});
    b.placement = &RectTransform::of(*placement);
    GameObject* plateau = layer(placement, "Plateau", kOrigineSols);
    GameObject* cadre = layer(placement, "Cadre", {0, 0});
    b.cadre = &RectTransform::of(*cadre);
    b.cadre->setSizeDelta({8 * kTaille + 20, 8 * kTaille + 20});
    auto* frame = image(cadre, "m3/frame");
    frame->setFillCenter(false);
    frame->setPixelsPerUnitMultiplier(2);
    GameObject* jelly = layer(cadre, "Jelly", kOrigineJelly);
    GameObject* cadrePieces = layer(cadre, "Pieces", kOriginePieces);
    layer(cadre, "StockGlowMega (1)", kOriginePieces);
    GameObject* behind = layer(placement, "FXBehindPortrait", kOriginePieces);
    GameObject* stock = layer(placement, "MyStockPlateauPortrait", kOriginePieces);
    GameObject* frontChampi = layer(placement, "FxFrontChampiUI", kOriginePieces);
    GameObject* front = layer(placement, "FXFrontPortrait", kOriginePieces);
    GameObject* super = layer(placement, "FxSuperPortrait", kOriginePieces);
    super->setTag("FXsuperPortrait");
    (void)behind;

    // Pieces and effects show inside the frame only.
    placement->addComponent<platform::ui::RectMask2D>();
    placement->addComponent<Match3BoardClip>()->Cadre = b.cadre;

    GameObject* cadre2 = layer(placement, "Cadre2", {0, 0});
    GameObject* target = rect(cadre2, "CestGGTarget", {95, 95}, {0, 0});
    RectTransform::of(*target).setPivot({0, 0.5f});  // placed by its left edge, half a frame from the middle
    // The level-won frame hangs inside the board's top, clear of its clipping edge.
    GameObject* cestgg = rect(target, "Cadrecestgg", {440, 170}, {0, -150});
    // It only shows: the pieces under it keep the pointer, hidden or shown.
    auto* groupeGG = cestgg->addComponent<platform::ui::CanvasGroup>();
    groupeGG->setAlpha(0);
    groupeGG->setBlocksRaycasts(false);
    image(cestgg, "m3/frame");  // the level-won frame, shown by its text

    // The selection cursor moves in piece-stock space; it waits parked off the board.
    GameObject* selection = rect(stock, "Selection", {kTaille, kTaille}, IconeSelection::Parking);
    // The cursor shows the selection; the piece under it takes the touch.
    image(selection, "m3/selection")->setRaycastTarget(false);
    selection->addComponent<IconeSelection>();

    GameObject* mush = rect(placement, "TargetMushPortrait", {80, 80}, {0, 0});
    particles(rect(mush, "Particules", {80, 80}, {0, 0}), "fx/star", rgb(230, 60, 60));
    ChampiFX::Compteur = mush->addComponent<ChampiFX>();
    auto* mask = stretched(jeu, "MyMaskForPieces")->addComponent<platform::ui::RectMask2D>();
    mask->setEnabled(false);
    // The shuffle lifts the clip while pieces fly to their new cells and puts it back after.
    Shuffle::MyMask = mask;
    rect(jeu, "Message", {600, 120}, {0, 0});
    // The centre messages (the shuffle, the compliments), one after the other.
    GameObject* message = rect(jeu, "MessagePortrait", {600, 120}, {0, 0});
    auto* mot = label(at(message, "Texte"), {600, 120}, {0, 0}, 64);
    mot->setAutoSize(true);
    mot->setFontSizeRange(24, 64);
    mot->setMaterial("BubCyrilic_OutlineShadow");
    message->addComponent<TexteScalable>()->LeMessage = &mot->gameObject();

    b.views = std::make_shared<Match3BoardViews>();
    b.views->MyPieces = pieceNames();
    b.views->Plateau = plateau;
    b.views->Stock = stock;
    b.views->Jelly = jelly;
    b.views->Layers[CreationTableau::CadrePieces] = cadrePieces;
    b.views->Layers[CreationTableau::FXFrontChampi] = frontChampi;
    b.views->Layers[CreationTableau::FXFrontScore] = front;
    b.views->Layers[CreationTableau::FXSuper] = super;
    b.views->Layers[CreationTableau::Stockplateau] = stock;
    auto rays = std::make_shared<Match3RayEffects>();
    rays->Layer = super;
    GestionRayonsVertHori::Effects = rays;
    Match3ViewElements::Cadre = cadre;
    Match3ViewElements::CestGGTarget = &RectTransform::of(*target);
    return b;
}

// --- the HUD canvas

void hudMovable(GameObject* p) {
    // The movable HUD stands on the window's bottom edge: its row holds the
    // menu button during play; the counters' band hangs under the edge, out of
    // sight, and the menu's slide up brings it into view with the fold row.
    // The band's backing, under the edge; the menu slides it with the HUD.
    GameObject* fondBarre = at(p, "Fond_HUD");
    auto& fr = RectTransform::of(*fondBarre);
    fr.setAnchors({0, 0}, {1, 0});
    fr.setPivot({0.5f, 1});
    fr.setSizeDelta({4, MenuDefilantVertical::ValueMenuAuMax});
    fr.setAnchoredPosition({-1, 0});
    image(fondBarre, "ui/white", rgb(40, 24, 78))->setRaycastTarget(false);
    GameObject* movable = at(p, "HUD_Movable");
    auto& mr = RectTransform::of(*movable);
    mr.setAnchors({0, 0}, {1, 0});
    mr.setPivot({0.5f, 0});
    mr.setSizeDelta({0, MenuDefilantVertical::HautRangee});
    mr.setAnchoredPosition({0, 0});
    // Unfolded, the row over the band gets the band's backing too, so the fold
    // row reads as the band's top whatever stands behind it (the side panels
    // of a landscape window).
    GameObject* fondRangee = stretched(movable, "Fond_Rangee");
    image(fondRangee, "ui/white", rgb(40, 24, 78))->setRaycastTarget(false);
    fondRangee->SetActive(false);
    GameObject* menu = at(movable, "Bouton_Menu");
    skinned(menu, {88, 88}, {0, 0}, BoutonColors::ROSE, BoutonIcones::MENU);
    pin(menu, {0, 0.5f}, {88, 88}, {56, 0});
    image(at(menu, "OverlayEffetCoupe"), "fx/glow")->setEnabled(false);
    at(menu, "Target");
    image(at(menu, "Coupe Lueur"), "fx/glow")->setEnabled(false);
    // Unfolded, the fold button takes the menu button's place and the strip
    // stands right of it, just over the risen band.
    GameObject* replie = at(movable, "Bouton_Menu_repliant");
    // It folds the menu back down: an arrow.
    replie->SetActive(false);
    skinned(replie, {88, 88}, {0, 0}, BoutonColors::ROSE, BoutonIcones::FLECHE_HAUT);
    pin(replie, {0, 0.5f}, {88, 88}, {56, 0});
    GameObject* deroulant = at(movable, "MenuDefilantm3");
    // A row right of the fold button: home, the hint's bulb, help, then the sound.
    pin(deroulant, {0, 0.5f}, {MenuDefilantVertical::LargeurBande, 100}, {108 + MenuDefilantVertical::LargeurBande / 2, 0});
    deroulant->SetActive(false);
    const int icones[] = {BoutonIcones::HOME, BoutonIcones::MUSIC_ON, BoutonIcones::AIDE};
    const char* boutons[] = {"Bouton_Home", "Bouton_Sound", "Bouton_Aide"};
    for (int i = 0; i < 3; ++i)
        skinned(at(deroulant, boutons[i]), {84, 84}, {MenuDefilantVertical::PlaceDansBande(i), 0}, BoutonColors::BLEU,
                icones[i]);

    // The counters' band: as tall as the longest slide, under the row. Two
    // columns, spread over the width: lives, cups and gems on the left; the
    // piggy bank and the gifts on the right. The menu sets their heights.
    GameObject* lay = at(movable, "layout");
    auto& lr = RectTransform::of(*lay);
    lr.setAnchors({0, 0}, {1, 0});
    lr.setPivot({0.5f, 1});
    lr.setSizeDelta({0, MenuDefilantVertical::ValueMenuAuMax});
    lr.setAnchoredPosition({0, 0});
    auto colonne = [](GameObject* g, float largeur) {
        pin(g, {0, 1}, {largeur, MenuDefilantVertical::ValueMenuAuMax}, {0, 0}).setPivot({0, 1});
    };
    // A column's item hangs from its top edge, at the height the menu gives it.
    auto element = [](GameObject* o, Vec2 taille, float y) {
        pin(o, {0.5f, 1}, taille, {0, y}).setPivot({0.5f, 1});
    };
    GameObject* gauche = at(lay, "groupe_gauche");
    colonne(gauche, Match3PortraitLayoutGroup::TailleItem);
    const char* compteurs[] = {"Vie", "Coupe", "Gems"};
    const int symboles[] = {BoutonIcones::VIE, BoutonIcones::COUPE, BoutonIcones::GEM};
    // The counter's button on the left of its line, its countdown right of it.
    const Vec2 bouton{-80, 0};
    for (int i = 0; i < 3; ++i) {
        GameObject* item = at(gauche, compteurs[i]);
        element(item, {Match3PortraitLayoutGroup::TailleItem, MenuDefilantVertical::taillePiece},
                -48 - 117.0f * static_cast<float>(i));
        // The counter's number, right of its symbol.
        skinned(at(item, "Bouton_Base"), {100, 70}, bouton, BoutonColors::BLEU, symboles[i], true);
    }
    place(at(gauche, "Coupe/Fond"), {0, 0}, bouton);
    particles(at(gauche, "Coupe/Fond/Lueur"), "fx/glow", rgb(255, 220, 90));
    label(at(gauche, "Vie/Timer"), {130, 30}, {70, 0}, 22);
    GameObject* coeur = at(gauche, "Vie/Coeur");
    place(coeur, {0, 0}, bouton);
    particles(at(coeur, "LueurCoeur"), "fx/glow", rgb(245, 120, 190));
    particles(at(coeur, "TesteCoeur"), "fx/star", rgb(245, 120, 190));
    at(coeur, "Target");

    GameObject* droite = at(lay, "groupe_droite");
    colonne(droite, Match3PortraitLayoutGroup::TailleTirelire);
    const Vec2 cochon{200, MenuDefilantVertical::tailleTirelire};
    GameObject* tirelire = at(droite, "Tirelire");
    element(tirelire, cochon, -37);
    image(rect(tirelire, "Cochon", {150, 150}, {0, 20}), platform::ArtCatalog::iconSprite(27));
    particles(at(tirelire, "GainTirelire"), "fx/star", rgb(255, 220, 90));
    at(tirelire, "rosace");
    // Where the piggy of a won level lands: over the HUD piggy bank.
    element(at(droite, "TireLire"), cochon, -37);
    at(droite, "TireLire/Target");
    // The gifts under the piggy bank; the menu puts its centre at its height.
    GameObject* cadeaux = at(droite, "Bouton_Cadeaux");
    skinned(cadeaux, {88, 80}, {0, -325}, BoutonColors::JAUNE, BoutonIcones::CADEAU);
    RectTransform::of(*cadeaux).setAnchors({0.5f, 1}, {0.5f, 1});

    // Where the cups and the hearts land, and their bursts.
    auto& arrivees = movable->addComponent<FXparticleCupAndCoeur>()->Scene;
    arrivees.DestinationCoupe = at(menu, "Target");
    arrivees.DestinationCoeurs = at(coeur, "Target");
    arrivees.FXParticleCoupe = at(gauche, "Coupe/Fond/Lueur");
    arrivees.FXParticleCoeur = at(coeur, "LueurCoeur");
    arrivees.Coupe = at(gauche, "Coupe");
    arrivees.Coeur = coeur;

    auto* group = lay->addComponent<Match3PortraitLayoutGroup>();
    group->CanvasASeSizeDessus = &RectTransform::of(*lay);
    group->GroupeGauche = &RectTransform::of(*gauche);
    group->GroupeDroite = &RectTransform::of(*droite);
}

GameObject* glassPanel(GameObject* p) {
    // The glass panel under the bar: moves left and the level's progress.
    SceneBuilding::stretch(at(p, "Always Show"));
    GameObject* fond = at(p, "Always Show/Fond Mauve");
    auto& r = place(fond, {420, 120}, {0, 0});
    r.setAnchors({0.5f, 1}, {0.5f, 1});
    r.setPivot({0.5f, 1});
    r.setAnchoredPosition({0, -124});
    // The panel, then the glass circle: its dark back, the liquid (the moves
    // gauge, filled from the bottom) and the glass over it.
    SceneBuilding::stretch(at(fond, "Panneau"));
    image(at(fond, "Panneau"), "panel/header");
    auto* fondNoir = image(rect(fond, "FondNoir", {100, 100}, {-150, 0}), "ui/disc", rgb(40, 10, 70));
    GameObject* vitre = at(fond, "FondVitre");
    place(vitre, {100, 100}, {-150, 0});
    auto* liquide = image(vitre, "ui/disc");
    liquide->setType(Image::Type::Filled);
    liquide->setFillMethod(Image::FillMethod::Vertical);
    liquide->setFillAmount(0);
    for (const char* n : {"ChampiSprite", "Fond"}) place(at(vitre, n), {0, 0}, {0, 0});
    auto* verre = image(rect(vitre, "Vitre", {100, 100}, {0, 0}), "ui/disc", Color{1, 1, 1, 0.18f});
    verre->setRaycastTarget(false);
    auto* fv = vitre->addComponent<FondVitre>();
    fv->ImageActuelle = liquide;
    fv->baseSprite = liquide->sprite();
    fv->ChampiSprite = platform::ArtSprites::get(platform::ArtCatalog::boardPieceSprite(0));
    fv->mesImagesDeChampiSprite = {fv->ChampiSprite, platform::ArtSprites::get(platform::ArtCatalog::iconSprite(28))};
    fv->Vitre = verre;
    fv->FondNoir = fondNoir;
    // The wave on the liquid's surface, kept inside the glass.
    GameObject* vagues = at(vitre, "Vagues");
    place(vagues, {100, 100}, {0, 0});
    vagues->addComponent<platform::ui::RectMask2D>();
    GameObject* bande = rect(vagues, "Bande", {240, 14}, {0, 0});
    RectTransform::of(*bande).setAnchors({0.5f, 1}, {0.5f, 1});
    image(bande, "fx/glow", Color{1, 1, 1, 0.35f})->setRaycastTarget(false);
    bande->addComponent<DefilementJelly>();
    fv->Vagues = vagues;
    GameObject* bulles = at(vitre, "Bulle 1");
    {
        // Small, slow bubbles from the glass's lower half, that burst before its top.
        auto* ps = particles(bulles, "fx/bubble", Color{1, 1, 1, 0.8f});
        ps->emission.rateOverTime = 3;
        ps->emission.bursts.clear();
        ps->main.startSpeed = {12, 24};
        ps->main.startLifetime = {1.0f, 1.8f};
        ps->main.startSize = {5, 10};
        ps->shape.shape = ParticleSystem::Shape::Rectangle;
        ps->shape.size = {50, 10};
        ps->shape.angle = 8;
        ps->shape.direction = 90;
        RectTransform::of(*bulles).setAnchoredPosition({0, -22});
    }
    bulles->getComponent<ParticleSystem>()->main.loop = true;
    bulles->getComponent<ParticleSystem>()->main.playOnAwake = true;
    bulles->SetActive(false);
    place(at(fond, "Vitre"), {110, 110}, {-150, 0});
    MessageDansVitre::IconCoups =
        image(rect(at(fond, "Icon"), "Image", {40, 40}, {-182, 0}), platform::ArtCatalog::iconSprite(28));
    MessageDansVitre::Lvl = label(at(fond, "Lvl"), {260, 40}, {40, 32}, 30);
    MessageDansVitre::Avancement = label(at(fond, "Avancement"), {260, 30}, {40, -2}, 24);
    // The moves left, in the glass circle.
    auto* coups = label(at(fond, "Vitre/CoupsRestants"), {68, 60}, {24, 0}, 44);
    coups->setAutoSize(true);
    coups->setFontSizeRange(20, 48);
    coups->setRaycastTarget(false);
    MessageDansVitre::CoupsRestants = coups;
    // The remaining-cells bubble takes the place of the title and round while it shows.
    GameObject* bulle = at(fond, "InfoBulle");
    // Over the title and round only: the jelly gauge under them stays in sight.
    place(bulle, {270, 72}, {40, 12});
    image(bulle, "panel/header", rgb(245, 120, 190));
    auto* nb = label(at(bulle, "NBCasesRestantes"), {250, 62}, {0, 0}, 28);
    nb->setAutoSize(true);
    nb->setFontSizeRange(14, 28);
    nb->setRaycastTarget(false);
    auto* info = bulle->addComponent<InfoBulleNBCasesRestantes>();
    info->InfoBulle = &RectTransform::of(*bulle);
    info->NBCasesRestantes = nb;
    info->RectTextes = {&RectTransform::of(*at(fond, "Lvl")), &RectTransform::of(*at(fond, "Avancement"))};
    RectTransform::of(*bulle).setLocalScale({0, 0, 1});
    particles(at(fond, "LueurBonusCoups"), "fx/glow", rgb(255, 220, 90));
    particles(at(fond, "LueurBonusCases"), "fx/glow", rgb(245, 120, 190));
    GameObject* jauge = at(fond, "Jauge Jelly Sans reflets");
    // Right of the glass circle, under the texts, clear of the panel's border.
    place(jauge, {220, 14}, {20, -36});
    image(rect(jauge, "Fond", {224, 18}, {0, 0}), "ui/white", rgb(30, 15, 60));
    auto* jj = jauge->addComponent<JaugeJellies>();
    // Green under pink: the pink share grows over the green one. Plain white
    // tinted, so each share shows its own colour.
    for (const char* n : {"CadreGreen", "CadrePink"}) {
        auto* img = image(rect(jauge, n, {220, 14}, {0, 0}), "ui/white", n[5] == 'P' ? rgb(245, 120, 190) : rgb(120, 220, 90));
        img->setType(Image::Type::Filled);
        img->setFillMethod(Image::FillMethod::Horizontal);
        img->setFillAmount(0);
        (n[5] == 'P' ? jj->CadrePink : jj->CadreGreen) = &img->gameObject();
    }
    // The cells not yet pink, right of the gauge.
    auto* taux = label(at(fond, "Taux Jelly"), {60, 26}, {168, -36}, 20);
    taux->setRaycastTarget(false);
    MessageDansVitre::TauxJelly = taux;
    fond->addComponent<MessageDansVitre>();

    auto* show = fond->addComponent<ScaleAuStartNoRect>();
    show->HaveToWaitForACallToShow = true;
    show->Bubulles = bulles;
    return fond;
}

void otherPanels(GameObject* p) {
    // The harvest and bonus panels show only in their modes.
    // The harvest panel under the board: the mushrooms harvested (the level's
    // score) and the objective's reward.
    GameObject* recolte = at(p, "Always Show/Fond Mauve (1)");
    auto& rr = place(recolte, {420, 110}, {0, 16});
    rr.setAnchors({0.5f, 0}, {0.5f, 0});
    rr.setPivot({0.5f, 0});
    image(at(recolte, "mauve"), "panel/header");
    for (const char* n : {"bleu", "Champignons/Champi", "Champignons/Fond", "Champignons/Timer/fond", "Jauge/Jauge Jelly"})
        image(at(recolte, n), "ui/white", rgb(120, 70, 160));
    SceneBuilding::stretch(at(recolte, "mauve"));
    place(at(recolte, "Champignons/Champi"), {44, 44}, {-176, 20});
    at(recolte, "Champignons/Champi")->getComponent<Image>()->setSprite(platform::ArtSprites::get(platform::ArtCatalog::iconSprite(28)));
    // The clock beside the harvest's countdown says what the time is for.
    place(at(recolte, "Champignons/Timer/Horloge"), {28, 28}, {-166, -26});
    image(at(recolte, "Champignons/Timer/Horloge"), platform::ArtCatalog::iconSprite(14))->setRaycastTarget(false);
    at(recolte, "TireLire");
    GameObject* cochon = at(recolte, "TireLire/CochonJaune/Podium/Cochon_Anim");
    place(cochon, {80, 80}, {0, 0});
    auto* a = cochon->addComponent<Animator>();
    a->addState({"cochonSaut",
                 AnimationClip(0.6f).anchoredPosition(
                     "", {{0, {0, 0}}, {0.3f, {0, 30}}, {0.6f, {0, 0}}}).event(0.6f, "FinSaut"),
                 false, "", 1});
    a->addState({"TeteQuiBouge", AnimationClip(1.2f).rotation("", {{0, 0}, {0.3f, 12}, {0.9f, -12}, {1.2f, 0}}),
                 false, "", 1});
    button(at(recolte, "BoutonToReact"), platform::ArtCatalog::buttonSprite(4, 1, "up"), {150, 50}, {120, -24});
    particles(at(recolte, "ReactiveObjectif"));
    particles(at(recolte, "Tirelire Particules New"), "fx/star");

    // The bonus panel beside it: the bonus mode's name, its gauge (25 % a won
    // level) with the percentage, the time the mode has left and the help button.
    GameObject* bonus = at(p, "Always Show/Fond Mauve (2)");
    auto& br = place(bonus, {420, 120}, {0, 16});
    br.setAnchors({0.5f, 0}, {0.5f, 0});
    br.setPivot({0.5f, 0});
    SceneBuilding::stretch(at(bonus, "mauve"));
    image(at(bonus, "mauve"), "panel/header");
    place(at(bonus, "bleu"), {0, 0}, {0, 0});
    image(at(bonus, "bleu"), "ui/white", rgb(60, 110, 190));
    GameObject* champis = at(bonus, "Champignons (1)");
    SceneBuilding::stretch(champis);
    image(rect(champis, "Champi", {56, 56}, {-168, 12}), platform::ArtCatalog::iconSprite(28));
    image(rect(champis, "Champi (1)", {36, 36}, {-150, -30}), platform::ArtCatalog::iconSprite(28));
    // The name's dark strip; bright in double and triple mode, with a rosette in triple.
    GameObject* fondTexte = rect(champis, "Fond", {250, 40}, {0, 32});
    image(fondTexte, "ui/white", rgb(40, 20, 80, 0.6f));
    SceneBuilding::stretch(at(fondTexte, "FondBonus"));
    image(at(fondTexte, "FondBonus"), "ui/white", rgb(255, 200, 80, 0.35f))->setRaycastTarget(false);
    SceneBuilding::stretch(at(fondTexte, "FondBonusSombre"));
    image(at(fondTexte, "FondBonusSombre"), "ui/white", rgb(20, 10, 40, 0.35f))->setRaycastTarget(false);
    image(rect(fondTexte, "rosace", {64, 64}, {-168, -20}), "fx/star", rgb(255, 220, 90))->setRaycastTarget(false);
    at(fondTexte, "rosace")->SetActive(false);
    // The gauge: a dark track and the fill over it, from the left.
    GameObject* jauge = rect(champis, "Jauge (1)", {250, 18}, {0, -6});
    image(jauge, "ui/white", rgb(30, 15, 60));
    auto* remplissage = image(rect(jauge, "Jauge Jelly", {246, 14}, {0, 0}), "ui/white", rgb(255, 200, 80));
    remplissage->setType(Image::Type::Filled);
    remplissage->setFillMethod(Image::FillMethod::Horizontal);
    remplissage->setFillAmount(0);
    // A white glow breathes over the gauge while it is full.
    GameObject* lueur = rect(jauge, "LueurBlanche", {262, 30}, {0, 0});
    image(lueur, "fx/glow", Color::white())->setRaycastTarget(false);
    lueur->addComponent<JaugeBlancheBonus>()->TauxJelly = remplissage;
    skinned(at(champis, "Bouton_Info"), {52, 52}, {176, 32}, BoutonColors::BLEU, BoutonIcones::AIDE);
    place(at(champis, "TargetBonus"), {40, 40}, {0, -6});
    particles(at(champis, "TargetBonus/Particules"), "fx/star");
    place(at(champis, "TargetBonusComplete"), {40, 40}, {-160, 0});
    particles(at(champis, "Bonus Particle"), "fx/star");
    particles(at(champis, "LueurBonus"), "fx/glow");
}

void fxLayer(GameObject* p) {
    GameObject* fx = at(p, "fx");
    SceneBuilding::stretch(fx);
    GameObject* play = at(fx, "ParentPlay");
    place(play, {500, 300}, {0, 0});
    label(at(play, "Niveau"), {400, 60}, {0, 80}, 40);
    label(at(play, "Nom Level"), {400, 50}, {0, 20}, 32);
    GameObject* jouer = at(play, "Play");
    button(jouer, platform::ArtCatalog::buttonSprite(4, 0, "up"), {220, 90}, {0, -80});
    // The button says what it does, as the home screen's Play does.
    auto* mot = label(at(jouer, "Texte"), {200, 80}, {0, 0}, 44);
    mot->setMaterial("BubCyrilic_OutlineShadow");
    mot->setRaycastTarget(false);
    mot->setText(ModelTexte::GetTexte(ModelTexte::ACCUEIL_BTN_PLAY).value_or(std::string()));
    label(at(play, "BackToWorld"), {400, 40}, {0, -150}, 24);
    label(at(play, "BackToWorld_Level"), {400, 40}, {0, -190}, 24);
    play->SetActive(false);
    // The help switch's message shows over the board's top rows, which keep the pointer.
    label(at(fx, "AideActiveInactive"), {400, 40}, {0, 0}, 24)->setRaycastTarget(false);
}

void aideEnJeu(GameObject* p) {
    // The in-level help: four panels over the screen and, while they show, a
    // tap target over everything; it takes taps while the HUD's group refuses them.
    GameObject* tuto = stretched(p, "Tuto");
    tuto->addComponent<platform::ui::CanvasGroup>()->setIgnoreParentGroups(true);
    GameObject* cible = stretched(tuto, "ClickOnMePlease");
    image(cible, "ui/white", Color{0, 0, 0, 0.35f});
    cible->addComponent<ClickOnMePlease>();
    cible->SetActive(false);
    auto* g = tuto->addComponent<GestionTuto>();
    g->Cible = cible;
    const float ys[] = {40, 40, 150, 40};
    for (int i = 0; i < 4; ++i) {
        GameObject* panneau = at(tuto, "Panneau" + std::to_string(i));
        place(panneau, {560, 300}, {0, ys[i]});
        // A tap on a panel goes through to the target behind it, as one beside it does.
        image(panneau, "panel/popup")->setRaycastTarget(false);
        auto* t = label(at(panneau, "Texte"), {500, 250}, {0, 0}, 30);
        t->setAutoSize(true);
        t->setFontSizeRange(14, 30);
        t->setColor(rgb(70, 40, 110));
        t->setRaycastTarget(false);
        panneau->SetActive(false);
        g->MesGameobjets[static_cast<std::size_t>(i)] = panneau;
        (i == 0 ? g->txtTuto1 : i == 1 ? g->txtTuto2 : i == 2 ? g->txtTuto3 : g->txtTuto4) = t;
    }
    // The tap-here label left of the bonus panel's help button, on a plate of
    // its own over the mode's name strip: the hint is about that mode, and the
    // gauge, its percentage, the time left and the help button stay in sight.
    GameObject* bonus = at(p, "Always Show/Fond Mauve (2)/Champignons (1)");
    GameObject* claque = at(bonus, "ClaquezIci");
    auto& cr = place(claque, {254, 44}, {0, 32});
    cr.setLocalScale({0, 0, 1});
    image(rect(claque, "Fond", {254, 44}, {0, 0}), "panel/header", rgb(245, 120, 190))->setRaycastTarget(false);
    // Its outline stays on the plate when the bottom panels are small.
    auto* mot = label(at(claque, "Texte"), {236, 38}, {0, 0}, 22);
    mot->setAutoSize(true);
    mot->setFontSizeRange(10, 22);
    mot->setRaycastTarget(false);
    auto* c = claque->addComponent<ClaquezIci>();
    c->MyText = mot;
    // The help button blinks with the plate.
    c->BoutonTuto = at(bonus, "Bouton_Info")->getComponent<BoutonBase>();
    g->MonClaquage = c;
}

ElementsCommuns::Timer* countdown(GameObject* o, Vec2 size, Vec2 pos, float fontSize) {
    auto* l = label(o, size, pos, fontSize);
    l->setRaycastTarget(false);
    // A countdown stays on one line: it shrinks to fit its box instead of wrapping.
    l->setWordWrap(false);
    l->setAutoSize(true);
    l->setFontSizeRange(10, fontSize);
    auto* t = o->getOrAddComponent<ElementsCommuns::Timer>();
    t->texte = l;
    t->textColor = ElementsCommuns::Timer::GREEN;
    return t;
}

platform::ui::RichTextLabel* counterLabel(GameObject* p, const std::string& path, Vec2 size, Vec2 pos, float max) {
    auto* l = label(at(p, path), size, pos, max);
    l->setAutoSize(true);
    l->setFontSizeRange(12, max);
    l->setRaycastTarget(false);
    return l;
}

void hudTexts(GameObject* hud, GameObject* p) {
    // The HUD's texts and countdowns, written by UITexts.
    auto* t = hud->addComponent<UITexts>();
    const std::string gauche = "HUD_Movable/layout/groupe_gauche/";
    t->Coupes = at(p, gauche + "Coupe/Bouton_Base/Texte")->getComponent<platform::ui::RichTextLabel>();
    t->Vies = at(p, gauche + "Vie/Bouton_Base/Texte")->getComponent<platform::ui::RichTextLabel>();
    t->Gems = at(p, gauche + "Gems/Bouton_Base/Texte")->getComponent<platform::ui::RichTextLabel>();
    t->TimeAvantRecupVie = countdown(at(p, gauche + "Vie/Timer"), {130, 30}, {70, 0}, 22);
    t->TimeBeforeEndConcours = countdown(at(p, gauche + "Coupe/Timer"), {130, 30}, {70, 0}, 22);
    GameObject* tirelire = at(p, "HUD_Movable/layout/groupe_droite/Tirelire");
    auto* montant = counterLabel(tirelire, "Montant", {190, 44}, {0, -80}, 26);
    // The piggy bank's amount pops in once the screen has come in, as a reward shown.
    montant->gameObject().addComponent<platform::ui::CanvasGroup>();
    montant->gameObject().addComponent<ScaleAuStart>();
    auto* piggy = tirelire->addComponent<Tirelire>();
    piggy->texte = montant;
    t->TirelirePlayer = piggy;

    GameObject* recolte = at(p, "Always Show/Fond Mauve (1)");
    t->NombreDeChampis = counterLabel(recolte, "Champignons/Nombre", {150, 40}, {-70, 20}, 30);
    t->TirelireCagnotteMontant = counterLabel(recolte, "Champignons/Recompense", {150, 36}, {120, 20}, 27.2f);
    t->TimeBeforeChampiEat = countdown(at(recolte, "Champignons/Timer/Temps"), {120, 28}, {-90, -26}, 20);
    // The reactivate button: its word, and the time left before the harvest comes back by itself.
    auto* mot = counterLabel(recolte, "BoutonToReact/Texte", {130, 30}, {0, 6}, 24);
    mot->setText(ModelTexte::GetTexte(ModelTexte::MATCH3_BOUTON_REACTIVER).value_or(std::string()));
    t->RecolteInactive = countdown(at(recolte, "BoutonToReact/Temps"), {130, 18}, {0, -14}, 14);

    GameObject* bonus = at(p, "Always Show/Fond Mauve (2)/Champignons (1)");
    t->Bonus = counterLabel(bonus, "Mode", {170, 36}, {-36, 32}, 26);
    t->BonusAlt = counterLabel(bonus, "ModeBonus", {76, 36}, {88, 32}, 22);
    // The BONUS word blinks: a glow lights behind it for a second, then a
    // veil dims it for a second and a half, in turn.
    GameObject* eclat = rect(bonus, "BonusGO", {96, 44}, {88, 32});
    image(eclat, "fx/glow", rgb(255, 220, 90))->setRaycastTarget(false);
    eclat->setSiblingIndex(t->BonusAlt->gameObject().siblingIndex());
    GameObject* voile = rect(bonus, "DoubletripleInactive", {76, 30}, {88, 32});
    image(voile, "ui/white", rgb(30, 15, 60, 0.45f))->setRaycastTarget(false);
    t->BonusGO = eclat;
    t->DoubletripleinactiveGO = voile;
    t->BonusPourcifTxt = counterLabel(bonus, "Pourcentage", {70, 24}, {168, -8}, 20);
    t->Temps_Restant = countdown(at(bonus, "Temps"), {250, 26}, {0, -36}, 18);

    // Pressing a counter explains it in a bubble: the piggy bank left of it (in
    // the band, clear of its amount and the gifts), the harvest's reward, the
    // mushroom count and the bonus mode above them.
    auto bulle = [](GameObject* sur, Vec2 zone, Vec2 place) {
        return InfobulleZone::Construire(sur, zone, {0, 0}, {280, 120}, place, 20).bulle;
    };
    t->TireLireJoueur = bulle(tirelire, {88, 80}, {-236, 0});
    t->TirelireGain = bulle(at(recolte, "Champignons/Recompense"), {150, 36}, {-40, 104});
    t->MushEat = bulle(at(recolte, "Champignons/Nombre"), {150, 40}, {40, 104});
    t->MushBonus = bulle(at(bonus, "Mode"), {170, 36}, {36, 96});
}

}  // namespace

const std::vector<std::string>& Match3Scene::PieceTemplates() { return pieceNames(); }

const std::vector<std::string>& Match3Scene::Templates() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> n = pieceNames();
        for (const char* t : {"CaseClaire", "CaseSombre", "Glowgo", "JellyTile", "FxGlaceBreak", "EclairRouge", "EclairBleu", "Star"})
            n.emplace_back(t);
        for (const auto& e : effectTemplates()) n.emplace_back(e.name);
        for (auto e : EffectTemplates::All()) n.emplace_back(e);
        return n;
    }();
    return all;
}

void Match3Scene::CheckTemplates(const platform::Templates& t) {
    std::string missing;
    for (const auto& name : Templates())
        if (!t.has(name)) missing += (missing.empty() ? "" : ", ") + name;
    if (!missing.empty()) throw std::runtime_error("match-3 scene: no template " + missing);
}

void Match3Scene::Register() { ScreenScenes::Register(Scenes::Match3, [] { Build(); }); }

void Match3Scene::Build() { Build(platform::Engine::current()); }

void Match3Scene::Build(platform::Engine& engine) {
    // The board built in this scene cues its HUD; the controller folds its menu.
    Match3Hud::Install();
    Match3LevelMenu::Install();
    registerTemplates(engine.templates());
    CheckTemplates(engine.templates());
    // Every piece and jelly tile sprite is drawn now, while the screen loads,
    // and not in the frame that first shows it: two colour bombs spread jelly
    // over the whole board at once, and drawing its tiles there took 13 ms.
    for (int k = 0; k <= 20; ++k) platform::ArtSprites::get(platform::ArtCatalog::boardPieceSprite(k));
    for (bool pink : {true, false})
        for (int sides = 0; sides < 16; ++sides)
            platform::ArtSprites::get(platform::ArtCatalog::boardJellySprite(pink, sides));

    GameObject* camera = GameObject::Create("Main Camera");
    camera->setTag("MainCamera");
    camera->addComponent<platform::ui::Camera>();

    // The screen's root: its background canvas, the screen component and the sound player.
    GameObject* root = GameObject::Create("Match3");
    root->addComponent<platform::ui::Canvas>();
    auto* rootScaler = root->addComponent<platform::ui::CanvasScaler>();
    rootScaler->setReferenceResolution({768, 1024});
    rootScaler->setMatchWidthOrHeight(0.5f);
    auto* fondCanvas = root->addComponent<platform::ui::CanvasGroup>();
    auto* fond = image(stretched(root, "UIPortraitFond"), "ui/white", rgb(36, 22, 70));
    auto* sfx = root->addComponent<Match3SFX>();
    addSounds(root, *sfx);

    Board board = buildBoard();

    GameObject* hud = GameObject::Create("Canvas");
    hud->addComponent<platform::ui::Canvas>()->setSortingOrder(2);
    auto* hudScaler = hud->addComponent<platform::ui::CanvasScaler>();
    hudScaler->setReferenceResolution({768, 1024});
    hudScaler->setMatchWidthOrHeight(0.5f);
    hud->addComponent<platform::ui::CanvasGroup>();
    auto* tableau = hud->addComponent<CreationTableau>();
    hud->getOrAddComponent<JellyGestion>();
    tableau->Views = board.views;
    tableau->CadrePortrait = board.cadre;
    tableau->PlacementPlateauPortrait = board.placement;
    tableau->CanvasParent = board.parent;
    tableau->CanvasMaster = hudScaler;
    tableau->CanvasChild = board.scaler;

    GameObject* portrait = stretched(hud, "Match3_portrait");
    hudMovable(portrait);
    GameObject* vitre = glassPanel(portrait);
    otherPanels(portrait);
    fxLayer(portrait);
    auto* disposition = portrait->addComponent<Match3HudLayout>();
    disposition->Canvas = &RectTransform::of(*portrait);
    disposition->Vitre = &RectTransform::of(*vitre);
    disposition->ApparitionVitre = vitre->getComponent<ScaleAuStartNoRect>();
    disposition->Recolte = &RectTransform::of(*at(portrait, "Always Show/Fond Mauve (1)"));
    disposition->Bonus = &RectTransform::of(*at(portrait, "Always Show/Fond Mauve (2)"));
    disposition->Effets = &RectTransform::of(*at(portrait, "fx"));
    if (GameObject* message = board.jeu->gameObject().findChild("MessagePortrait")) {
        disposition->Message = &RectTransform::of(*message);
        if (GameObject* texte = message->findChild("Texte")) disposition->MessageTexte = &RectTransform::of(*texte);
    }
    disposition->PlacePlateau = board.parent;
    disposition->Tableau = tableau;
    disposition->Fond = board.canvas->findChild("FondPortrait")->getComponent<Image>();
    hudTexts(hud, portrait);
    stretched(portrait, "OverlayTirelire");
    stretched(portrait, "Transition_Parent");
    aideEnJeu(portrait);
    Match3HudWidgets::Build(hud, portrait);
    // The HUD and its band draw over the side panels: the risen band covers
    // the bottom panels, and in a landscape window the panels' column.
    if (GameObject* barre = portrait->findChild("HUD_Movable"))
        if (GameObject* panneaux = portrait->findChild("Always Show")) {
            // The band's backing right after the panels, the HUD right after it
            // (each built before the panels, so each index moves it behind them).
            GameObject* fondBarre = portrait->findChild("Fond_HUD");
            if (fondBarre) fondBarre->setSiblingIndex(panneaux->siblingIndex());
            barre->setSiblingIndex(fondBarre ? fondBarre->siblingIndex() : panneaux->siblingIndex());
        }
    // The screen's gain animation (shares, purchases and ranking rewards play here).
    AnimeGainBonus::Instancier(hud);

    auto* view = root->addComponent<Match3View>();
    view->CanvasTableau = {board.jeu, &RectTransform::of(*board.canvas)};
    BoardFrame::Canvas = view->CanvasTableau[1];
    view->UIPortraitFond = fond;
    view->FondCanvas = fondCanvas;
    view->ui_portrait = portrait;
    view->CreationTableau = tableau;

    // The HUD buttons' actions; the menu and fold buttons toggle the sliding menu.
    auto* actions = root->addComponent<Boutons::Boutons_Actions>();
    const std::string movable = "HUD_Movable/";
    auto clic = [&](const std::string& path, const platform::Callback& c) {
        if (auto* b = at(portrait, path)->getComponent<platform::ui::Button>()) b->onClick().addListener(c);
    };
    clic(movable + "MenuDefilantm3/Bouton_Home", actions->Action("GotoHome"));
    clic(movable + "MenuDefilantm3/Bouton_Sound", actions->Action("GestionAideContextuelle"));
    clic("fx/ParentPlay/Play", actions->Action("PlayControllerM3"));
    clic("Always Show/Fond Mauve (1)/BoutonToReact", actions->Action("Reactiver_Recolte"));
    clic(movable + "MenuDefilantm3/Bouton_Aide", actions->Action("AfficheAideM3"));
    clic("Always Show/Fond Mauve (2)/Champignons (1)/Bouton_Info", platform::Callback::bindStatic<&GestionTuto::LanceCourant>());
    clic(movable + "layout/groupe_gauche/Vie/Bouton_Base", actions->Action("AchatVies"));
    clic(movable + "layout/groupe_gauche/Gems/Bouton_Base", actions->Action("GoToGems"));
    clic(movable + "layout/groupe_gauche/Coupe/Bouton_Base", actions->Action("AfficheRanking"));
    // The gifts button shows the cave's winners and comes back to this level.
    clic(movable + "layout/groupe_droite/Bouton_Cadeaux", actions->Action("GotoPrecaverne_Vainqueurs_AvecRelanceMatch3"));
    auto* menu = at(portrait, "HUD_Movable")->addComponent<MenuDefilantVertical>();
    menu->MyItems = at(portrait, "HUD_Movable/layout")->getComponent<Match3PortraitLayoutGroup>();
    menu->MyFond = &RectTransform::of(*at(portrait, "Fond_HUD"));
    // The band's columns, laid out by the menu for its slide.
    const std::string colonnes = movable + "layout/";
    menu->Vie = &RectTransform::of(*at(portrait, colonnes + "groupe_gauche/Vie"));
    menu->Coupe = &RectTransform::of(*at(portrait, colonnes + "groupe_gauche/Coupe"));
    menu->Gems = &RectTransform::of(*at(portrait, colonnes + "groupe_gauche/Gems"));
    menu->TireLire = &RectTransform::of(*at(portrait, colonnes + "groupe_droite/Tirelire"));
    menu->ArriveeTirelire = &RectTransform::of(*at(portrait, colonnes + "groupe_droite/TireLire"));
    menu->ButtonTirelire = &RectTransform::of(*at(portrait, colonnes + "groupe_droite/Bouton_Cadeaux"));
    clic(movable + "Bouton_Menu", platform::Callback::bind<&MenuDefilantVertical::GestionMenu>(menu));
    clic(movable + "Bouton_Menu_repliant", platform::Callback::bind<&MenuDefilantVertical::GestionMenu>(menu));
}
