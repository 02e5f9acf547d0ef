/*
 * Flies a mushroom from the distributor icon to a board piece and bumps that piece as it arrives.
 * PoopSurCase resolves a cell to its piece object, GetPositions works out both ends of the flight
 * in the layer's coordinates, and tweens on a temporary copy run the growth, the travel and the
 * final shrink. The bump has its own timer, so it still happens when no mushroom can be flown.
 */
#include "match3/runtime/Poop_A_champi_Distri.h"

#include "foundation/ExtensionsMethods.h"
#include "foundation/Logger.h"
#include "foundation/SetTimeout.h"
#include "match3/model/LevelLinks.h"
#include "match3/rules/BoardGrid.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/rules/SonsMatch3.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/CreationTableau.h"
#include "match3/runtime/LevelHud.h"
#include "platform/Engine.h"
#include "platform/Templates.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

using platform::Callback;
using platform::GameObject;
using platform::ui::RectTransform;
using platform::tween::Ease;

namespace {
constexpr const char* kCouche = "Canvas x2/Canvas Jeu Portrait/PlacementPlateauPortrait/FxFrontChampiUI";
constexpr const char* kModele = "stChampiDistrib";
}  // namespace

void Poop_A_champi_Distri::PoopSurCase(int i, int j) {
    BoardGrid* b = BoardState::Cases();
    CaseMatch3* c = b ? b->find(i, j) : nullptr;
    CreationTableau* host = CreationTableau::Instance();
    // The whole && chain is the condition, so a missing board, cell, view or host gives null,
    // which PoopMyChampi ignores.
    PoopMyChampi(c && c->MyGo && host && host->Views ? host->Views->PieceObject(*c->MyGo) : nullptr);
}

void Poop_A_champi_Distri::PoopMyChampi(GameObject* piece) {
    if (!piece) return;
    LevelHud::Get().ShakeChampiDispenser();
    LevelLinks::JoueSon(SonsMatch3::TransformChampi);
    platform::Engine& e = piece->engine();
    GameObject* couche = e.find(kCouche);
    if (!couche || !e.templates().has(kModele)) {
        Logger::Log("[Poop_A_champi_Distri] no flying mushroom here, the piece only bumps");
    } else {
        GameObject* vol = e.templates().instantiate(kModele, couche);
        // Must run before the tweens are set up: it fills PosInitiale and PosFinale, which they
        // read.
        GetPositions(*piece, *vol, *couche);
        RectTransform& r = RectTransform::of(*vol);
        r.setLocalScale({0, 0, 1});
        r.setAnchoredPosition({PosInitiale.x, PosInitiale.y});
        platform::tween::scale(r, 1, DelaiScale).setEase(Ease::OutCirc);
        platform::tween::anchorPos(r, {PosFinale.x, PosFinale.y}, Delai).setEase(Ease::InCirc, 1.9f);
        // With Delai 0.4 and DelaiScaleFin 0.1 the shrink runs from 0.3 s to 0.4 s, ending with
        // the travel. The growth is over at 0.2 s, so the two scale tweens never overlap.
        platform::tween::scale(r, 0.7f, DelaiScaleFin)
            .setDelay(Delai - DelaiScaleFin)
            .setEase(Ease::OutCirc)
            .onComplete(Callback::lambda(vol, [vol] { Destroy(vol); }));
    }
    // Bound to the piece: a piece gone meanwhile is not bumped.
    SetTimeout::Add(Callback::lambda(piece, [piece] { TouchePiece(RectTransform::of(*piece)); }), Delai);
}

void Poop_A_champi_Distri::GetPositions(GameObject& piece, GameObject& vol, GameObject& couche) {
    if (vol.parent() != &couche) vol.setParent(&couche, false);
    GameObject* distributeur = ControllerM3::CoupRestantPortrait.get();
    const auto fin = ExtensionsMethods::GetPosInOtherParent(piece, couche, 0, 1, 0, 1);
    // Without the glass panel's icon the mushroom appears on the piece.
    const auto debut = distributeur ? ExtensionsMethods::GetPosInOtherParent(*distributeur, couche, 0.5f, 0.5f, 0.5f, 0.5f)
                                    : fin;
    PosInitiale = {debut.x, debut.y, 0};
    PosFinale = {fin.x, fin.y, 0};
}

void Poop_A_champi_Distri::TouchePiece(RectTransform& rect) {
    // Snaps to 0.7 first so that the tween back to 1 is visible as a bump.
    rect.setLocalScale({0.7f, 0.7f, 1});
    platform::tween::scale(rect, 1, DelaiScaleFin).setEase(Ease::OutCirc);
}

void Poop_A_champi_Distri::Destroy(GameObject* o) {
    if (o) o->engine().destroy(o);
}
