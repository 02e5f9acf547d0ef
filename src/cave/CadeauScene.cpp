/*
 * Builds the gift screen's object tree in code and stores references to its parts in CadeauView.
 * Build creates an inactive root with the view on it, adds the backdrop, the title block, the
 * choice and tickets pages, the board, the bottom panel and the won-gift block, then activates the
 * root. Case, Piece, Jelly and the effect factories are not run here: Build gives their addresses
 * to the view, which can then create board parts when it needs them. Clicks are bound to
 * CadeauController's static methods, which work on the view registered there.
 */
#include "cave/CadeauScene.h"

#include <string>

#include "app/Scenes.h"
#include "cave/CadeauController.h"
#include "cave/CadeauView.h"
#include "net/ModelTexte.h"
#include "platform/PlaceholderArt.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"
#include "ui/BoutonIcones.h"
#include "ui/SceneBuilding.h"

namespace {

using platform::ArtCatalog;
using platform::GameObject;
using platform::ui::Color;
using platform::ui::Image;
using platform::ui::RectTransform;
using platform::ui::RichTextLabel;
using platform::ui::Vec2;
using SceneBuilding::rect;
using SceneBuilding::rgb;
using SceneBuilding::stretched;

Image* image(GameObject* o, const std::string& sprite, Color c = Color::white()) {
    auto* i = SceneBuilding::addImage(o, sprite, c);
    return i;
}

// Half the size and the full size are passed as the fitting bounds, so a label asked for at 40
// gets 20 and 40.
RichTextLabel* label(GameObject* o, float size, Color color, bool wrap = false) {
    return SceneBuilding::fitSizes(SceneBuilding::addLabel(o, "", size, color, wrap), size * 0.5f, size, wrap);
}

// Hung from the top centre of its parent by its own top edge, as the layouts
// place them by their distance from the top.
GameObject* enHaut(GameObject* parent, const std::string& nom, Vec2 taille, float y) {
    GameObject* o = rect(parent, nom, taille, {0, y});
    SceneBuilding::anchorAt(o, {0.5f, 1}, {0.5f, 1});
    return o;
}

// Anchored by its top edge like the blocks of enHaut, so y -400 puts the top of the button 400
// units below the top of its parent.
BoutonBase* bouton(GameObject* parent, const std::string& nom, Vec2 taille, float y, int couleur, const std::string& t) {
    BoutonBase* b = SceneBuilding::colouredButton(parent, nom, taille, {0, y}, couleur);
    SceneBuilding::anchorAt(&b->gameObject(), {0.5f, 1}, {0.5f, 1});
    b->SetText(t);
    return b;
}

// The pivot is the button's centre, so pos must leave room for half of its 84 units: {-56, -48}
// from the top-right corner leaves 14 at the side and 6 above.
BoutonBase* boutonIcone(GameObject* parent, const std::string& nom, Vec2 ancre, Vec2 pos, int couleur, int icone) {
    BoutonBase* b = SceneBuilding::colouredButton(parent, nom, {84, 84}, pos, couleur);
    SceneBuilding::anchorAt(&b->gameObject(), ancre, {0.5f, 0.5f});
    b->SetText("");
    b->SetIcone(icone);
    return b;
}

// The first number cycles through 1 to 6, and the second changes after the sixth row: row 0 gives
// (1, 1), row 5 gives (6, 1) and row 6 gives (1, 4), so row 6 does not repeat row 0.
std::string pieceDeRangee(int row) { return ArtCatalog::pieceSprite(row % 6 + 1, row < 6 ? 1 : 4); }

}  // namespace

// Anchor and pivot are both the top-left corner, so a position counts from the corner of the board
// to the corner of the cell. Raycasts are off so that the board's images do not catch taps.
GameObject* CadeauScene::Case(GameObject* parent) {
    GameObject* o = rect(parent, "Case", {100, 100}, {});
    SceneBuilding::anchorAt(o, {0, 1}, {0, 1});
    image(o, "cell/plain")->setRaycastTarget(false);
    return o;
}

// Starts with the sprite of row 0; Build gives the view a table of sprites for the other rows.
GameObject* CadeauScene::Piece(GameObject* parent) {
    GameObject* o = rect(parent, "Piece", {100, 100}, {});
    SceneBuilding::anchorAt(o, {0, 1}, {0, 1});
    image(o, pieceDeRangee(0))->setRaycastTarget(false);
    return o;
}

GameObject* CadeauScene::Jelly(GameObject* parent) {
    GameObject* o = rect(parent, "Jelly", {100, 100}, {});
    SceneBuilding::anchorAt(o, {0, 1}, {0, 1});
    // Side mask 0 is a tile joined to no neighbour; BankJellies holds the joined shapes.
    image(o, ArtCatalog::boardJellySprite(true, 0))->setRaycastTarget(false);
    // The fillet in the top-left corner, where a coloured cell on the left meets this one.
    GameObject* coin = rect(o, "Corner", {16, 16}, {0, 0});
    SceneBuilding::anchorAt(coin, {0, 0}, {1, 0});
    image(coin, "m3/jelly/pink/corner/BD")->setRaycastTarget(false);
    // Off at first, so a jelly standing alone shows no fillet.
    coin->SetActive(false);
    return o;
}

GameObject* CadeauScene::Etoile(GameObject* parent) {
    GameObject* o = rect(parent, "FxStar", {60, 60}, {});
    auto* i = image(o, "fx/star", rgb(255, 240, 150));
    i->setRaycastTarget(false);
    // A twinkle over the new piece: it swells and fades once.
    platform::tween::scale(RectTransform::of(*o), 1.8f, 0.45f).setDelay(0.05f);
    platform::tween::fade(*i, 0, 0.45f).setDelay(0.05f);
    return o;
}

// Same size, anchor and pivot as Piece, so the same position makes it cover a piece exactly.
GameObject* CadeauScene::PieceBlanche(GameObject* parent) {
    GameObject* o = rect(parent, "FXPieceBlanche", {100, 100}, {});
    SceneBuilding::anchorAt(o, {0, 1}, {0, 1});
    image(o, "ui/disc", Color::white())->setRaycastTarget(false);
    return o;
}

GameObject* CadeauScene::Eclaboussure(GameObject* parent) {
    GameObject* o = rect(parent, "GeleeExplosion", {60, 60}, {});
    // Here the pivot is the centre, unlike the cells. Over a 100-unit cell whose corner is at
    // {100, -100}, the splash therefore belongs at {150, -150}.
    SceneBuilding::anchorAt(o, {0, 1}, {0.5f, 0.5f});
    image(o, "fx/bubble", rgb(255, 170, 215, 0.8f))->setRaycastTarget(false);
    return o;
}

void CadeauScene::Build() {
    GameObject* root = GameObject::Create(std::string(ScenesName(Scenes::Cadeau)));
    // Inactive while it is being built, so the view does not start with half its references unset;
    // the last line of Build activates it.
    root->SetActive(false);
    root->addComponent<platform::ui::Canvas>();
    // The width is fixed: a taller screen gives the modes more room.
    root->addComponent<platform::ui::CanvasScaler>()->setMatchWidthOrHeight(0);
    auto* vue = root->addComponent<CadeauView>();
    vue->CanvasMaitre = root;

    GameObject* fond = stretched(root, "Fond_View");
    auto* fondImg = image(fond, vue->FondCaverne);
    fondImg->setRaycastTarget(false);
    auto* fitter = fond->addComponent<platform::ui::AspectRatioFitter>();
    // The picture covers the whole screen at its own proportions, and what exceeds the screen is
    // cropped instead of leaving bands.
    fitter->setAspectMode(platform::ui::AspectRatioFitter::AspectMode::EnvelopeParent);
    fitter->setAspectRatio(CadeauView::AspectFondCaverne);
    vue->Fond_View = fondImg;
    vue->FondFitter = fitter;
    vue->FondCaverne = "bg/screen";
    vue->FondPP = "m3/background";

    // The top block: the picture block slides up behind the title while the board is open.
    // FondImage rests at y 0 inside its holder, under the title.
    GameObject* haut = enHaut(root, "ContenantHaut", {720, 170}, -80);
    GameObject* fi = enHaut(haut, "FondImage", {720, 170}, 0);
    image(fi, "panel/popup");
    GameObject* photo = rect(fi, "Image", {150, 130}, {-260, 0});
    vue->image = image(photo, ArtCatalog::iconSprite(BoutonIcones::CADEAU));
    GameObject* chargement = rect(fi, "EffectLoading", {60, 60}, {-260, 0});
    image(chargement, "fx/glow", rgb(255, 236, 150));
    vue->EffectLoading = chargement;
    GameObject* desc = rect(fi, "Description", {520, 140}, {80, 0});
    vue->Description = label(desc, 26, Color::white(), true);
    vue->FondImage = fi;

    // Created after ContenantHaut, so it is drawn over the picture block when that slides up.
    GameObject* titre = enHaut(root, "Titre", {540, 80}, -8);
    image(titre, "panel/header");
    vue->TitreCadeau = label(stretched(titre, "TitreCadeau"), 40, Color::white());
    GameObject* ww = enHaut(root, "WinWith", {600, 60}, -270);
    vue->WinWith = label(ww, 36, rgb(255, 235, 140));
    ww->SetActive(false);

    // The selection.
    GameObject* deux = enHaut(root, "Ilya2ways", {640, 70}, -275);
    // The fixed texts are read once, here, and a missing one leaves its label empty.
    label(deux, 38, Color::white())->setText(ModelTexte::GetTexte(ModelTexte::CAVE_CADEAU_DEUX_FACONS).value_or(""));
    vue->Ilya2ways = deux;
    BoutonBase* goPP = bouton(root, "BoutonGotoPP", {360, 90}, -400, BoutonColors::VERT,
                              ModelTexte::GetTexte(ModelTexte::CAVE_CADEAU_BOUTON_PP).value_or(""));
    goPP->AddClickListener(platform::Callback::bindStatic<&CadeauController::AffichePP>());
    vue->BoutonGotoPP = &goPP->gameObject();
    GameObject* prog = enHaut(root, "Program2fidelite", {600, 60}, -500);
    label(prog, 28, Color::white())->setText(ModelTexte::GetTexte(ModelTexte::CAVE_CADEAU_PROGRAMME_PP).value_or(""));
    vue->Program2fidelite = prog;
    BoutonBase* goT = bouton(root, "BoutonGotoTickets", {360, 90}, -650, BoutonColors::JAUNE,
                             ModelTexte::GetTexte(ModelTexte::CAVE_CADEAU_BOUTON_TICKETS).value_or(""));
    goT->AddClickListener(platform::Callback::bindStatic<&CadeauController::AfficheTickets>());
    vue->BoutonGotoTickets = &goT->gameObject();
    GameObject* promo = enHaut(root, "LoteriesPromo", {600, 60}, -750);
    label(promo, 28, Color::white())->setText(ModelTexte::GetTexte(ModelTexte::CAVE_CADEAU_LOTERIES_PROMO).value_or(""));
    vue->LoteriesPromo = promo;

    // The tickets' page.
    GameObject* gl = enHaut(root, "GagnezAvecLesLotteries", {640, 70}, -275);
    label(gl, 40, rgb(255, 235, 140))->setText(ModelTexte::GetTexte(ModelTexte::CAVE_CADEAU_GAGNEZ_LOTERIES).value_or(""));
    // Starts hidden because it occupies the same place as Ilya2ways, y -275 with the same size,
    // and the two texts would overlap.
    gl->SetActive(false);
    vue->GagnezAvecLesLotteries = gl;
    GameObject* ms = enHaut(root, "MoyenSupp", {620, 200}, -500);
    image(ms, "panel/tooltip");
    GameObject* mst = stretched(ms, "Texte");
    SceneBuilding::inset(mst, 24, 16);
    label(mst, 32, Color::white(), true)->setText(ModelTexte::GetTexte(ModelTexte::CAVE_CADEAU_MOYEN_SUPP).value_or(""));
    // Hidden as well: its box runs from y -500 to -700, across the choice page's second caption
    // and the top of the tickets button.
    ms->SetActive(false);
    vue->MoyenSupp = ms;

    // The board: cells, jellies and pieces in their frame.
    GameObject* cadre = enHaut(root, "Cadre", {400, 400}, -600);
    // enHaut set the pivot on the top edge. Moving it to the centre makes y -600 the middle of the
    // board, and a change of size then spreads evenly around that point.
    RectTransform::of(*cadre).setPivot({0.5f, 0.5f});
    GameObject* bord = stretched(cadre, "Bord");
    // The negative inset pushes the border 14 units outside the board, so it frames the outer
    // cells and does not cover them.
    SceneBuilding::inset(bord, -14, -14);
    image(bord, "m3/frame")->setRaycastTarget(false);
    // The order of the names is the drawing order: cells at the bottom, jellies over them, pieces
    // on top. All three are stretched over the same frame and so share its coordinates.
    for (const char* nom : {"PlateauCases", "ParentJellies", "ParentPieces"}) {
        GameObject* c = stretched(cadre, nom);
        if (std::string(nom) == "PlateauCases") vue->PlateauCases = c;
        else if (std::string(nom) == "ParentJellies") vue->ParentJellies = c;
        else vue->ParentPieces = c;
    }
    cadre->SetActive(false);
    vue->Cadre = cadre;
    vue->MaCase = &CadeauScene::Case;
    vue->MaPiece = &CadeauScene::Piece;
    vue->MaJelly = &CadeauScene::Jelly;
    vue->FxStar = &CadeauScene::Etoile;
    vue->FXPieceBlanche = &CadeauScene::PieceBlanche;
    vue->GeleeExplosion = &CadeauScene::Eclaboussure;
    vue->Cases = {"cell/plain", "cell/plain"};
    // Seven entries, for rows 0 to 6; an index into this table must stay below 7.
    for (int r = 0; r < 7; ++r) vue->PiecesSprites.push_back(pieceDeRangee(r));
    // The tile table in the order of JellyType's constants, drawn from the
    // sides each tile joins (1 top, 2 bottom, 4 left, 8 right).
    for (int cotes : {0, 2, 10, 8, 4, 6, 14, 11, 9, 5, 7, 15, 13, 12})
        vue->BankJellies.push_back(ArtCatalog::boardJellySprite(true, cotes));

    // The bottom panel: the PP balance and the spend button.
    GameObject* bas = rect(root, "PartieBasse", {720, 100}, {0, CadeauView::ValueBassePartieBasse});
    // Anchored by its bottom edge to the bottom of the screen, so its y counts upwards from there,
    // starting at the view's constant.
    SceneBuilding::anchorAt(bas, {0.5f, 0}, {0.5f, 0});
    image(bas, "panel/tooltip");
    GameObject* icone = rect(bas, "Icone", {60, 60}, {-300, 0});
    image(icone, ArtCatalog::iconSprite(BoutonIcones::PRIZE_POINT))->setRaycastTarget(false);
    // Offsets count from the centre of the 720-wide panel: the icon covers x -330 to -270, the
    // balance -260 to 0 and the spend button 70 to 330, so a wider balance must not pass 70.
    GameObject* solde = rect(bas, "nbPP", {260, 70}, {-130, 0});
    vue->nbPP = label(solde, 40, rgb(255, 235, 140));
    BoutonBase* spend = SceneBuilding::colouredButton(bas, "BoutonSpendPP", {260, 80}, {200, 0}, BoutonColors::VERT);
    spend->AddClickListener(platform::Callback::bindStatic<&CadeauController::ClicPP>());
    // Hidden separately from the panel, so showing the panel alone does not bring up the button.
    spend->gameObject().SetActive(false);
    // The view gets both the object, to show or hide it, and the button component on it.
    vue->BoutonSpendPP = &spend->gameObject();
    vue->BoutonSpend = spend;
    bas->SetActive(false);
    vue->PartieBasse = bas;

    // The won gift.
    GameObject* yw = enHaut(root, "YOUWON", {640, CadeauView::TailleYouwon}, -300);
    image(yw, "panel/header");
    GameObject* ywt = stretched(yw, "TexteYouWon");
    SceneBuilding::inset(ywt, 40, 40);
    vue->TexteYouWon = label(ywt, 64, rgb(255, 230, 90));
    vue->YOUWON = yw;
    GameObject* cp = enHaut(root, "CompleteProcedureLegale", {620, CadeauView::TailleCompleterProc}, -600);
    vue->CompleteProcLeg = label(cp, 32, Color::white(), true);
    vue->CompleteProcedureLegale = cp;
    BoutonBase* valider = bouton(root, "ValiderCadeau", {360, CadeauView::TailleValiderCadeau}, -760, BoutonColors::VERT,
                                 ModelTexte::GetTexte(ModelTexte::CAVE_CADEAU_VALIDER).value_or(""));
    valider->AddClickListener(platform::Callback::bindStatic<&CadeauController::AfficheDocuments>());
    vue->ValiderCadeau = &valider->gameObject();

    BoutonBase* aide = boutonIcone(root, "Bouton_Aide", {1, 1}, {-56, -48}, BoutonColors::BLEU, BoutonIcones::AIDE);
    BoutonBase* retour = boutonIcone(root, "Bouton_Retour", {0, 1}, {56, -48}, BoutonColors::BLEU, BoutonIcones::RETOUR);
    // Holds the six buttons created in Build; a button added to the screen has to be listed here
    // too if the view is to treat it like the others.
    vue->Boutons = {aide, retour, goPP, goT, spend, valider};
    root->SetActive(true);
}
