// CreationTableau: the explosion passes that fire the cells the rules, rays
// and combinations marked, the explosion of one cell with its effects, sound,
// harvest and jelly, and the whole-board detonation.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "match3/model/LevelLinks.h"
#include "match3/model/ModelChampisM3.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/BoardGrid.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/rules/ClickOnACase.h"
#include "match3/rules/GestionRayonsVertHori.h"
#include "match3/rules/JellyGestion.h"
#include "match3/rules/SonsMatch3.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/CreationTableau.h"
#include "match3/runtime/EffectTemplates.h"
#include "match3/runtime/LevelHud.h"

namespace {

using BS = BoardState;

// Sound numbers handed to LevelLinks::JoueSon, and below them the pop-in time of a jelly tile.
constexpr int ExplosionChampi = 3;
constexpr int ExplosionNormal = 4;
constexpr int JellyRose = 13;
constexpr int JellyVert = 14;
constexpr float SplashSeconds = 0.09f;

PieceView* liveView(CaseMatch3& c) { return c.MyGo && c.MyGo->Exists() ? c.MyGo.get() : nullptr; }

// Does nothing without a host or its views, so the rules run the same with no display.
void effect(std::string_view name, int layer, float x, float y) {
    CreationTableau* host = CreationTableau::Instance();
    if (host && host->Views) host->Views->CreateEffect(std::string(name), layer, x, y);
}

// Must be called before the cell is emptied: it reads the colour now, and InstancierExplosion
// ignores a colour below 1. Without a live view the explosion is placed from 0, 0.
void explode(CaseMatch3& c) {
    float x = 0, y = 0;
    if (PieceView* v = liveView(c)) {
        x = v->AnchoredX();
        y = v->AnchoredY();
    }
    CreationTableau::InstancierExplosion(x, y, c.color(), c.i(), c.j());
}

}  // namespace

// Counts down every marked cell by the frame time and fires it once the timer is strictly below 0.
// A delay of 0.25 with frames of 0.125 passes through 0.125 and 0, then fires on the third pass.
// When several marks are set, the mushroom ones win over the blockage, and the blockage over the
// piece's own type.
void CreationTableau::GestionDesExplosionsforcees() {
    BoardGrid* b = BS::Cases();
    if (!b) return;
    const float dt = frameDelta_;
    const std::uint64_t gen = b->generation();
    for (int i = 0; i < b->lignes(); ++i) {
        for (int j = 0; j < b->colonnes(); ++j) {
            // An explosion may end the board (a win, a rebuild): stop with it.
            if (BS::Cases() != b || b->generation() != gen) return;
            CaseMatch3& c = b->at(i, j);
            ClickOnACase& k = *c.clickOnCase;
            if (c.IsABloc()) continue;
            // The three marks share one timer, ValeurBeforeExplosionForcee, so setting a second
            // mark with a new delay also moves the first.
            if (!k.IsAChampiReadyToexplode && !k.breadyforexplosionForced && !k.IsAChampiReadyToexplodeC9) continue;
            k.ValeurBeforeExplosionForcee -= dt;
            if (!(k.ValeurBeforeExplosionForcee < 0)) continue;
            c.ChampiCantChange = false;
            if (k.IsAChampiReadyToexplode) {
                // The effect comes first because the call after it clears the colour and the mark.
                // InstancierExplosion needs both, the mark telling it that this is not a harvest.
                explode(c);
                GestionDesExplosionsChampi(i, j, 0.5f);
            } else if (k.IsAChampiReadyToexplodeC9) {
                explode(c);
                GestionDesExplosionsChampi(i, j, 1.4f);
            } else if (c.IsPrisonOrFrozen()) {
                // The blast is spent on the blockage; the piece behind it gets no explosion here.
                c.DestructionBlockage();
            } else {
                explode(c);
                TestCaseAutourSiGlacon(i, j);
                const int type = c.type();
                if (type == ModelItemM3::SuperHori || type == ModelItemM3::SuperVerti) {
                    GestionRayonsVertHori::DestructionPieceSuperForcee(i, j, false, -1, -1);
                } else if (type == ModelItemM3::Mega) {
                    ControllerM3::EffetMegaboumSolo(i, j);
                } else {
                    ForceMonExplosion(i, j);
                }
                // Whatever the branch did, this explosion has happened.
                if (BS::Cases() == b && !c.ChampiGoingToExplode() && c.ValeurBeforeExplosionForcee() < 0)
                    c.breadyforexplosionForced(false);
            }
        }
    }
}

// Empties the cell and turns it into a mushroom through BecomeAChampi. The forced pass calls it
// with 0.5 for the plain mark and 1.4 for the C9 one.
void CreationTableau::GestionDesExplosionsChampi(int i, int j, float delay) {
    BoardGrid* b = BS::Cases();
    CaseMatch3* c = b ? b->find(i, j) : nullptr;
    if (!c) return;
    ClickOnACase& k = *c->clickOnCase;
    // The forced mark is set again with the new delay, so the forced pass goes on counting this
    // cell down.
    k.breadyforexplosionForced = true;
    k.ValeurBeforeExplosionForcee = delay;
    k.IsAChampiReadyToexplode = false;
    c->IsAchampiJustToAffiche = true;
    c->ChampiCantChange = false;
    c->color(0);
    c->type(ModelItemM3::Normal);
    k.ImAChampi = true;
    c->BecomeAChampi(delay);
    // The cell has just lost its colour, so the board has to be tested for falls again.
    BS::HavetotestChute = true;
    BS::ReinitDelai(0);
}

// Same countdown as the forced pass, but on its own mark and timer, so the two can run on a cell
// independently. Empty cells are skipped here as well as blocs.
void CreationTableau::GestionDesExplosionsNormales() {
    BoardGrid* b = BS::Cases();
    if (!b) return;
    const float dt = frameDelta_;
    const std::uint64_t gen = b->generation();
    for (int i = 0; i < b->lignes(); ++i) {
        for (int j = 0; j < b->colonnes(); ++j) {
            if (BS::Cases() != b || b->generation() != gen) return;
            CaseMatch3& c = b->at(i, j);
            ClickOnACase& k = *c.clickOnCase;
            if (c.IsABloc() || c.IsACaseVide() || !k.breadyforexplosion) continue;
            k.ValeurBeforeExplosion -= dt;
            if (!(k.ValeurBeforeExplosion < 0)) continue;
            c.ChampiCantChange = false;
            // A blocked cell loses its blockage only: leaving here skips the piece's explosion and
            // the frozen neighbours.
            if (c.IsPrisonOrFrozen()) {
                c.DestructionBlockage();
                continue;
            }
            // The piece as it was before its explosion decides what it does:
            // one whose death makes it a special does not fire as one at once.
            const int type = c.type();
            // Read before explode along with the type, since a Mega sets off its blast here only
            // if it was a mushroom.
            const bool champi = c.IsAChampi();
            explode(c);
            TestCaseAutourSiGlacon(i, j);
            if (type == ModelItemM3::Normal) {
                DestructionPiece(i, j);
            } else if (type == ModelItemM3::SuperHori || type == ModelItemM3::SuperVerti) {
                GestionRayonsVertHori::DestructionPieceSuper(i, j);
            } else if (type == ModelItemM3::Mega && champi) {
                ControllerM3::EffetMegaboumSolo(i, j);
            }
            // Never left set: a colour bomb marked here would explode again every frame.
            if (BS::Cases() == b) k.breadyforexplosion = false;
        }
    }
}

// Empties the cell and asks for a fall test, without which the hole would not be noticed by this
// route.
void CreationTableau::DestructionPiece(int i, int j) {
    BoardGrid* b = BS::Cases();
    CaseMatch3* c = b ? b->find(i, j) : nullptr;
    if (!c) return;
    c->Nullifier();
    BS::HavetotestChute = true;
    BS::ReinitDelai(0);
}

// Hits the four side neighbours, not the diagonal ones; at the board's edge the missing cell is
// skipped. It tests IsFrozen alone, a narrower test than the IsPrisonOrFrozen applied to the
// exploding cell itself.
void CreationTableau::TestCaseAutourSiGlacon(int i, int j) {
    BoardGrid* b = BS::Cases();
    if (!b) return;
    for (auto [di, dj] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
        CaseMatch3* n = b->find(i + di, j + dj);
        if (n && n->IsFrozen()) n->DestructionBlockage();
    }
}

// Plays sound and effect, counts a harvested mushroom, then settles the cell's jelly. An empty
// cell or a colour below 1 stops it at once, jelly included. It does not remove the piece; the
// caller does that afterwards.
void CreationTableau::InstancierExplosion(float x, float y, int colour, int i, int j) {
    BoardGrid* b = BS::Cases();
    CaseMatch3* c = b ? b->find(i, j) : nullptr;
    if (!c || colour < 1 || c->clickOnCase->isacasevide) return;
    ClickOnACase& k = *c->clickOnCase;
    // A mushroom marked to go off as a blast is no harvest: it takes the ordinary sound and scores
    // nothing here.
    if (colour == ModelItemM3::Champi && !k.IsAChampiReadyToexplode && !k.IsAChampiReadyToexplodeC9) {
        // A mushroom harvested.
        if (!ControllerM3::BloqueSonExplosion) LevelLinks::JoueSon(ExplosionChampi);
        // Dropping both marks and leaving the timer below 0 keeps a later pass from firing the
        // same mushroom and counting it twice.
        k.ValeurBeforeExplosionForcee = -0.2f;
        k.breadyforexplosionForced = false;
        k.breadyforexplosion = false;
        ControllerM3::PointCombo += 1;
        // Worked out from row and column, not from x and y, so the effect sits on the grid place
        // even if the view is elsewhere. Row 2, column 1 gives TaillePiece + 50 and -2 *
        // TaillePiece - 70.
        const float fx = static_cast<float>(j) * TaillePiece + 50, fy = -static_cast<float>(i) * TaillePiece - 70;
        effect(EffectTemplates::PieceChampi, FXFrontChampi, fx, fy);
        if (ModelChampisM3::actif)
            effect(EffectTemplates::ScoreChampi(ModelPartieMatch3::bonus_multiplicateur), FXFrontScore, fx, fy);
    } else if (!ControllerM3::BloqueSonExplosion) {
        LevelLinks::JoueSon(ExplosionNormal);
    }
    effect(EffectTemplates::Explosion(colour), CadrePieces, x + 48, y - 60);

    // The pending jelly is applied before the test further down, which reads the cell's jelly
    // colour.
    JellyGestion::ApplyPending(i, j);
    JellyGestion::UpdateMoiToutCaTuSerasBrave(true);
    // The board may have changed during the jelly update, and c belongs to the old one.
    if (BS::Cases() != b) return;

    // The cell's first jelly pops its tile in with a splash.
    auto& shown = b->MyArrayOfJelliesStockValues;
    if (shown.inside(i, j) && shown.at(i, j) < 0 && c->isGreenOrPink()) {
        // A negative stock value means no jelly shown yet; storing the type here is what keeps the
        // splash to the first time.
        shown.at(i, j) = c->JellyType();
        if (b->MyArrayofJellies.inside(i, j))
            if (auto& tile = b->MyArrayofJellies.at(i, j)) tile->PopIn(SplashSeconds);
        const bool green = c->IsGreen();
        if (!green) LevelHud::Get().PulseCellsLeftBubble();
        LevelLinks::JoueSon(green ? JellyVert : JellyRose);
        effect(green ? EffectTemplates::SplashVert : EffectTemplates::SplashRose, CadrePieces, x + 48, y - 60);
    }
}

// Marks the whole board to explode in square rings spreading from the given centre; the forced
// pass does the firing.
void CreationTableau::Rends_Moi_Toutes_Mes_Pieces_En_Etat_dexplosion(int iCoeur, int jCoeur) {
    BoardGrid* b = BS::Cases();
    if (!b) return;
    b->forEachCell([&](CaseMatch3& c) {
        if (c.IsABloc()) return;
        // The larger of the two distances gives the ring. From a centre at (4, 4), cell (2, 5) is
        // in ring 2 and waits 2.7 * 0.275 = 0.7425, while the centre waits 0.1925.
        const int ring = std::max(std::abs(iCoeur - c.i()), std::abs(jCoeur - c.j()));
        c.breadyforexplosionForced(true);
        c.ExploseAcrossBlockage = true;
        c.ValeurBeforeExplosionForcee((static_cast<float>(ring) + 0.7f) * 0.275f);
        // Made Normal so that the forced pass does not launch a ray or a Mega blast for every
        // special piece on the board.
        c.type(ModelItemM3::Normal);
        if (!c.IsBlocked())
            JellyGestion::SetPending(c.i(), c.j(), c.IsGreen() ? JellyGestion::Empty : JellyGestion::Pink);
    });
}
