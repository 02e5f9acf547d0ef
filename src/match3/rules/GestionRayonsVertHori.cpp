/*
 * Fires the rays of line clearers and the bands of parallel rays. A firing first hands ray objects
 * to the screen's effects, then walks the cells outwards, marking them for a forced explosion and
 * setting the jelly they will take. Both DestructionPieceSuper entry points share one marking
 * routine and empty their source afterwards; bands have their own marking and empty no source.
 * Most jelly changes wait as pending values in JellyGestion, but the starting cells and those hit
 * by the pink-neighbour rule change at once.
 */
#include "match3/rules/GestionRayonsVertHori.h"

#include "match3/rules/BoardState.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/rules/ClickOnACase.h"
#include "match3/rules/JellyGestion.h"

namespace {

BoardGrid* board() { return BoardState::Cases(); }

// A Normal piece that is a piece: an emptied cell keeps type 1 with no colour.
bool normalPiece(const CaseMatch3& c) { return c.IsNormal() && c.color() > 0; }

void spawn(const RayObject& r) {
    if (GestionRayonsVertHori::Effects) GestionRayonsVertHori::Effects->SpawnRay(r);
}

}  // namespace

// Answers the player's selected cell when it is one of the two given cells. A selection from
// another board generation, or one lying outside the board, is refused, so stale coordinates never
// reach the jelly lookup.
std::optional<std::pair<int, int>> GestionRayonsVertHori::swapSelection(int i, int j, int i2, int j2) {
    const auto& sel = ClickOnACase::ChosenOne;
    BoardGrid* b = board();
    if (!b || !sel.selected || sel.generation != b->generation() || !b->inside(sel.i, sel.j)) return std::nullopt;
    const bool sourceOrPartner = (sel.i == i && sel.j == j) || (sel.i == i2 && sel.j == j2);
    if (!sourceOrPartner) return std::nullopt;
    return std::make_pair(sel.i, sel.j);
}

// The source's direction, colour, player move and mushroom state are all read before Nullifier
// empties the cell; emptying it earlier would lose them.
void GestionRayonsVertHori::DestructionPieceSuper(int i, int j) {
    BoardGrid* b = board();
    if (!b || !b->inside(i, j)) return;
    CaseMatch3& source = b->at(i, j);
    const bool vertical = source.IsASuperVertical();
    InstanciationRayonMortel(i, j, vertical, false);
    // The selection belongs to this ray only when the source is a cell the
    // player just swapped; a ray fired later in the cascade has no partner.
    std::optional<std::pair<int, int>> selection;
    if (source.IsAMovedByPlayer()) selection = swapSelection(i, j, i, j);
    const int i2 = selection ? selection->first : i;
    const bool mushroom = source.IsNotNormal() && source.IsAChampi();
    Rends_moi_mes_Cases_Ready_to_exploser(i, j, i2, j, vertical, false, mushroom, selection);
    source.Nullifier();
    BoardState::HavetotestChute = true;
    BoardState::ReinitDelai(0);
}

void GestionRayonsVertHori::DestructionPieceSuperForcee(int i, int j, bool SuperCroix, int i2, int j2) {
    BoardGrid* b = board();
    if (!b || !b->inside(i, j)) return;
    CaseMatch3& source = b->at(i, j);
    const bool vertical = source.IsASuperVertical();
    CaseMatch3* partner = (i2 >= 0 && j2 >= 0) ? b->find(i2, j2) : nullptr;
    bool mushroom = false;
    // One mushroom among the two pieces is enough for the whole ray. The source is asked first,
    // and if it is the mushroom the partner is flagged too, whatever it was.
    if (source.IsNotNormal() && source.IsAChampi()) {
        mushroom = true;
        if (partner) partner->clickOnCase->ImAChampi = true;
    } else if (partner && partner->IsNotNormal() && partner->IsAChampi()) {
        partner->clickOnCase->ImAChampi = true;
        mushroom = true;
    }
    InstanciationRayonMortel(i, j, vertical, SuperCroix);
    source.NotCombotable = true;  // its own ray must not mark it
    const auto selection = partner ? swapSelection(i, j, i2, j2) : std::nullopt;
    Rends_moi_mes_Cases_Ready_to_exploser(i, j, i2 >= 0 ? i2 : i, j, vertical, SuperCroix, mushroom, selection);
    source.Nullifier();
    // The flag has to cover all the half-rays, since each one starts on the source; lifted here,
    // it does not outlast them.
    source.NotCombotable = false;
    BoardState::HavetotestChute = true;
    BoardState::ReinitDelai(0);
}

void GestionRayonsVertHori::Rends_moi_mes_Cases_Ready_to_exploser(int i, int j, int i2, int j2, bool Vertical,
                                                                  bool SuperCroix, bool IsChampiExplosion,
                                                                  std::optional<std::pair<int, int>> selection) {
    BoardGrid* b = board();
    if (!b || !b->inside(i, j)) return;
    if (!b->inside(i2, j2)) {
        i2 = i;
        j2 = j;
    }
    const int A = b->at(i, j).JellyType();
    const int B = selection && b->inside(selection->first, selection->second)
                      ? b->at(selection->first, selection->second).JellyType()
                      : Empty;
    // Pink on either start cell wins; green needs at least one green and no pink. For example A =
    // Empty and B = Green give Green, A = Green and B = Pink give Pink, and two cells without
    // jelly leave c at Empty.
    int c = Empty;
    if (A == Pink || B == Pink)
        c = Pink;
    else if ((A == Green || A == Empty) && (B == Green || B == Empty) && (A == Green || B == Green))
        c = Green;
    // The survey must run before the two writes below, because it reads the board's jelly from the
    // source on: a pink c written first would count as pink on each surveyed half-ray.
    if (DetectIfITouchAPinkJellyOnly(i, j, i2, j2, Vertical, SuperCroix)) c = Pink;
    b->at(i, j).JellyType(c);
    b->at(i2, j2).JellyType(c);

    // One half-ray from the source (k = 0) outwards; the downward one applies the
    // pink-neighbour rule only where it arrives carrying nothing.
    auto halfRay = [&](int di, int dj, bool ruleOnlyWhenEmpty) {
        // Each half-ray starts again from c, so a pink spent on one side of the source is still
        // carried on the other.
        int v = c;
        CaseMatch3* previous = nullptr;
        for (int k = 0;; ++k) {
            const int ci = i + di * k, cj = j + dj * k;
            if (!b->inside(ci, cj)) break;
            CaseMatch3& cell = b->at(ci, cj);
            if (cell.IsABloc()) break;
            cell.ComboExplosion();
            // Explosions run outwards: k = 0 gets a delay of 0.07, k = 1 gets 0.17 and k = 5 gets
            // 0.57.
            cell.ValeurBeforeExplosionForcee(DelayAt(k));
            if (IsChampiExplosion && normalPiece(cell)) cell.clickOnCase->IsAChampiReadyToexplode = true;
            // Kept from before ColorGestion: a ray arriving empty on a pink cell can leave it with
            // v = Pink, so testing v instead would suppress the downward rule just where it
            // applies.
            const int carried = v;
            ColorGestion(cell, v, ci, cj);
            if (previous && (!ruleOnlyWhenEmpty || carried < 0)) pinkNeighbourRule(cell, *previous);
            previous = &cell;
        }
    };
    if (Vertical || SuperCroix) {
        halfRay(1, 0, true);
        halfRay(-1, 0, false);
    }
    if (!Vertical || SuperCroix) {
        halfRay(0, 1, false);
        halfRay(0, -1, false);
    }
    BoardState::ReinitDelai(0);
}

// The two tests run in sequence, not as alternatives: a green p is first written Empty, then the
// second test sees that pending Empty and writes Pink. Green and empty cells before a pink one
// therefore both end pink, in jelly and pending value alike.
void GestionRayonsVertHori::pinkNeighbourRule(CaseMatch3& cell, CaseMatch3& p) {
    if (!cell.IsPink()) return;
    const int pi = p.i(), pj = p.j();
    if (p.IsGreen() || JellyGestion::Pending(pi, pj) == Green) JellyGestion::SameOnGestionAndArray(pi, pj, Empty);
    if (p.IsEmptyJelly() || JellyGestion::Pending(pi, pj) == Empty) JellyGestion::SameOnGestionAndArray(pi, pj, Pink);
}

// Updates color for the next cell. Carrying pink over Empty, Green, Empty, Green, Empty gives
// pending Pink, then pending Empty with the pink spent, then nothing, then the green is picked up
// without a pending write, then pending Green. Prison and frozen cells neither take nor give
// jelly, and the carried value passes them unchanged.
void GestionRayonsVertHori::ColorGestion(CaseMatch3& Case, int& color, int i, int t) {
    if (Case.IsPrisonOrFrozen()) return;
    if (color >= 0) {
        if (color == Pink) {
            if (Case.IsEmptyJelly()) {
                JellyGestion::SetPending(i, t, Pink);
            } else if (Case.IsGreen()) {
                JellyGestion::SetPending(i, t, Empty);
                color = Empty;  // the pink is spent on the green
            }
        } else if (color == Green && Case.IsEmptyJelly()) {
            JellyGestion::SetPending(i, t, Green);
        }
        return;
    }
    if (Case.JellyType() >= 0) color = Case.JellyType();
}

// Surveys the half-rays to the board's edge and answers whether pink was found with no green on
// any of them. Pending values are set even when the answer is false: with a green only on the left
// and a pink on the right, the empty cells on the right still become pending pink.
bool GestionRayonsVertHori::DetectIfITouchAPinkJellyOnly(int i, int j, int i2, int j2, bool Sens, bool Croix) {
    BoardGrid* b = board();
    if (!b || !b->inside(i, j)) return false;
    struct HalfRay {
        int di, dj;
        bool surveyed;
        int state = StateEmpty;
    };
    HalfRay rays[4] = {{1, 0, Sens || Croix}, {-1, 0, Sens || Croix}, {0, 1, Croix || !Sens}, {0, -1, Croix || !Sens}};
    auto walk = [&](const HalfRay& r, auto f) {
        // The walk begins on the source, so a green source makes all surveyed half-rays green and
        // none of them can turn pink.
        for (int ci = i, cj = j; b->inside(ci, cj); ci += r.di, cj += r.dj) f(b->at(ci, cj), ci, cj);
    };
    for (auto& r : rays) {
        if (!r.surveyed) continue;
        walk(r, [&](CaseMatch3& c, int, int) {
            if (c.IsGreen()) r.state = StateGreen;
        });
    }
    bool anyPink = false, anyGreen = false;
    for (auto& r : rays) {
        if (!r.surveyed) continue;
        if (r.state == StateEmpty) {
            bool pink = false;
            walk(r, [&](CaseMatch3& c, int, int) { pink |= c.IsPink(); });
            if (pink) {
                r.state = StatePink;
                // Blocks do not stop the survey: cells past them get pending pink too.
                walk(r, [&](CaseMatch3& c, int ci, int cj) {
                    if (c.IsEmptyJelly()) JellyGestion::SetPending(ci, cj, Pink);
                });
            }
        }
        anyPink |= r.state == StatePink;
        anyGreen |= r.state == StateGreen;
    }
    if (anyPink) {
        for (auto [ci, cj] : {std::pair{i, j}, std::pair{i2, j2}}) {
            if (!b->inside(ci, cj)) continue;
            CaseMatch3& c = b->at(ci, cj);
            if (c.IsEmptyJelly())
                JellyGestion::SetPending(ci, cj, Pink);
            else if (c.IsGreen())
                JellyGestion::SetPending(ci, cj, Empty);
        }
    }
    return anyPink && !anyGreen;
}

void GestionRayonsVertHori::GestionDesRayonsReglables(int i, int j, int n) {
    if (n == 3)
        GestionRayonPar3(i, j);
    else if (n == 5)
        GestionRayonPar5(i, j);
    else if (n == 7)
        GestionRayonPar7(i, j);
}

// Each call gives the band's first ray: with j = 4, columns 3 to 5 are swept up and down, then
// lines i - 1 to i + 1 right and left.
void GestionRayonsVertHori::GestionRayonPar3(int i, int j) {
    InstanciationRayonsReglables(i, j - 1, 3, 0);
    InstanciationRayonsReglables(i, j - 1, 3, 1);
    InstanciationRayonsReglables(i - 1, j, 3, 2);
    InstanciationRayonsReglables(i - 1, j, 3, 3);
}

void GestionRayonsVertHori::GestionRayonPar5(int i, int j) {
    InstanciationRayonsReglables(i, j - 2, 5, 0);
    InstanciationRayonsReglables(i, j - 2, 5, 1);
    InstanciationRayonsReglables(i - 2, j, 5, 3);
    InstanciationRayonsReglables(i - 2, j, 5, 2);
}

void GestionRayonsVertHori::GestionRayonPar7(int i, int j) {
    InstanciationRayonsReglables(i, j - 3, 7, 0);
    InstanciationRayonsReglables(i, j - 3, 7, 1);
    InstanciationRayonsReglables(i - 3, j, 7, 3);
    InstanciationRayonsReglables(i - 3, j, 7, 2);
}

void GestionRayonsVertHori::InstanciationRayonsReglables(int i, int j, int n, int QuelSens) {
    BoardGrid* b = board();
    if (!b) return;
    const bool mushroom = n == 7;
    for (int k = 0; k < n; ++k) {
        if (QuelSens == 0 || QuelSens == 1) {
            const int a = j + k;
            // Rays off the board are skipped, not shifted: a band of 3 centred on column 0 starts
            // at -1 and fires on columns 0 and 1 only.
            if (a < 0 || a >= b->colonnes()) continue;
            CreationDunRayon(i, a, QuelSens);
            Rends_Moi_Mes_Cases_Ready_A_exploser_Pour_Un_Rayon_Reglable(i, a, QuelSens, mushroom);
        } else {
            const int a = i + k;
            if (a < 0 || a >= b->lignes()) continue;
            CreationDunRayon(a, j, QuelSens);
            Rends_Moi_Mes_Cases_Ready_A_exploser_Pour_Un_Rayon_Reglable(a, j, QuelSens, mushroom);
        }
    }
}

void GestionRayonsVertHori::Rends_Moi_Mes_Cases_Ready_A_exploser_Pour_Un_Rayon_Reglable(int i, int j, int QuelSens,
                                                                                       bool Champi) {
    static constexpr int kStep[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};  // up, down, right, left
    BoardGrid* b = board();
    if (!b || QuelSens < 0 || QuelSens > 3) return;
    for (int k = 0;; ++k) {
        const int ci = i + kStep[QuelSens][0] * k, cj = j + kStep[QuelSens][1] * k;
        if (!b->inside(ci, cj)) break;
        CaseMatch3& cell = b->at(ci, cj);
        if (cell.IsABloc()) break;
        cell.ComboExplosion();
        cell.ValeurBeforeExplosionForcee(DelayAt(k));
        // Prison and frozen cells are marked to explode but get no pending jelly, and the ray goes
        // on behind them.
        if (cell.IsPrisonOrFrozen()) continue;
        if (Champi && normalPiece(cell)) cell.clickOnCase->IsAChampiReadyToexplode = true;
        // Green loses its jelly and anything else becomes pink. The test reads the present jelly
        // and only the pending value is written, so a green cell crossed by several rays of the
        // band stays pending Empty instead of turning pink.
        JellyGestion::SetPending(ci, cj, cell.IsGreen() ? Empty : Pink);
    }
}

RayObject GestionRayonsVertHori::CreerGO(int i, int j, int color, bool ScalePositive) {
    RayObject r;
    r.i = i;
    r.j = j;
    // A colour outside 0 to 5 falls back to sprite 1; a piece of colour 0 arrives here as -1 and
    // takes that path.
    r.sprite = (color >= 0 && color < RaySpriteCount) ? color : 1;
    r.x = j * BoardState::TaillePiece + 10;
    r.y = -10 - i * BoardState::TaillePiece;
    r.positiveScale = ScalePositive;
    return r;
}

void GestionRayonsVertHori::InstanciationRayonMortel(int i, int j, bool Vertical, bool lesdeuxBools) {
    BoardGrid* b = board();
    if (!b || !b->inside(i, j)) return;
    const int colour = b->at(i, j).clickOnCase->color - 1;  // read before the cell empties
    auto ray = [&](int sens, bool positive, float rotation) {
        RayObject r = CreerGO(i, j, colour, positive);
        r.sens = sens;
        r.rotationZ = rotation;
        spawn(r);
    };
    const bool horizontal = lesdeuxBools || !Vertical;
    const bool vertical = lesdeuxBools || Vertical;
    if (horizontal) {
        if (j < b->colonnes()) ray(0, true, 0);
        if (j >= 1) ray(1, false, 0);
    }
    if (vertical) {
        if (i < b->lignes()) ray(3, true, -90);
        if (i >= 1) ray(2, true, 90);
    }
}

void GestionRayonsVertHori::CreationDunRayon(int i, int j, int QuelSens) {
    RayObject r;
    r.i = i;
    r.j = j;
    r.sprite = 0;
    r.x = j * BoardState::TaillePiece + 10;
    r.y = -10 - i * BoardState::TaillePiece;
    // RayObject numbers its directions differently from QuelSens: up is 0 here but sens 2, down is
    // 1 but 3, right is 2 but 0, left is 3 but 1. The two numberings must not be mixed.
    switch (QuelSens) {
        case 0: r.rotationZ = 90; r.sens = 2; break;
        case 1: r.rotationZ = -90; r.sens = 3; break;
        case 2: r.x -= BoardState::TaillePiece; r.sens = 0; r.banded = true; break;
        case 3: r.positiveScale = false; r.sens = 1; r.banded = true; break;
        default: return;
    }
    spawn(r);
}
