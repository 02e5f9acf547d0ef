/*
 * Builds the object trees of two screens in code, a showcase of winner cards and a paged list of
 * them, and registers one builder for each scene. Both builders follow the same path: create an
 * inactive root, hang backgrounds, labels and buttons from it, add the components that run the
 * screen, and switch the root on last. The cards of both come from BuildCarte, which hands their
 * parts to a Gagnant component. Apart from the arrow signs, labels are created empty here. The
 * helpers keep no state, so each build makes a fresh tree.
 */
#include "cave/WinnersScenes.h"

#include <string>

#include "app/Boutons_Actions.h"
#include "app/ScreenScenes.h"
#include "cave/AppelPopUpCaverneGris.h"
#include "cave/ArrowMoving.h"
#include "cave/ArrowsBoutons.h"
#include "cave/Grossis.h"
#include "cave/PreCadeauxView.h"
#include "platform/ui/CanvasGroup.h"
#include "cave/Caverne_VainqueursView.h"
#include "cave/Defilez.h"
#include "cave/Gagnant.h"
#include "cave/MasterDefilement.h"
#include "platform/PlaceholderArt.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"
#include "ui/BoutonIcones.h"
#include "ui/SceneBuilding.h"
#include "ui/SwipeDetector.h"

namespace {

using platform::ArtCatalog;
using platform::GameObject;
using platform::TextAlign;
using platform::TextVerticalAlign;
using platform::ui::Color;
using platform::ui::RectTransform;
using platform::ui::RichTextLabel;
using platform::ui::Vec2;
using SceneBuilding::rect;
using SceneBuilding::rgb;
using SceneBuilding::stretched;

// The list spaces its cards 250 apart, which leaves 10 between two cards 240 wide. Its rows repeat
// the height 257 as a literal, so change both together.
constexpr Vec2 TAILLE_CARTE{240, 257};

// The text starts empty; a caller with fixed words sets them on the returned label. `size` is the
// largest size and half of it the smallest, so 44 may go down to 22.
RichTextLabel* label(GameObject* o, float size, Color color, bool wrap = true) {
    // Shrinks to half its size before it overflows.
    return SceneBuilding::fitSizes(SceneBuilding::addLabel(o, "", size, color, wrap), size * 0.5f, size, wrap);
}

// Both points are fractions, x from the left and y from the bottom: {0.5, 1} is the middle of the
// top edge, {0, 1} the top left corner.
void ancrer(GameObject* o, Vec2 ancre, Vec2 pivot) { SceneBuilding::anchorAt(o, ancre, pivot); }

// Callers here want either words or a picture: icon -1 with a text size, or an icon with text size
// 0.
BoutonBase* bouton(GameObject* parent, const std::string& nom, Vec2 taille, Vec2 pos, int couleur, int icone,
                   float police) {
    return SceneBuilding::screenButton(parent, nom, taille, pos, couleur, icone, police, 0.5f);
}

// A gold arrow nudging right, towards what it points at.
void flecheMobile(GameObject* parent, Vec2 pos) {
    GameObject* o = rect(parent, "ArrowMoving", {40, 48}, pos);
    label(o, 40, rgb(255, 223, 0), false)->setText(">");
    o->addComponent<ArrowMoving>();
}

// A star popping in and out; sparkles side by side are set apart by their delay.
void etincelle(GameObject* parent, Vec2 pos, float delai) {
    GameObject* o = rect(parent, "Grossis", {24, 24}, pos);
    // Decoration only, so it must not catch touches meant for what lies around it.
    SceneBuilding::addImage(o, "fx/star", rgb(255, 240, 160))->setRaycastTarget(false);
    o->addComponent<Grossis>()->InitialDelai = delai;
}

}  // namespace

// All visible parts hang from the RotateMaster child rather than from the card itself, so a caller
// can place the card or add components to it without touching that child's transform.
GameObject* WinnersScenes::BuildCarte(GameObject* parent, const char* nom) {
    GameObject* carte = rect(parent, nom, TAILLE_CARTE, {});
    GameObject* tourne = stretched(carte, "RotateMaster");
    // The background takes the touches for the whole card; the picture and the rings in front of
    // it let them through.
    SceneBuilding::addImage(tourne, "panel/popup")->setRaycastTarget(true);
    GameObject* photo = rect(tourne, "ImaWinner", {150, 150}, {0, 26});
    // Alpha 0 hides the white placeholder until a picture is shown. Keeping the aspect fits a
    // picture that is not square into the 150 by 150 frame without distortion.
    auto* ima = SceneBuilding::addImage(photo, "ui/white", Color(1, 1, 1, 0));
    ima->setRaycastTarget(false);
    ima->setPreserveAspect(true);
    // Same centre as the picture, {0, 26}, so the rings turn in the middle of the frame; move both
    // together.
    GameObject* ronds = rect(tourne, "ParentRonds", {64, 64}, {0, 26});
    SceneBuilding::addImage(ronds, "ui/disc", rgb(255, 223, 0, 0.8f))->setRaycastTarget(false);
    GameObject* numero = rect(tourne, "CadeauNB", {210, 34}, {0, 108});
    auto* nb = label(numero, 24, Color::white(), false);
    GameObject* valeur = rect(tourne, "CadeauValeur", {210, 36}, {0, -72});
    auto* va = label(valeur, 26, Color::white(), false);
    // The back face: the gift's name alone, in the middle.
    GameObject* nomCadeau = rect(tourne, "NomCadeau", {210, 130}, {0, -10});
    auto* no = label(nomCadeau, 34, rgb(255, 240, 200));

    auto* g = carte->addComponent<Gagnant>();
    g->RotateMaster = tourne;
    g->ParentRonds = ronds;
    g->ImaWinner = ima;
    g->CadeauNB = nb;
    g->CadeauValeur = va;
    g->NomCadeau = no;
    return carte;
}

void WinnersScenes::BuildVainqueurs() {
    GameObject* root = GameObject::Create(std::string(ScenesName(Scenes::Caverne_Vainqueurs)));
    // Stays inactive until the tree is complete and wired. Switching it on must remain the last
    // step, or the screen would go live with fields such as Rang or CanvasMaster still unset.
    root->SetActive(false);
    root->addComponent<platform::ui::Canvas>();
    // Matched by width: a taller screen makes room for the second ribbon.
    root->addComponent<platform::ui::CanvasScaler>()->setMatchWidthOrHeight(0);
    SceneBuilding::addImage(stretched(root, "Fond"), "bg/screen", rgb(120, 50, 70));

    // The heading and the total won at the top.
    GameObject* haut = rect(root, "RectDejaxx", {520, 150}, {0, -62.8f});
    ancrer(haut, {0.5f, 1}, {0.5f, 1});
    SceneBuilding::addImage(haut, "panel/header");
    GameObject* titre = rect(haut, "PourOuvrir", {480, 52}, {0, 40});
    label(titre, 44, Color::white(), false);
    GameObject* total = rect(haut, "DejaXKdos", {480, 76}, {0, -28});
    label(total, 30, rgb(255, 235, 140));
    etincelle(haut, {-252, 62}, 0);
    etincelle(haut, {252, -62}, 0.4f);

    // Two ribbons of six cards each.
    GameObject* rubans = stretched(root, "Rubans");
    for (int rang = 1; rang <= 2; ++rang)
        for (int i = 0; i < 6; ++i) {
            // The row counts from 1 and the card from 0, so the names run from Gagnant_1_0 to
            // Gagnant_2_5.
            const std::string nom = "Gagnant_" + std::to_string(rang) + "_" + std::to_string(i);
            GameObject* c = BuildCarte(rubans, nom.c_str());
            ancrer(c, {0.5f, 1}, {0.5f, 0.5f});
            auto* d = c->addComponent<Defilez>();
            // No position is given here: all twelve cards start on the same spot, and Rang and
            // Index are what tell them apart.
            d->Rang = rang;
            d->Index = i;
        }

    // The invitation and the cave button at the bottom. The invitation is the
    // road to the paginated list of every winner.
    auto* actions = root->addComponent<Boutons::Boutons_Actions>();
    GameObject* voir = rect(root, "RectKdosSee", {640, 70}, {0, 211});
    ancrer(voir, {0.5f, 0}, {0.5f, 0.5f});
    auto* fondVoir = SceneBuilding::addImage(voir, "panel/tooltip", rgb(255, 255, 255, 0.22f));
    // The faint background is the touch surface of the button added next.
    fondVoir->setRaycastTarget(true);
    // The action is picked by its text, so a misspelt name still compiles.
    voir->addComponent<platform::ui::Button>()->onClick().addListener(actions->Action("GotoPrecaverne2"));
    GameObject* voirTexte = stretched(voir, "PourvoirlesKdos");
    // With the matching -16 on the right, the text gets 608 of the 640 width.
    RectTransform::of(*voirTexte).setOffsetMin({16, 0});
    RectTransform::of(*voirTexte).setOffsetMax({-16, 0});
    label(voirTexte, 34, Color::white());
    // The arrow is 40 wide, so it spans -366 to -326 and ends 6 short of the panel's left edge at
    // -320.
    flecheMobile(voir, {-346, 0});
    BoutonBase* cave = bouton(root, "BoutonCliquerIci", {380, 100}, {0, 110}, BoutonColors::VERT, -1, 34);
    ancrer(&cave->gameObject(), {0.5f, 0}, {0.5f, 0.5f});
    // Over the greyed button, for a player without access: says what opens the cave.
    GameObject* gris = rect(root, "BoutonInvisibleGris", {380, 100}, {0, 110});
    ancrer(gris, {0.5f, 0}, {0.5f, 0.5f});
    // Alpha 0 leaves the real button visible underneath. Size, position and anchor repeat those of
    // BoutonCliquerIci and must follow any change to them.
    SceneBuilding::addImage(gris, "ui/white", Color(1, 1, 1, 0));
    // The callback keeps a plain pointer to this component; both sit on the same object, so they
    // go away together.
    auto* appel = gris->addComponent<AppelPopUpCaverneGris>();
    gris->addComponent<platform::ui::Button>()->onClick().addListener(
        platform::Callback::bind<&AppelPopUpCaverneGris::AppelPopUpVousDevezJouer4Parties>(appel));

    // The centre is 64 from each edge and half the size is 48, which leaves a margin of 16 in the
    // corner.
    BoutonBase* retour = bouton(root, "BoutonRetour", {96, 96}, {64, -64}, BoutonColors::BLEU, BoutonIcones::HOME, 0);
    ancrer(&retour->gameObject(), {0, 1}, {0.5f, 0.5f});

    root->addComponent<MasterDefilement>()->CanvasMaster = root;
    root->addComponent<Caverne_VainqueursView>();
    root->SetActive(true);
}

namespace {

// The pivot is on the top edge too, so -y is the distance from the top of the parent to the top of
// the object, whatever its height.
GameObject* enHaut(GameObject* parent, const char* nom, Vec2 taille, float y) {
    GameObject* o = rect(parent, nom, taille, {0, y});
    ancrer(o, {0.5f, 1}, {0.5f, 1});
    return o;
}

// `dix` sets the width and doubles the sign, while `type` gives the direction, so the two must
// agree: R10 with true shows ">>", L1 with false shows "<".
void fleche(GameObject* parent, const char* nom, ArrowsBoutons::QuelBouton type, float x, bool dix) {
    GameObject* o = rect(parent, nom, {dix ? 70.0f : 56.0f, 56}, {x, 0});
    o->addComponent<platform::ui::CanvasGroup>();
    // Nearly invisible, this disc is there to catch touches over the whole arrow, not just on the
    // sign.
    auto* fond = SceneBuilding::addImage(o, "ui/disc", Color(1, 1, 1, 0.01f));
    fond->setRaycastTarget(true);
    const bool gauche = type == ArrowsBoutons::QuelBouton::L1 || type == ArrowsBoutons::QuelBouton::L10;
    const std::string signe = std::string(dix ? (gauche ? "<<" : ">>") : (gauche ? "<" : ">"));
    GameObject* clair = stretched(o, "Arrows");
    label(clair, 44, rgb(255, 223, 0), false)->setText(signe);
    // The same sign in a dull colour, exactly over the bright one; the ArrowsBoutons component
    // receives both objects.
    GameObject* sombre = stretched(o, "ArrowsDark");
    label(sombre, 44, rgb(120, 100, 90), false)->setText(signe);
    GameObject* sel = stretched(o, "Selection");
    SceneBuilding::addImage(sel, "ui/disc")->setRaycastTarget(false);
    auto* a = o->addComponent<ArrowsBoutons>();
    a->Type = type;
    a->Arrows = clair;
    a->ArrowsDark = sombre;
    a->Selection = sel->getComponent<platform::ui::Image>();
}

}  // namespace

void WinnersScenes::BuildPreCadeaux() {
    GameObject* root = GameObject::Create(std::string(ScenesName(Scenes::PreCaverne)));
    root->SetActive(false);
    root->addComponent<platform::ui::Canvas>();
    root->addComponent<platform::ui::CanvasScaler>()->setMatchWidthOrHeight(0);
    SceneBuilding::addImage(stretched(root, "Fond"), "bg/screen", rgb(120, 50, 70));

    GameObject* haut = enHaut(root, "RectDejaxx", {520, 160}, -25);
    SceneBuilding::addImage(haut, "panel/header");
    GameObject* titre = rect(haut, "Titre", {480, 52}, {0, 0});
    ancrer(titre, {0.5f, 1}, {0.5f, 1});
    RectTransform::of(*titre).setAnchoredPosition({0, -14});
    label(titre, 42, Color::white(), false);
    GameObject* total = stretched(haut, "Dejaxx");
    RectTransform::of(*total).setOffsetMin({20, 8});
    // The 66 kept free at the top is the title's offset of 14 plus its height of 52, so the total
    // starts right below it and has 160 - 66 - 8 = 86 of height.
    RectTransform::of(*total).setOffsetMax({-20, -66});
    label(total, 28, rgb(255, 235, 140));
    etincelle(haut, {-252, 74}, 0.2f);
    etincelle(haut, {252, -74}, 0.6f);

    GameObject* fleches = enHaut(root, "RecFleches", {700, 56}, -200);
    // Positions are centres: L10 covers -335 to -265 and L1 -248 to -192, leaving the middle free
    // for the page label, which covers -150 to 150.
    fleche(fleches, "L10", ArrowsBoutons::QuelBouton::L10, -300, true);
    fleche(fleches, "L1", ArrowsBoutons::QuelBouton::L1, -220, false);
    fleche(fleches, "R1", ArrowsBoutons::QuelBouton::R1, 220, false);
    fleche(fleches, "R10", ArrowsBoutons::QuelBouton::R10, 300, true);
    label(rect(fleches, "Page", {300, 50}, {}), 32, Color::white(), false);

    for (int rang = 0; rang < 2; ++rang) {
        // The first row covers 260 to 517 below the top and the second 540 to 797, just above the
        // footer at 800.
        GameObject* r = enHaut(root, rang == 0 ? "RectRank1" : "RectRank2", {768, 257}, -260.0f - 280.0f * rang);
        // enHaut centres the row at x 0; this takes x from the view's own constant instead. Both
        // coordinates are set at once, so y has to be repeated.
        RectTransform::of(*r).setAnchoredPosition({PreCadeauxView::PositionCentrale, -260.0f - 280.0f * rang});
        for (int i = 0; i < 3; ++i) {
            // Numbered across both rows, 0 to 5: the middle card of the second row is 1 * 3 + 1 =
            // 4.
            const std::string nom = "Carte_" + std::to_string(rang * 3 + i);
            GameObject* c = BuildCarte(r, nom.c_str());
            RectTransform::of(*c).setAnchoredPosition({-250.0f + 250.0f * i, 0});
        }
    }

    GameObject* pied = enHaut(root, "RectFooter", {640, 71.5f}, -800);
    label(stretched(pied, "footer"), 26, Color::white());

    GameObject* languette = enHaut(root, "RectLanguetteBas", {768, 160}, -820);
    SceneBuilding::addImage(languette, "panel/tooltip", Color(1, 1, 1, 0.35f))->setRaycastTarget(false);
    // Unlike the panels above, this one is placed by its centre: at 920 the button of height 96
    // covers 872 to 968, inside the tab that runs from 820 to 980.
    GameObject* boutons = rect(root, "RectMesBoutons", {400, 100}, {0, -920});
    ancrer(boutons, {0.5f, 1}, {0.5f, 0.5f});
    bouton(boutons, "CliquezIci", {380, 96}, {0, 0}, BoutonColors::VERT, -1, 32);
    flecheMobile(boutons, {-222, 0});
    GameObject* gris = rect(boutons, "BoutonInvisibleGris", {380, 96}, {0, 0});
    SceneBuilding::addImage(gris, "ui/white", Color(1, 1, 1, 0));
    auto* appel = gris->addComponent<AppelPopUpCaverneGris>();
    gris->addComponent<platform::ui::Button>()->onClick().addListener(
        platform::Callback::bind<&AppelPopUpCaverneGris::AppelPopUpVousDevezJouer4Parties>(appel));

    BoutonBase* retour = bouton(root, "BoutonRetour", {96, 96}, {64, -64}, BoutonColors::BLEU, BoutonIcones::HOME, 0);
    ancrer(&retour->gameObject(), {0, 1}, {0.5f, 0.5f});

    root->addComponent<Gesture::SwipeDetector>();
    root->addComponent<PreCadeauxView>();
    root->SetActive(true);
}

// Hands over functions rather than finished screens. The lambdas capture nothing, so they can be
// kept and called at any time.
void WinnersScenes::Register() {
    ScreenScenes::Register(Scenes::PreCaverne, [] { BuildPreCadeaux(); });
    ScreenScenes::Register(Scenes::Caverne_Vainqueurs, [] { BuildVainqueurs(); });
}
