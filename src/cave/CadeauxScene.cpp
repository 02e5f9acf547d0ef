/*
 * Builds the opened gift cave in code: Build assembles the canvas, the sideways-scrolling grid,
 * the header and the corner buttons, and the other public functions make the pieces that are
 * created on demand. Tiles, banners and spend effects are handed over as function pointers: the
 * grid gets the two tile builders, each real tile the banner builder, the view the effect builder.
 * Parts the scene does not wire by pointer are reached through their object names, since
 * CadeauxViewElements finds the header by path; renaming or reparenting one of those objects
 * breaks that lookup. The screen root stays inactive until every reference is set.
 */
#include "cave/CadeauxScene.h"

#include <string>

#include "app/ViewManager.h"
#include "cave/CadeauxView.h"
#include "cave/CadeauxViewElements.h"
#include "cave/CaverneCadeauReel.h"
#include "cave/CaverneCadeauVirtuel.h"
#include "cave/CaverneCadeaux.h"
#include "cave/FX10.h"
#include "ui/InfobulleZone.h"
#include "cave/LoupiotesTitre.h"
#include "cave/VousAvezDebloque.h"
#include "match3/view/LoupiouteAllumage.h"
#include "platform/ArtSprites.h"
#include "platform/PlaceholderArt.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"
#include "ui/BoutonIcones.h"
#include "ui/Infobulle.h"
#include "ui/SceneBuilding.h"
#include "ui/Tirelire.h"

namespace {

using platform::ArtCatalog;
using platform::GameObject;
using platform::TextAlign;
using platform::TextVerticalAlign;
using platform::ui::Color;
using platform::ui::Image;
using platform::ui::RectTransform;
using platform::ui::RichTextLabel;
using platform::ui::Vec2;
using SceneBuilding::rect;
using SceneBuilding::rgb;
using SceneBuilding::stretched;

Image* image(GameObject* o, const std::string& sprite, Color c = Color::white()) {
    return SceneBuilding::addImage(o, sprite, c);
}

// The text starts empty and is filled later through the returned pointer or by finding the object.
// `size` is the ceiling as well as the start: a label of 30 may go down to 15, never above 30.
RichTextLabel* label(GameObject* o, float size, Color color, const std::string& material = "BubCyrilic_OutlineShadow") {
    // One line, shrinking to half its size before it overflows.
    return SceneBuilding::fitSizes(SceneBuilding::addLabel(o, "", size, color, false, material), size * 0.5f, size, false);
}

void ancrer(GameObject* o, Vec2 ancre, Vec2 pivot) { SceneBuilding::anchorAt(o, ancre, pivot); }

BoutonBase* bouton(GameObject* parent, const std::string& nom, Vec2 taille, Vec2 pos, int couleur, int icone,
                   float police) {
    return SceneBuilding::screenButton(parent, nom, taille, pos, couleur, icone, police, 0.5f);
}

// What both tile kinds share: frame, value, picture, gauge, won band, flash
// layer, gauge-flash effect and tooltip.
GameObject* tuile(GameObject* parent, const std::string& nom, AbsCaverneCadeau* (*ajoute)(GameObject*)) {
    // Returned still inactive by both tile builders, so whoever asks for a tile has to place it,
    // fill it and then show it.
    GameObject* o = rect(parent, nom, {CaverneCadeaux::WidthCadeau, CaverneCadeaux::HeightCadeau}, {});
    o->SetActive(false);
    // Anchored to the parent's top left with the pivot at the middle of the tile's top edge: a
    // tile's x is its centre and its y is its top.
    ancrer(o, {0, 1}, {0.5f, 1});
    image(stretched(o, "Cadre"), "panel/popup");
    GameObject* p = rect(o, "Prix", {166, 40}, {0, 118});
    auto* prix = label(p, 30, rgb(255, 235, 140));
    GameObject* photo = rect(o, "Image", {150, 124}, {0, 36});
    // Alpha 0 hides the stand-by icon until the tile raises it. The picture ignores the pointer
    // because the tooltip zone built further down, with the same size and place, takes the press.
    image(photo, ArtCatalog::iconSprite(BoutonIcones::CADEAU), rgb(255, 255, 255, 0))->setRaycastTarget(false);
    GameObject* jauge = rect(o, "Jauge", {164, 34}, {0, -50});
    image(jauge, "ui/white", rgb(60, 35, 25));
    GameObject* fillo = stretched(jauge, "Fill");
    auto* fill = image(fillo, "ui/white", rgb(90, 190, 70));
    // The fill amount is the fraction shown, from 0 to 1: 0.25 colours 41 of the gauge's 164
    // units.
    fill->setType(Image::Type::Filled);
    fill->setFillMethod(Image::FillMethod::Horizontal);
    fill->setFillAmount(0);
    fill->setRaycastTarget(false);
    // Hidden twice, by alpha 0 and by being inactive, so a flash needs both the object active and
    // its alpha raised. It is created between the fill and the text, which keeps the figures
    // readable above it.
    auto* jo = image(stretched(jauge, "JaugeOverlay"), "ui/white", rgb(255, 240, 150, 0));
    jo->setRaycastTarget(false);
    jo->gameObject().SetActive(false);
    auto* tj = label(stretched(jauge, "Texte"), 20, Color::white());
    GameObject* bandeau = rect(o, "Bandeau", {176, 44}, {0, -14});
    image(bandeau, "panel/header");
    auto* tb = label(stretched(bandeau, "Texte"), 26, Color::white());
    bandeau->SetActive(false);
    // Covers the whole tile, so it must not catch the pointer.
    auto* overlay = image(stretched(o, "Overlay"), "ui/white", rgb(255, 255, 255, 0));
    overlay->setRaycastTarget(false);
    GameObject* fx = rect(o, "FXmoreone", {60, 60}, {0, 0});
    image(fx, ArtCatalog::iconSprite(BoutonIcones::TIRELIRE))->setRaycastTarget(false);
    // The group's alpha hides the effect while its object stays active; fading it acts on
    // everything inside at once.
    auto* gfx = fx->addComponent<platform::ui::CanvasGroup>();
    gfx->setAlpha(0);
    // The tooltip: pressing the picture shows the description over the tile.
    auto [ib, tib] = InfobulleZone::Construire(o, {150, 124}, {0, 36}, {220, 110}, {0, 150}, 22);
    ib->CloseAllOthers = true;

    // The component is added once all its parts exist, and `ajoute` alone decides its concrete
    // type; the shared fields are then wired through the base class, so a part added here reaches
    // both kinds of tile.
    AbsCaverneCadeau* t = ajoute(o);
    t->prix = prix;
    t->image = photo->getComponent<Image>();
    t->infobulle = ib;
    t->infobulleTexte = tib;
    t->BandeauTXT = tb;
    t->BandeauObj = bandeau;
    t->JaugeEntiere = jauge;
    t->JaugeFill = fill;
    t->TexteDansLaJauge = tj;
    t->Overlay = overlay;
    t->JaugeOverlay = jo;
    t->FXmoreone = fx;
    t->CanvasGroupeFX = gfx;
    t->RectFX = &RectTransform::of(*fx);
    return o;
}

AbsCaverneCadeau* ajouteReel(GameObject* o) { return o->addComponent<CaverneCadeauReel>(); }
AbsCaverneCadeau* ajouteVirtuel(GameObject* o) { return o->addComponent<CaverneCadeauVirtuel>(); }

// Each call builds a new object under the given parent; nothing is shared between two banners or
// two effects.
GameObject* bandeauSur(GameObject* parent) { return CadeauxScene::Bandeau(parent); }
GameObject* fxSur(GameObject* parent) { return CadeauxScene::Fx10(parent); }

// One title light: a dark bulb that turns to a star with its halo when lit.
LoupiouteAllumage* lumiere(GameObject* parent, Vec2 pos, float taille) {
    GameObject* o = rect(parent, "Loupiote", {taille, taille}, pos);
    image(o, "ui/disc", rgb(255, 214, 90))->setRaycastTarget(false);
    // The halo is 2.5 times the bulb: 40 units for an edge light of 16, 55 for a corner light of
    // 22. Alpha 0 is its unlit state, matching the disc sprite the bulb starts with.
    auto* halo = image(rect(o, "Light", {taille * 2.5f, taille * 2.5f}, {}), "fx/glow", rgb(255, 236, 150));
    halo->setRaycastTarget(false);
    halo->setAlpha(0);
    auto* l = o->addComponent<LoupiouteAllumage>();
    l->Light = halo;
    l->LoupioteEteinte = platform::ArtSprites::get("ui/disc");
    l->LoupioteAllumee = platform::ArtSprites::get("fx/star");
    return l;
}

}  // namespace

LoupiotesTitre* CadeauxScene::Loupiotes(GameObject* titre) {
    GameObject* o = stretched(titre, "Loupiotes");
    auto* chase = o->addComponent<LoupiotesTitre>();
    // sizeDelta is the real size only for a title anchored to a single point, so the title must
    // have its fixed size before this call; a stretched one would give wrong positions.
    const Vec2 taille = RectTransform::of(*titre).sizeDelta();
    const float w = taille.x / 2, h = taille.y / 2;
    // Round the frame in one direction, so the groups seem to run along it.
    const int n = static_cast<int>((taille.x - 80) / EspacementLoupiotes) + 1;
    // Centres the row on the title. At 560 wide, (560 - 80) / 40 + 1 gives 13 lights, from x =
    // -240 to 240. The division truncates, so 590 wide also gives 13, with wider margins; at 40 or
    // less there are no edge lights.
    const float debut = -(static_cast<float>(n - 1) * EspacementLoupiotes) / 2;
    for (int k = 0; k < n; ++k)
        chase->MyLoupiotes.push_back(lumiere(o, {debut + static_cast<float>(k) * EspacementLoupiotes, h}, 16));
    // Right to left along the bottom, continuing from where the top row ended. The list order is
    // the running order, so filling this row left to right would break the turn.
    for (int k = n - 1; k >= 0; --k)
        chase->MyLoupiotes.push_back(lumiere(o, {debut + static_cast<float>(k) * EspacementLoupiotes, -h}, 16));
    // The corners go in their own list, clockwise from the top left, 8 units in from the sides and
    // 4 from the top and bottom: (-272, 41) first on a 560 by 90 title.
    for (Vec2 c : {Vec2{-w + 8, h - 4}, Vec2{w - 8, h - 4}, Vec2{w - 8, 4 - h}, Vec2{-w + 8, 4 - h}})
        chase->MyLoupiotesAngles.push_back(lumiere(o, c, 22));
    return chase;
}

GameObject* CadeauxScene::TuileReelle(GameObject* parent, const std::string& name) {
    GameObject* o = tuile(parent, name, &ajouteReel);
    auto* t = o->getComponent<CaverneCadeauReel>();
    // Placed and sized like the gain panel of a virtual tile, so both kinds line up in the grid.
    BoutonBase* b = bouton(o, "Bouton", {150, 56}, {0, -110}, BoutonColors::VERT, BoutonIcones::NONE, 22);
    b->taille = BoutonColors::SMALL;
    GameObject* ico = rect(&b->gameObject(), "IcoCadeau", {34, 34}, {-50, 0});
    image(ico, ArtCatalog::iconSprite(BoutonIcones::PRIZE_POINT))->setRaycastTarget(false);
    t->BoutonPP = b;
    t->IcoCadeau = ico;
    // A button may come without a text or image object; the tile's matching reference is then left
    // as it was.
    if (b->text) t->MonTexteDansBouton = b->text->getComponent<RichTextLabel>();
    if (b->image) t->ImageButton = b->image->getComponent<Image>();
    t->goVousAvezDebloque = &bandeauSur;
    return o;
}

GameObject* CadeauxScene::TuileVirtuelle(GameObject* parent, const std::string& name) {
    GameObject* o = tuile(parent, name, &ajouteVirtuel);
    auto* t = o->getComponent<CaverneCadeauVirtuel>();
    GameObject* gain = rect(o, "Gain", {150, 56}, {0, -110});
    image(gain, "panel/header");
    GameObject* gem = rect(gain, "Gem", {40, 40}, {-50, 0});
    image(gem, ArtCatalog::iconSprite(BoutonIcones::GEM))->setRaycastTarget(false);
    GameObject* tg = rect(gain, "Texte", {90, 50}, {18, 0});
    t->GainGems = label(tg, 30, Color::white());
    // The gem icon itself is the starting target, so moving or removing it affects that too.
    t->TargetGainDepart = gem;
    return o;
}

GameObject* CadeauxScene::Bandeau(GameObject* parent) {
    GameObject* o = rect(parent, "VousAvezDebloque", {420, 96}, {});
    o->SetActive(false);
    image(o, "panel/header");
    auto* v = o->addComponent<VousAvezDebloque>();
    GameObject* t = stretched(o, "Texte");
    // Insets the text by 24 at the sides and 8 above and below, leaving 372 by 80 of the 420 by 96
    // banner.
    RectTransform::of(*t).setOffsetMin({24, 8});
    RectTransform::of(*t).setOffsetMax({-24, -8});
    v->VousAveztxt = label(t, 44, Color::white());
    return o;
}

GameObject* CadeauxScene::Fx10(GameObject* parent) {
    GameObject* o = rect(parent, "FX10", {240, 90}, {});
    // Kept inactive while it is assembled, so that FX10 already has its label when the last step
    // activates it.
    o->SetActive(false);
    auto* f = o->addComponent<FX10>();
    f->PlusCombien = label(stretched(o, "PlusCombien"), 64, rgb(255, 230, 90));
    o->SetActive(true);
    return o;
}

void CadeauxScene::Build() {
    GameObject* root = GameObject::Create(std::string(ScenesName(Scenes::Cadeaux)));
    // Held inactive to the end of Build, so no component of the screen starts with half of its
    // references.
    root->SetActive(false);
    root->addComponent<platform::ui::Canvas>();
    // The width is fixed: a taller screen gets more rows of gifts.
    root->addComponent<platform::ui::CanvasScaler>()->setMatchWidthOrHeight(0);
    image(stretched(root, "Fond"), "bg/screen", rgb(120, 78, 40));
    GameObject* page = stretched(root, "portrait");

    // The grid: a masked viewport under the header, its content scrolled sideways.
    GameObject* scroll = stretched(page, "Scroll View");
    // Leaves the top 185 units of the page to the header.
    RectTransform::of(*scroll).setOffsetMax({0, -185});
    GameObject* viewport = stretched(scroll, "Viewport");
    viewport->addComponent<platform::ui::RectMask2D>();
    // Pinned at its top left, so a wider content grows to the right and the first column stays
    // put. Height 0 is enough: tiles hang from the top edge, vertical scrolling is off, and the
    // viewport does the clipping.
    GameObject* content = rect(viewport, "Content", {CaverneCadeaux::Etendue(0, 1), 0}, {0, 0});
    ancrer(content, {0, 1}, {0, 1});
    GameObject* conteneur = stretched(content, "container");
    // Dragged sideways or turned by the wheel, held inside its ends, so every
    // gift can be reached and the spend's run to the last one can be undone.
    auto* defil = scroll->addComponent<platform::ui::ScrollRect>();
    defil->setContent(&RectTransform::of(*content));
    defil->setViewport(&RectTransform::of(*viewport));
    defil->setVertical(false);
    defil->setMovementType(platform::ui::ScrollRect::MovementType::Clamped);
    // A drag between two gifts takes the grid too.
    GameObject* prise = stretched(viewport, "Prise");
    // Invisible, yet still a pointer target, since its raycast flag is left on.
    image(prise, "ui/white", rgb(0, 0, 0, 0));
    // Behind the content, so tiles and their buttons get the pointer first and this only takes
    // what falls between them.
    prise->setAsFirstSibling();

    // Empty markers tied to the screen's edges. The first two stand 300 below the top and 40 above
    // the bottom, so the distance between them follows the canvas height: 1020 units on a canvas
    // of 1360.
    GameObject* haut = rect(page, "AncreHaute", {10, 10}, {0, -300});
    ancrer(haut, {0.5f, 1}, {0.5f, 0.5f});
    GameObject* bas = rect(page, "AncreBasse", {10, 10}, {0, 40});
    ancrer(bas, {0.5f, 0}, {0.5f, 0.5f});
    GameObject* pig = rect(page, "AncrePig", {10, 10}, {0, -150});
    ancrer(pig, {0.5f, 1}, {0.5f, 0.5f});

    auto* grille = page->addComponent<CaverneCadeaux>();
    grille->container = conteneur;
    grille->AncreHaute = haut;
    grille->AncreBasse = bas;
    grille->AncrePig = pig;
    grille->ParentTest = page;
    // Despite the field's name this is the scrolled content, not a bar.
    grille->ScrollBar = content;
    grille->modeleReel = &CadeauxScene::TuileReelle;
    grille->modeleVirtuel = &CadeauxScene::TuileVirtuelle;

    // The header.
    GameObject* titre = rect(page, "titre", {560, 90}, {0, CaverneCadeaux::YTitreInitial});
    ancrer(titre, {0.5f, 1}, {0.5f, 0.5f});
    image(titre, "panel/header");
    GameObject* tt = stretched(titre, "Texte");
    RectTransform::of(*tt).setOffsetMin({30, 8});
    RectTransform::of(*tt).setOffsetMax({-30, -8});
    label(tt, 48, Color::white());
    // Called after the text is made, so the lights' layer lies above it.
    CadeauxScene::Loupiotes(titre);

    GameObject* tl = rect(page, "Tirelire", {300, 90}, {0, -70});
    ancrer(tl, {0.5f, 1}, {0.5f, 0.5f});
    image(tl, "panel/tooltip");
    GameObject* icone = rect(tl, "Icone", {64, 64}, {-105, 0});
    image(icone, ArtCatalog::iconSprite(BoutonIcones::TIRELIRE))->setRaycastTarget(false);
    GameObject* tlt = rect(tl, "Montant", {190, 76}, {30, 0});
    auto* piggy = tlt->addComponent<Tirelire>();
    piggy->texte = label(tlt, 44, rgb(255, 235, 140));

    GameObject* hg = rect(page, "Haut Gauche", {200, 90}, {120, -70});
    ancrer(hg, {0, 1}, {0.5f, 0.5f});
    GameObject* fond = stretched(hg, "Fond");
    image(fond, "panel/tooltip");
    GameObject* ppi = rect(fond, "Icone", {50, 50}, {-68, 0});
    image(ppi, ArtCatalog::iconSprite(BoutonIcones::PRIZE_POINT))->setRaycastTarget(false);
    GameObject* count = rect(fond, "Count", {130, 70}, {26, 0});
    label(count, 36, Color::white());

    GameObject* hd = rect(page, "Haut Droite", {190, 80}, {-110, -70});
    ancrer(hd, {1, 1}, {0.5f, 0.5f});
    // Build binds no click to this one; home and PP only navigate, so theirs go straight to
    // ViewManager.
    BoutonBase* spend = bouton(hd, "Bouton_Base", {180, 76}, {0, 0}, BoutonColors::VERT, BoutonIcones::NONE, 30);

    // With its anchor moved to the bottom left corner, the position counts from there: the 84-unit
    // button keeps 18 units from the side and 14 from the bottom at any screen height.
    BoutonBase* home = bouton(page, "Bouton_Home", {84, 84}, {60, 56}, BoutonColors::BLEU, BoutonIcones::HOME, 0);
    ancrer(&home->gameObject(), {0, 0}, {0.5f, 0.5f});
    home->AddClickListener(platform::Callback::bindStatic<&ViewManager::AfficherHome>());
    BoutonBase* pp = bouton(page, "Bouton_PP", {84, 84}, {-60, 56}, BoutonColors::VERT, BoutonIcones::COURONNE, 0);
    ancrer(&pp->gameObject(), {1, 0}, {0.5f, 0.5f});
    pp->AddClickListener(platform::Callback::bindStatic<&ViewManager::AfficheEchangePP>());

    GameObject* vaad = rect(page, "VAAD", {520, 70}, {0, 56});
    ancrer(vaad, {0.5f, 0}, {0.5f, 0.5f});
    auto* lv = label(vaad, 30, rgb(255, 235, 140));
    // Undoes the one-line setting of `label`, so a long sentence may break inside the 520 by 70
    // box.
    lv->setWordWrap(true);

    // The banners fly above everything else.
    stretched(page, "Testeur");

    root->addComponent<CadeauxViewElements>();
    auto* vue = root->addComponent<CadeauxView>();
    vue->BoutonPP = pp;
    vue->FX10 = &fxSur;
    // Only the screen's own buttons; those on the tiles are not in this list.
    vue->Boutons = {spend, pp, home};
    // Last on purpose: activating earlier would start the view before its buttons and effect
    // builder are set.
    root->SetActive(true);
}
