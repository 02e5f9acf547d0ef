/*
 * Keeps the jelly layer in step with the board: holds the jelly a cell takes at its next
 * explosion, counts the cells to colour and redraws tiles. InitializeM3 comes first on a live
 * board, creating the tiles and the gauge total. Rays then write pending values, ApplyPending
 * turns them into real jelly, and UpdateMoiToutCaTuSerasBrave tests the win and redraws what
 * differs. The grids belong to the board, while a static memory of what was last drawn lives apart
 * from it until Reset.
 */
#include "match3/rules/JellyGestion.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "match3/model/LevelLinks.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/CaseMatch3.h"

namespace {

// Shape by side bits (Top 1, Bottom 2, Left 4, Right 8).
constexpr std::array<JellyGestion::KindOfJelly, 16> kShapes = [] {
    using J = JellyGestion;
    // All sixteen masks get an entry below. One left out would silently keep the value 0, which is
    // J0_A, the shape without joined sides.
    std::array<J::KindOfJelly, 16> s{};
    s[0] = J::J0_A;
    s[J::Bottom] = J::J0_B;
    s[J::Right] = J::J0_D;
    s[J::Left] = J::J0_G;
    s[J::Top] = J::J0_H;
    s[J::Left | J::Right] = J::J0_SidesHoriz;
    s[J::Top | J::Bottom] = J::J0_SidesVerti;
    s[J::Bottom | J::Right] = J::J0_BD;
    s[J::Bottom | J::Left] = J::J0_GB;
    s[J::Top | J::Right] = J::J0_HD;
    s[J::Top | J::Left] = J::J0_HG;
    s[J::Left | J::Bottom | J::Right] = J::J0_GBD;
    s[J::Top | J::Bottom | J::Right] = J::J0_HBD;
    s[J::Top | J::Left | J::Bottom] = J::J0_HGB;
    s[J::Top | J::Left | J::Right] = J::J0_HGD;
    s[J::Top | J::Bottom | J::Left | J::Right] = J::J0_HGBD;
    return s;
}();

BoardGrid* board() { return BoardState::Cases(); }

// What the accessors hand out while no board exists; emptied on every call.
template <class T>
Grid<T>& noBoard() {
    static Grid<T> g;
    g = Grid<T>();
    return g;
}

// Jelly of [i, j], or no jelly off the board.
int jellyAt(const BoardGrid& b, int i, int j) { return b.inside(i, j) ? b.at(i, j).JellyType() : JellyGestion::Empty; }

// What the tiles show was drawn from: each cell's jelly and its tile.
constexpr int kNeverDrawn = -1000;  // no jelly value: the first redraw draws every tile
// Tiles are held weakly so that this memory does not keep dropped ones alive. It outlives a
// rebuild of the board, which is why tiles are compared as well as jelly.
struct Drawn {
    Grid<int> jelly;
    Grid<std::weak_ptr<JellyTileView>> tiles;
    std::vector<unsigned char> redraw;
};
Drawn& drawn() {
    static Drawn d;
    return d;
}
// A cell that still has no tile counts as unchanged: an empty weak_ptr reports itself expired, so
// without the !tile branch such a cell would be redrawn on each call.
bool sameTile(const std::weak_ptr<JellyTileView>& kept, const std::shared_ptr<JellyTileView>& tile) {
    // Owner comparison: a tile freed and another made at its address still differ.
    return !kept.owner_before(tile) && !tile.owner_before(kept) && (!tile || !kept.expired());
}

}  // namespace

JellyGestion::KindOfJelly JellyGestion::ShapeForSides(int sides) { return kShapes[sides & 15]; }

Grid<std::shared_ptr<JellyTileView>>& JellyGestion::MyArrayofJellies() {
    BoardGrid* b = board();
    return b ? b->MyArrayofJellies : noBoard<std::shared_ptr<JellyTileView>>();
}

Grid<int>& JellyGestion::MyJelliestype() {
    BoardGrid* b = board();
    return b ? b->MyJelliestype : noBoard<int>();
}

Grid<int>& JellyGestion::MyArrayOfJelliesStockValues() {
    BoardGrid* b = board();
    return b ? b->MyArrayOfJelliesStockValues : noBoard<int>();
}

void JellyGestion::InitializeM3() {
    IsInitialized = false;
    BoardGrid* b = board();
    if (!b) return;
    const int L = b->lignes(), C = b->colonnes();
    b->MyArrayofJellies = Grid<std::shared_ptr<JellyTileView>>(L, C);
    b->MyArrayOfJelliesStockValues = Grid<int>(L, C);
    for (auto& v : b->MyJelliestype) v = NothingPending;
    for (int i = 0; i < L; ++i)
        for (int j = 0; j < C; ++j)
            if (!b->at(i, j).item->IsBlock()) b->MyArrayOfJelliesStockValues.at(i, j) = b->at(i, j).JellyType();
    for (int i = 0; i < L; ++i) {
        for (int j = 0; j < C; ++j) {
            // With the default origin, cell [2, 3] lands at x = 250 + 17 + 300 = 567 and y = -10 -
            // 200 - 25 = -235. Without a factory the slot stays null, and the drawing code skips
            // it.
            auto tile = EmptyJelly ? EmptyJelly(i, j, PositionDepartx + 17 + 100.0f * j, PositionDeparty - 100.0f * i - 25)
                                   : nullptr;
            if (tile) {
                tile->SetAlpha(0);
                tile->DisableAllChildren();
            }
            b->MyArrayofJellies.at(i, j) = std::move(tile);
        }
    }
    // The count also publishes the gauge's total. The redraw then runs without the win test, so
    // building a board cannot report a win.
    RecupereMesNombresDeCases();
    UpdateMoiToutCaTuSerasBrave(false);
    IsInitialized = true;
}

int JellyGestion::RecupereMesNombresDeCases() {
    BoardGrid* b = board();
    if (!b) return NoBoardCount;
    int count = 0;
    // A case-0 cell takes no jelly, ever: counting it would make the level unwinnable.
    b->forEachCell([&](CaseMatch3& c) {
        count += !c.item->IsBlock() && c.item->case_type != ModelItemM3::CaseImmuable;
    });
    LevelLinks::TotalCases = static_cast<float>(count);
    return count;
}

int JellyGestion::CombienDeCasesRestantesAColorier() {
    // Tested here too, so that the caller gets NoBoardCount itself and not that number minus the
    // pink cells.
    if (!board()) return NoBoardCount;
    return RecupereMesNombresDeCases() - CaseMatch3::NombreCasesPink();
}

bool JellyGestion::JellyFull() {
    if (!board()) return false;
    return RecupereMesNombresDeCases() == CaseMatch3::NombreCasesPink();
}

void JellyGestion::UpdateMoiToutCaTuSerasBrave(bool TestWin) {
    if (TestWin && JellyFull()) LevelLinks::JaugePartieComplete();
    redrawChanged();
}

// Compares each cell with what was last drawn, flags the affected tiles, then draws the flagged
// ones. Flagging first means that a tile next to several changed cells is drawn once.
void JellyGestion::redrawChanged() {
    BoardGrid* b = board();
    if (!b) return;
    const int L = b->lignes(), C = b->colonnes();
    if (b->MyArrayofJellies.rows() != L || b->MyArrayofJellies.cols() != C) {
        MetsAJourMonTableauDeJelliesStp();
        MetsAJourMesCornersStp();
        return;
    }
    Drawn& d = drawn();
    const auto n = static_cast<std::size_t>(L) * static_cast<std::size_t>(C);
    // A new board size makes the old memory useless; kNeverDrawn then differs from each cell's
    // jelly, so the whole board is flagged.
    if (d.jelly.rows() != L || d.jelly.cols() != C) {
        d.jelly = Grid<int>(L, C);
        std::fill(d.jelly.begin(), d.jelly.end(), kNeverDrawn);
        d.tiles = Grid<std::weak_ptr<JellyTileView>>(L, C);
    }
    d.redraw.assign(n, 0);
    // A tile's shape reads its four sides and its corners the diagonal cells:
    // a changed cell redraws the tiles of the 3 x 3 block around it.
    bool any = false;
    for (int i = 0; i < L; ++i)
        for (int j = 0; j < C; ++j) {
            const int v = b->at(i, j).JellyType();
            const auto& tile = b->MyArrayofJellies.at(i, j);
            if (d.jelly.at(i, j) == v && sameTile(d.tiles.at(i, j), tile)) continue;
            // The memory is updated while flagging, so a flagged tile must be drawn before
            // returning or its change would be missed next time.
            d.jelly.at(i, j) = v;
            d.tiles.at(i, j) = tile;
            any = true;
            // The bounds clip the block at the edges: a change at [0, 0] on a larger board flags 4
            // tiles, one well inside flags 9.
            for (int r = std::max(0, i - 1); r <= std::min(L - 1, i + 1); ++r)
                for (int c = std::max(0, j - 1); c <= std::min(C - 1, j + 1); ++c) d.redraw[static_cast<std::size_t>(r * C + c)] = 1;
        }
    if (!any) return;
    for (int i = 0; i < L; ++i)
        for (int j = 0; j < C; ++j)
            if (d.redraw[static_cast<std::size_t>(i * C + j)]) refreshTile(i, j);
    for (int i = 0; i < L; ++i)
        for (int j = 0; j < C; ++j)
            if (d.redraw[static_cast<std::size_t>(i * C + j)]) refreshCorners(i, j);
}

void JellyGestion::SetPending(int i, int j, int value) {
    BoardGrid* b = board();
    if (b && b->MyJelliestype.inside(i, j)) b->MyJelliestype.at(i, j) = value;
}

int JellyGestion::Pending(int i, int j) {
    BoardGrid* b = board();
    return b && b->MyJelliestype.inside(i, j) ? b->MyJelliestype.at(i, j) : NothingPending;
}

// Writes both places: with the jelly alone, an older pending value would replace it when the cell
// explodes.
void JellyGestion::SameOnGestionAndArray(int i, int j, int value) {
    BoardGrid* b = board();
    if (!b || !b->inside(i, j)) return;
    b->MyJelliestype.at(i, j) = value;
    b->at(i, j).JellyType(value);
}

void JellyGestion::if_Empty_BecomeRose(int i, int j) {
    BoardGrid* b = board();
    if (!b || !b->inside(i, j)) return;
    if (b->at(i, j).IsEmptyJelly()) SetPending(i, j, Pink);
}

bool JellyGestion::ApplyPending(int i, int j) {
    BoardGrid* b = board();
    if (!b || !b->inside(i, j)) return false;
    int& pending = b->MyJelliestype.at(i, j);
    bool changed = false;
    // Empty (-1) is a real pending value that removes jelly, so the test lets it through: on a
    // green cell -1 differs from 1 and the cell is emptied. Pending pink on a pink cell changes
    // nothing and answers false.
    if (pending >= Empty && pending != b->at(i, j).JellyType()) {
        b->at(i, j).JellyType(pending);
        changed = true;
    }
    // Cleared in every case: a value left behind would repaint the cell at a
    // later explosion, after other rules had changed its jelly.
    pending = NothingPending;
    return changed;
}

int JellyGestion::MatchingSides(int i, int j) {
    BoardGrid* b = board();
    if (!b || !b->inside(i, j)) return 0;
    const int own = b->at(i, j).JellyType();
    // Must come before the comparisons: off the board jellyAt gives Empty, which a cell without
    // jelly at the edge would match.
    if (own < 0) return 0;
    int sides = 0;
    // A pink cell with pink above and to its right collects 1 | 8 = 9, which ShapeForSides turns
    // into J0_HD.
    if (jellyAt(*b, i - 1, j) == own) sides |= Top;
    if (jellyAt(*b, i + 1, j) == own) sides |= Bottom;
    if (jellyAt(*b, i, j - 1) == own) sides |= Left;
    if (jellyAt(*b, i, j + 1) == own) sides |= Right;
    return sides;
}

// Callers must have checked that a board exists and that [i, j] lies on it; just a missing tile is
// tolerated.
void JellyGestion::refreshTile(int i, int j) {
    auto& tile = board()->MyArrayofJellies.at(i, j);
    if (!tile) return;
    const int jelly = board()->at(i, j).JellyType();
    if (jelly < 0) {
        tile->SetAlpha(0);  // keeps its last sprite under a transparent image
        return;
    }
    tile->SetAlpha(255);
    tile->SetSprite(ShapeForSides(MatchingSides(i, j)), jelly != Green);
}

// Corner pieces fill the inner angle of a neighbouring jelly region, so they appear on cells
// holding another jelly or none. The four are independent and can show different jellies.
void JellyGestion::refreshCorners(int i, int j) {
    auto& tile = board()->MyArrayofJellies.at(i, j);
    if (!tile) return;
    const BoardGrid& b = *board();
    const int own = b.at(i, j).JellyType();
    struct CornerCells {
        JellyTileView::Corner corner;
        int di, dj;
    };
    static constexpr CornerCells kCorners[] = {{JellyTileView::Corner::BD, 1, 1},
                                               {JellyTileView::Corner::BG, 1, -1},
                                               {JellyTileView::Corner::HD, -1, 1},
                                               {JellyTileView::Corner::HG, -1, -1}};
    for (const auto& c : kCorners) {
        // A corner lies on the board only when its three cells do; the others are never touched.
        if (!b.inside(i + c.di, j) || !b.inside(i, j + c.dj)) continue;
        // An empty cell with pink below, to the right and on the diagonal between them shows its
        // BD corner in pink. Were the cell pink itself, own would equal v and the corner would be
        // turned off.
        const int v = b.at(i + c.di, j).JellyType();
        const bool shows = (v == Pink || v == Green) && b.at(i + c.di, j + c.dj).JellyType() == v &&
                           b.at(i, j + c.dj).JellyType() == v && own != v;
        if (shows)
            tile->EnableCorner(c.corner, v);
        else
            tile->DisableCorner(c.corner);
    }
}

void JellyGestion::MetsAJourMonTableauDeJelliesStp() {
    BoardGrid* b = board();
    if (!b) return;
    for (int i = 0; i < b->lignes(); ++i)
        for (int j = 0; j < b->colonnes(); ++j) refreshTile(i, j);
}

void JellyGestion::MetsAJourMesCornersStp() {
    BoardGrid* b = board();
    if (!b) return;
    for (int i = 0; i < b->lignes(); ++i)
        for (int j = 0; j < b->colonnes(); ++j) refreshCorners(i, j);
}

void JellyGestion::Reset() {
    // The draw memory is static and would survive the screen, so it is dropped even when no board
    // exists.
    drawn() = Drawn{};
    if (BoardGrid* b = board()) {
        // A grid of null tiles at the board's size keeps indexing by cell valid until InitializeM3
        // makes new ones.
        b->MyArrayofJellies = Grid<std::shared_ptr<JellyTileView>>(b->lignes(), b->colonnes());
        for (auto& v : b->MyJelliestype) v = NothingPending;
    }
    IsInitialized = false;
}
