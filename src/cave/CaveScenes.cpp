/*
 * Builds the locked cave page, the PP exchange page and two pop-ups in code, and files the
 * builders so that each runs when its scene or pop-up is asked for. Small helpers make the shared
 * pieces; each builder lays them out and hands them to a view or pop-up component through its
 * fields. The two scenes create their own root and keep it inactive until everything is wired,
 * while the pop-ups fill a root they are given. No changing state is kept here: once built, the
 * components hold the references.
 */
#include "cave/CaveScenes.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/PopUpTemplates.h"
#include "app/ScreenScenes.h"
#include "cave/AchatPPOffre.h"
#include "cave/AchatPPView.h"
#include "cave/CadeauxLockView.h"
#include "cave/CadeauxScene.h"
#include "cave/CaverneCadeaux.h"
#include "cave/CaverneLockedCadeaux.h"
#include "cave/CaverneLockedLayout.h"
#include "cave/DataPopUp_Migration.h"
#include "cave/PopUpPreCaverne.h"
#include "cave/PopupMigrationCaverne.h"
#include "cave/WinnersScenes.h"
#include "platform/ArtSprites.h"
#include "platform/PlaceholderArt.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Toggle.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"
#include "ui/BoutonIcones.h"
#include "ui/SceneBuilding.h"
#include "ui/TexteLinks.h"
#include "ui/Timer.h"
#include "ui/Tirelire.h"
#include "ui/UiKitServices.h"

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

RichTextLabel* label(GameObject* o, const std::string& text, float size, Color color, bool wrap = true,
                     const std::string& material = "BubCyrilic_OutlineShadow") {
    return SceneBuilding::addLabel(o, text, size, color, wrap, material);
}

void ancrer(GameObject* o, Vec2 ancre, Vec2 pivot) { SceneBuilding::anchorAt(o, ancre, pivot); }

void inset(GameObject* o, float x, float y) { SceneBuilding::inset(o, x, y); }

// A skinned button of the interface kit, woken once its parts are set.
BoutonBase* bouton(GameObject* parent, const std::string& nom, Vec2 taille, Vec2 pos, int couleur, int icone,
                   float police) {
    return SceneBuilding::screenButton(parent, nom, taille, pos, couleur, icone, police, 0.6f);
}

// A tick box with its label on the right.
platform::ui::Toggle* coche(GameObject* parent, const std::string& nom, Vec2 pos, RichTextLabel** texte) {
    // Positions count from the centre of the 560-wide row. The 48-wide box at -256 covers -280 to
    // -232, flush with the left end, and the 480-wide text at 30 covers -210 to 270, which leaves
    // a gap of 22 between them.
    GameObject* ligne = rect(parent, nom, {560, 56}, pos);
    GameObject* boite = rect(ligne, "Boite", {48, 48}, {-256, 0});
    auto* fond = image(boite, "ui/white", rgb(120, 80, 50));
    // The inner square and the mark let the pointer through, so a press lands on the outer frame,
    // the object that carries the toggle.
    image(rect(boite, "Interieur", {40, 40}, {}), "ui/white", rgb(255, 252, 245))->setRaycastTarget(false);
    GameObject* marque = rect(boite, "Coche", {30, 30}, {});
    auto* m = image(marque, "ui/white", rgb(60, 150, 70));
    m->setRaycastTarget(false);
    auto* t = boite->addComponent<platform::ui::Toggle>();
    t->setTargetGraphic(fond);
    t->setGraphic(m);
    // Starts unticked without raising a change event, so building the row never looks like a
    // choice by the player.
    t->setIsOnWithoutNotify(false);
    GameObject* lt = rect(ligne, "Texte", {480, 56}, {30, 0});
    auto* l = label(lt, "", 24, rgb(70, 40, 20), true, "");
    l->setAlignment(TextAlign::Left);
    *texte = l;
    return t;
}

// The panel every cave pop-up stands on, with its header.
RichTextLabel* panneau(GameObject& root, Vec2 taille) {
    // The root takes the panel's size first, because the stretched background follows it. The
    // header is 120 narrower than the panel and rides over its top edge: for a height of 440 it is
    // centred at 200 and covers 155 to 245, while the panel ends at 220.
    RectTransform::of(root).setSizeDelta(taille);
    root.addComponent<platform::ui::CanvasGroup>();
    image(stretched(&root, "Fond"), "panel/popup");
    GameObject* entete = rect(&root, "GroupeTitre", {taille.x - 120, 90}, {0, taille.y / 2 - 20});
    image(entete, "panel/header");
    GameObject* t = stretched(entete, "Titre");
    inset(t, 30, 10);
    return label(t, "", 40, Color::white(), false);
}

BoutonBase* boutonFermer(GameObject& root, Vec2 taille) {
    // Centred 20 in from the top right corner, so a 72-wide button hangs 16 outside the panel on
    // both sides. For a 620 by 440 panel the centre is at (290, 200).
    auto* b = bouton(&root, "BoutonClose", {72, 72}, {taille.x / 2 - 20, taille.y / 2 - 20}, BoutonColors::CLOSE,
                     BoutonIcones::NONE, 30);
    b->taille = BoutonColors::SMALL;
    b->SetText("X");
    return b;
}

}  // namespace

void CaveScenes::BuildLocked() {
    GameObject* root = GameObject::Create(std::string(ScenesName(Scenes::CadeauxLock)));
    // The root stays off until the last line, so the components wake with their fields filled and
    // the whole page beneath them. A piece added after the final activation would miss that
    // moment.
    root->SetActive(false);
    root->addComponent<platform::ui::Canvas>();
    // A match of 1 scales the page by the screen's height alone. The visible width therefore
    // varies with the screen's shape, which is why side pieces are anchored to edges and the strip
    // stretches.
    root->addComponent<platform::ui::CanvasScaler>()->setMatchWidthOrHeight(1);
    image(stretched(root, "Fond"), "bg/screen", rgb(92, 64, 120));
    GameObject* page = stretched(root, "portrait");

    // The piggy bank at the top.
    GameObject* haut = rect(page, "BlocTirelire", {360, CaverneLockedLayout::HAUTEUR_TIRELIRE}, {0, 0});
    // Hung from the top centre, so the y of this block and of the next ones is a distance down
    // from the top of the page.
    ancrer(haut, {0.5f, 1}, {0.5f, 1});
    GameObject* fondTirelire = rect(haut, "FondTirelire", {320, 96}, {0, -10});
    image(fondTirelire, "panel/tooltip");
    GameObject* icone = rect(fondTirelire, "Icone", {70, 70}, {-120, 0});
    image(icone, ArtCatalog::iconSprite(BoutonIcones::TIRELIRE))->setRaycastTarget(false);
    GameObject* tl = rect(fondTirelire, "Tirelire", {200, 80}, {30, 0});
    auto* piggy = tl->addComponent<Tirelire>();
    piggy->texte = label(tl, "", 44, rgb(255, 235, 140), false);

    GameObject* texte = rect(page, "BlocTexte", {680, CaverneLockedLayout::HAUTEUR_TEXTE}, {0, -200});
    ancrer(texte, {0.5f, 1}, {0.5f, 1});
    GameObject* corps = stretched(texte, "Texte");
    inset(corps, 24, 16);
    auto* txt = label(corps, "", 40, Color::white());

    GameObject* bande = rect(page, "carousel_cadeaux", {0, CaverneLockedLayout::HAUTEUR_CAROUSEL}, {0, -500});
    auto& brt = RectTransform::of(*bande);
    brt.setAnchors({0, 1}, {1, 1});
    brt.setPivot({0.5f, 1});
    // With the anchors on both sides, the width here is added to the page's width: 0 means exactly
    // as wide as the page. Only the height is a real size.
    brt.setSizeDelta({0, CaverneLockedLayout::HAUTEUR_CAROUSEL});
    // Cuts off the tiles that slide past the ends of the strip; they are children of the
    // container, which has no size of its own to clip them.
    bande->addComponent<platform::ui::RectMask2D>();
    GameObject* contenu = rect(bande, "container", {0, 0}, {0, 0});
    ancrer(contenu, {0, 0.5f}, {0, 0.5f});
    auto* carrousel = bande->addComponent<CaverneLockedCadeaux>();
    // The carousel component sits on the fixed, masked strip and is given the inner container for
    // its tiles, so moving the tiles leaves the mask in place.
    carrousel->container = contenu;
    // The tiles sit from the left edge, half a tile in.
    RectTransform::of(*contenu).setAnchoredPosition({0, 0});
    auto& crt = RectTransform::of(*contenu);
    crt.setPivot({0, 0.5f});
    crt.setOffsetMin({0, 0});

    GameObject* pied = rect(page, "Pied", {680, CaverneLockedLayout::HAUTEUR_FOOTER}, {0, 40});
    ancrer(pied, {0.5f, 0}, {0.5f, 0.5f});
    label(stretched(pied, "texte_footer"), "", 34, rgb(255, 235, 140), false);

    bouton(page, "Bouton_Home", {96, 96}, {64, -64}, BoutonColors::BLEU, BoutonIcones::HOME, 0);
    // Each round button is found again by the name it was just given, so the two strings must
    // match. Once anchored to a corner, its position counts from there: a 96-wide button centred
    // 64 from both edges leaves a margin of 16.
    ancrer(page->findChild("Bouton_Home"), {0, 1}, {0.5f, 0.5f});
    bouton(page, "Bouton_PP", {96, 96}, {-64, -64}, BoutonColors::VERT, BoutonIcones::COURONNE, 0);
    ancrer(page->findChild("Bouton_PP"), {1, 1}, {0.5f, 0.5f});
    bouton(page, "Bouton_Aide", {84, 84}, {-64, 56}, BoutonColors::ORANGE, BoutonIcones::AIDE, 0);
    ancrer(page->findChild("Bouton_Aide"), {1, 0}, {0.5f, 0.5f});

    // The layout component gets the blocks themselves, and their heights above come from its own
    // constants, so change a height there and not in this builder.
    auto* mise = page->addComponent<CaverneLockedLayout>();
    mise->texte = &RectTransform::of(*texte);
    mise->txt_texte = txt;
    mise->carousel = &brt;
    mise->container = &RectTransform::of(*page);

    root->addComponent<CadeauxLockView>();
    root->SetActive(true);
}

// The panel comes first because it sizes the root and must be drawn behind the rest. The close
// button is made after the bubble, so it is drawn on top.
void CaveScenes::BuildPreCaverne(GameObject& root) {
    const Vec2 taille{620, 440};
    auto* titre = panneau(root, taille);
    // At 280 high and centred at -30, the bubble covers 110 to -170: 45 below the header, whose
    // lower edge is at 155, and 50 above the panel's bottom.
    GameObject* bulle = rect(&root, "Bulle", {540, 280}, {0, -30});
    image(bulle, "ui/white", rgb(247, 229, 200));
    GameObject* t = stretched(bulle, "Texte");
    inset(t, 20, 14);
    auto* texte = label(t, "", 32, rgb(70, 40, 20), true, "");
    // The text must receive the pointer, since the links component on the same object depends on
    // presses that land on it.
    texte->setRaycastTarget(true);
    auto* liens = t->addComponent<TexteLinks>();
    auto* fermer = boutonFermer(root, taille);
    auto* p = root.addComponent<PopUpPreCaverne>();
    p->titre = titre;
    p->texte = texte;
    p->texte_link = liens;
    p->boutonClose = &fermer->gameObject();
}

void CaveScenes::BuildMigration(GameObject& root) {
    const Vec2 taille{680, 760};
    auto* titre = panneau(root, taille);
    auto* p = root.addComponent<PopupMigrationCaverne>();
    p->titre = titre;
    GameObject* bulle = rect(&root, "Bulle", {600, 250}, {0, 165});
    image(bulle, "ui/white", rgb(247, 229, 200))->setRaycastTarget(false);
    GameObject* t1 = rect(bulle, "Texte", {560, 110}, {0, 60});
    p->texte = label(t1, "", 28, rgb(70, 40, 20), true, "");
    GameObject* t2 = rect(bulle, "Texte2", {560, 100}, {0, -60});
    p->texte2 = label(t2, "", 24, rgb(90, 60, 30), true, "");
    GameObject* info = rect(&root, "TexteInfo", {560, 44}, {0, 12});
    auto* li = label(info, "", 26, rgb(255, 235, 140), false);
    li->setRaycastTarget(true);
    p->texte_info = li;
    p->texte_info_links = info->addComponent<TexteLinks>();
    // The tick box helper returns the toggle and hands its label back through a plain pointer, so
    // these two locals carry the labels to the pop-up's fields.
    RichTextLabel* lo = nullptr;
    RichTextLabel* ln = nullptr;
    p->chk_oui = coche(&root, "ChkOui", {0, -50}, &lo);
    p->chk_non = coche(&root, "ChkNon", {0, -170}, &ln);
    p->texte_chk_oui = lo;
    p->texte_chk_non = ln;
    // One body makes both error lines: each entry holds the addresses of the two fields to fill.
    // Each line sits 48 below its own tick row, -50 giving -98 and -170 giving -218, so move the
    // pairs together.
    for (auto [nom, y, erreur, texteErreur] :
         {std::tuple{"ErreurOui", -98.0f, &p->erreur_oui, &p->texte_erreur_oui},
          std::tuple{"ErreurNon", -218.0f, &p->erreur_non, &p->texte_erreur_non}}) {
        GameObject* e = rect(&root, nom, {520, 38}, {20, y});
        image(e, "ui/white", rgb(200, 40, 40, 0.9f))->setRaycastTarget(false);
        *texteErreur = label(stretched(e, "Texte"), "", 22, Color::white(), false, "");
        *erreur = e;
        // Hidden from the start; the pop-up keeps both the box and its text, so a message can be
        // written before the box is shown.
        e->SetActive(false);
    }
    p->btn_non = bouton(&root, "BoutonNon", {240, 84}, {-140, -310}, BoutonColors::ROUGE, BoutonIcones::NONE, 32);
    p->btn_oui = bouton(&root, "BoutonOui", {240, 84}, {140, -310}, BoutonColors::VERT, BoutonIcones::NONE, 32);
}

// The view is added early so that each piece can be stored in it as it is made. It wakes only when
// the root is activated at the end, with all of them in place.
void CaveScenes::BuildEchange() {
    GameObject* root = GameObject::Create(std::string(ScenesName(Scenes::AchatPP)));
    root->SetActive(false);
    root->addComponent<platform::ui::Canvas>();
    root->addComponent<platform::ui::CanvasScaler>()->setMatchWidthOrHeight(1);
    image(stretched(root, "Fond"), "bg/screen", rgb(60, 110, 70));
    GameObject* page = stretched(root, "CanvasMaitre");
    auto* v = root->addComponent<AchatPPView>();
    v->CanvasMaitre = &RectTransform::of(*page);

    // The top bar: PP, piggy bank, crowns, from the left edge.
    auto compteur = [&](const char* nom, float largeur, int icone, Color teinte) {
        // All three counters start at x 0, held by their left edge, and the view receives their
        // rects. Icon and value follow the width: at 200, the icon covers -94 to -38 and the value
        // -37 to 93, inside a plate of -100 to 100.
        GameObject* o = rect(page, nom, {largeur, 80}, {0, -110});
        ancrer(o, {0, 1}, {0, 0.5f});
        image(o, "panel/tooltip");
        image(rect(o, "Icone", {56, 56}, {-largeur / 2 + 34, 0}), ArtCatalog::iconSprite(icone))->setRaycastTarget(false);
        GameObject* t = rect(o, "Valeur", {largeur - 70, 70}, {28, 0});
        return std::pair{o, label(t, "", 34, teinte, false)};
    };
    auto [pp, countPP] = compteur("FondPP", AchatPPView::TailleFond1, BoutonIcones::PRIZE_POINT, rgb(255, 235, 140));
    auto [pig, countPig] = compteur("TirelireJoueur", AchatPPView::TailleTirelire, BoutonIcones::TIRELIRE, rgb(255, 235, 140));
    auto [crown, countCrown] = compteur("FondCrown", AchatPPView::TailleFond2, BoutonIcones::COURONNE, rgb(255, 235, 140));
    v->FondPP = &RectTransform::of(*pp);
    v->TirelireJoueur = &RectTransform::of(*pig);
    v->FondCrown = &RectTransform::of(*crown);
    // Lets the piggy bank's figure shrink from 34 down to 14, so a long amount still fits its
    // plate.
    countPig->setFontSizeRange(14, 34);
    v->CountPP = countPP;
    v->CountCrown = countCrown;
    auto* tl = countPig->gameObject().addComponent<Tirelire>();
    tl->texte = countPig;
    v->CountTirelire = tl;
    // The gifts' target and the burst share the same point on the PP counter. Move both together,
    // or the stars burst away from where the gifts land.
    GameObject* cible = rect(pp, "TargetFX", {10, 10}, {-60, 0});
    v->TargetFX = &RectTransform::of(*cible);
    // The burst where the gifts land: a puff of stars over within the 0.2 s
    // between two starts, so the landings that follow can start it again.
    GameObject* eclat = rect(pp, "FkKdoPart", {10, 10}, {-60, 0});
    auto* ps = eclat->addComponent<platform::ui::ParticleSystem>();
    ps->sprite = platform::ArtSprites::get("fx/star");
    // Emission of 0.05 s plus a longest star life of 0.15 s gives the 0.2 s limit. Lengthening
    // either one makes a burst overlap the next start.
    ps->main.duration = 0.05f;
    ps->main.startLifetime = {0.12f, 0.15f};
    ps->main.startSpeed = {300, 520};
    ps->main.startSize = {22, 40};
    ps->main.startColorA = rgb(255, 235, 140);
    ps->main.startColorB = Color::white();
    ps->main.maxParticles = 200;
    // No steady flow: all the stars, 8 to 12 of them, come from the single burst at time 0.
    ps->emission.rateOverTime = 0;
    ps->emission.bursts.push_back({0, platform::ui::MinMax{8, 12}});
    ps->shape.shape = platform::ui::ParticleSystem::Shape::Circle;
    ps->shape.radius = 6;
    ps->colorOverLifetime.keys = {{0, Color::white()}, {1, {1, 1, 1, 0}}};
    ps->seed = AchatPPView::GRAINE;
    ps->setRaycastTarget(false);
    v->FkKdoPart = ps;
    // Centred 10 past the crown counter's right edge, so the 50-wide button overlaps the plate by
    // 15 and sticks out by 35. As a child of the counter it moves with it.
    auto* plus = bouton(crown, "BoutonAchatCrowns", {50, 50}, {AchatPPView::TailleFond2 / 2 + 10, 0}, BoutonColors::VERT,
                        BoutonIcones::PLUS_MINI, 0);
    v->BoutonAchatCrowns = plus;
    GameObject* retour = &bouton(page, "Bouton_Retour", {84, 84}, {60, -200}, BoutonColors::BLEU, BoutonIcones::HOME, 0)
                              ->gameObject();
    ancrer(retour, {0, 1}, {0.5f, 0.5f});

    // The titles and the countdown above the ladder.
    GameObject* titres = rect(page, "TitreOffres", {720, 60}, {0, -300});
    ancrer(titres, {0.5f, 1}, {0.5f, 1});
    v->TitreOffres = &RectTransform::of(*titres);
    // The three parts share a 720-wide row without touching: -350 to -50, -30 to 190, then the
    // countdown from 205 to 355. A wider one needs its neighbours moved.
    v->DailyOffer = label(rect(titres, "DailyOffer", {300, 56}, {-200, 0}), "", 32, Color::white(), false);
    v->NextOffers = label(rect(titres, "NextOffers", {220, 56}, {80, 0}), "", 26, Color::white(), false);
    GameObject* compte = rect(titres, "TimerNextOffer", {150, 56}, {280, 0});
    // The countdown writes in its own dark colour: a light plate keeps it readable on the page.
    image(compte, "panel/tooltip", rgb(247, 229, 200))->setRaycastTarget(false);
    auto* minuteur = compte->addComponent<ElementsCommuns::Timer>();
    minuteur->texte = label(compte, "", 30, rgb(255, 235, 140), false);
    v->TimerNextOffer = minuteur;

    GameObject* vue = rect(page, "ScrollViewport", {0, AchatPPView::TailleOffreContent}, {0, -380});
    auto& vrt = RectTransform::of(*vue);
    vrt.setAnchors({0, 1}, {1, 1});
    vrt.setPivot({0.5f, 1});
    vrt.setSizeDelta({0, AchatPPView::TailleOffreContent});
    vue->addComponent<platform::ui::RectMask2D>();
    GameObject* contenu = rect(vue, "ScrollContent", {AchatPPView::NBOffres * AchatPPOffre::SizePiece + 100, 0}, {0, 0});
    auto& crt = RectTransform::of(*contenu);
    // Pinned to the left edge and stretched in height, so the width is a real size, one piece per
    // offer plus 100 to spare, while the height of 0 means the same as the viewport.
    crt.setAnchors({0, 0}, {0, 1});
    crt.setPivot({0, 0.5f});
    crt.setSizeDelta({AchatPPView::NBOffres * AchatPPOffre::SizePiece + 100, 0});
    v->ScrollViewport = &vrt;
    v->ScrollContent = &crt;
    // Dragged sideways, held inside its ends so the recentring never springs back.
    auto* defil = vue->addComponent<platform::ui::ScrollRect>();
    defil->setContent(&crt);
    defil->setViewport(&vrt);
    defil->setVertical(false);
    defil->setMovementType(platform::ui::ScrollRect::MovementType::Clamped);
    // A drag between two offers takes the ladder too.
    GameObject* prise = stretched(vue, "Prise");
    image(prise, "ui/white", rgb(0, 0, 0, 0));
    // Fully transparent, yet it still takes the pointer. Being first puts it behind the offers, so
    // their buttons get a press before it does.
    prise->setAsFirstSibling();
    v->Defilement = defil;

    // The bar under the ladder: where the view is, and a handle to move it.
    GameObject* barre = rect(page, "ScrollBar", {0, AchatPPView::TailleScrollBarre}, {0, -900});
    auto& brt = RectTransform::of(*barre);
    brt.setAnchors({0, 1}, {1, 1});
    brt.setPivot({0.5f, 1});
    // The bar follows the page's width less 120, which is 60 free on each side: 600 wide on a page
    // of 720.
    brt.setSizeDelta({-120, AchatPPView::TailleScrollBarre});
    image(barre, "ui/white", rgb(20, 40, 25, 0.6f));
    GameObject* poignee = stretched(barre, "Handle");
    image(poignee, "ui/white", rgb(255, 235, 140));
    auto* sb = barre->addComponent<platform::ui::Scrollbar>();
    sb->setHandleRect(&RectTransform::of(*poignee));
    // Tied to the same scroll area as the ladder, so the handle and a sideways drag act on one
    // position.
    sb->setScrollRect(defil);
    v->ScrollBar = &brt;
    v->BarreDefilement = sb;
    root->SetActive(true);
}

// Builds one offer with its possible looks stacked in the same place. The price rows, the free
// label, the plus sign, the sold banner, the note and the badge all start hidden, so a new offer
// shows none until its component is told what to display.
GameObject* CaveScenes::BuildOffre(GameObject* parent, int index) {
    static const Color teintes[] = {rgb(190, 120, 60), rgb(90, 140, 200), rgb(170, 90, 170),
                                    rgb(80, 160, 110), rgb(200, 80, 80),  rgb(210, 170, 60)};
    GameObject* o = rect(parent, "Offre " + std::to_string(index), {226, 360}, {});
    // Placed by its left edge, so the first offer starts inside the view.
    ancrer(o, {0, 0.5f}, {0, 0.5f});
    auto* offre = o->addComponent<AchatPPOffre>();
    // There are six tints, so the index is held to 0 to 5: 7 takes the last and -1 the first.
    // Change the bound along with the table.
    image(stretched(o, "Fond"), "panel/popup", teintes[std::clamp(index, 0, 5)]);
    GameObject* nom = rect(o, "Nom", {200, 48}, {0, 140});
    offre->titreBouton = label(nom, "", 30, Color::white(), false);
    GameObject* gain = rect(o, "Gain", {200, 60}, {0, 70});
    offre->AchatGain = label(gain, "", 40, rgb(255, 235, 140), false);
    image(rect(o, "Cadeau", {80, 80}, {0, -10}), ArtCatalog::iconSprite(BoutonIcones::CADEAU), rgb(255, 190, 80))
        ->setRaycastTarget(false);

    auto* b = bouton(o, "Bouton_AchatPP", {190, 96}, {0, -114}, BoutonColors::VERT, BoutonIcones::NONE, 0);
    offre->Bouton_AchatPP = &b->gameObject();
    offre->BoutonDeLoffre = b;
    // The price label is passed by reference so that it lands directly in the offer's own field.
    // Both price rows are made at the button's centre, so showing the two at once means moving
    // them apart.
    auto element = [&](const char* nom, int icone, platform::Ref<RichTextLabel>& prix) {
        GameObject* e = rect(&b->gameObject(), nom, {170, 40}, {});
        image(rect(e, "Icone", {34, 34}, {-62, 0}), ArtCatalog::iconSprite(icone))->setRaycastTarget(false);
        prix = label(rect(e, "Prix", {120, 40}, {18, 0}), "", 28, Color::white(), false);
        e->SetActive(false);
        return e;
    };
    offre->ElementPigButton = element("ElementPig", BoutonIcones::TIRELIRE, offre->PrixPig);
    offre->ElementCrowButton = element("ElementCrown", BoutonIcones::COURONNE, offre->PrixCrown);
    GameObject* gratuit = rect(&b->gameObject(), "ElementGratuit", {170, 60}, {});
    offre->TexteGratuit = label(gratuit, "", 34, Color::white(), false, "BubCyrilic_Butons");
    gratuit->SetActive(false);
    offre->ElementGratuit = gratuit;
    GameObject* plus = rect(&b->gameObject(), "Plus", {30, 30}, {-80, 0});
    label(plus, "+", 28, Color::white(), false);
    plus->SetActive(false);
    offre->Plush = plus;

    // Centred like the button, at -114, and 226 wide against 190, so it covers the button
    // completely. It is made later, hence drawn above; the order matters.
    GameObject* bandeau = rect(o, "Bandeau", {226, 96}, {0, -114});
    image(bandeau, "panel/header");
    offre->Sold = label(rect(bandeau, "Texte", {210, 44}, {0, 18}), "", 30, Color::white(), false);
    // Under "sold": when the ladder comes back.
    GameObject* minute = rect(bandeau, "TimerNextOffre", {210, 34}, {0, -22});
    auto* tno = minute->addComponent<ElementsCommuns::Timer>();
    tno->texte = label(minute, "", 24, rgb(255, 235, 140), false, "");
    offre->TimerNextOffre = tno;
    bandeau->SetActive(false);
    offre->Bandeau = bandeau;
    // A badge on the tile's corner, clear of the offer's name.
    GameObject* coche = rect(o, "VpourValider", {48, 48}, {96, 156});
    image(coche, ArtCatalog::iconSprite(BoutonIcones::INFO_MINI), rgb(120, 220, 120));
    coche->SetActive(false);
    offre->VpourValider = coche;

    // Also laid over the button: 110 high at -114, it covers -59 to -169 where the button covers
    // -66 to -162.
    GameObject* encart = rect(o, "Encart", {206, 110}, {0, -114});
    image(encart, "ui/white", rgb(30, 20, 40, 0.8f));
    offre->PourActiver = label(stretched(encart, "Texte"), "", 22, Color::white());
    encart->SetActive(false);
    offre->Encart = encart;
    return o;
}

GameObject* CaveScenes::BuildKdo(GameObject* parent) {
    GameObject* o = rect(parent, "Kdo", {40, 40}, {});
    // Does not take the pointer, so a gift in flight never blocks a press on what it passes over.
    image(o, ArtCatalog::iconSprite(BoutonIcones::CADEAU), rgb(255, 190, 80))->setRaycastTarget(false);
    return o;
}

// Only files the builders and hooks; no scene is built here. The hooks let the interface kit close
// the cave's tooltips and pop-ups without knowing its classes.
void CaveScenes::Register() {
    ScreenScenes::Register(Scenes::CadeauxLock, [] { BuildLocked(); });
    ScreenScenes::Register(Scenes::AchatPP, [] { BuildEchange(); });
    WinnersScenes::Register();
    UiKitServices::Get().CaverneLockedCadeauxCloseAllIB = [] { CaverneLockedCadeaux::CloseAllIB(); };
    ScreenScenes::Register(Scenes::Cadeaux, [] { CadeauxScene::Build(); });
    UiKitServices::Get().CaverneCadeauxCloseAllPopUps = [] {
        // Null when no open cave exists. The answer tells the caller whether there was a cave to
        // close pop-ups in, not whether one was showing.
        auto* g = CaverneCadeaux::Me.get();
        if (g) g->CloseAllPopUps();
        return g != nullptr;
    };
}

void CaveScenes::RegisterPopUps() {
    PopUpTemplates::Register(KindOfPopup::PreCaverne, "PopUpPreCaverne", [](GameObject& r) { BuildPreCaverne(r); });
    // Registered with its data type, unlike the pre-cave pop-up, which is filed by kind and name
    // alone.
    PopUpTemplates::Register<DataPopUp_Migration>(KindOfPopup::MigrationCaverne, "PopupMigrationCaverne",
                                                  [](GameObject& r) { BuildMigration(r); });
}
