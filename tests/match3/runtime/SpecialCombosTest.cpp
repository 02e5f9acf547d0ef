/*
 * Puts two special pieces side by side on a quiet 9 x 9 board, fires them together and checks what
 * the blast leaves behind. Board() writes the starting codes, LoadCodes() hands them to the level,
 * and the tests then run time forward in measured steps, so they can stop in the middle of a slide
 * or go on until the board settles. The table test plays pairs to the end and compares pieces and
 * jelly. Others call CreationTableau directly and read the ray emitter or the marked cells before
 * anything has gone off.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "match3/rules/ClickOnACase.h"
#include "match3/rules/EnvoiDeRayon.h"
#include "match3/rules/JellyGestion.h"
#include "match3/runtime/CreationTableau.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace m3level {
namespace {

// A 9 x 9 board without a line (colour 2 + (i + 2j) mod 5), with the given
// cells replaced by codes (case type, colour, piece type).
struct Override {
    int i, j;
    const char* code;
};
// One step right adds 2 to the colour index and one step down adds 1, both mod 5, so no two
// neighbours share a colour and nothing matches by itself. For instance [4, 3] gives 2 + (4 + 6)
// mod 5 = 2, code 121, and [4, 4] gives 2 + (4 + 8) mod 5 = 4, code 141. Colours run from 2 to 6,
// so a mushroom, colour 1, is on the starting board only where an override puts it.
std::vector<std::string> Board(const std::vector<Override>& cells) {
    std::vector<std::string> rows;
    for (int i = 0; i < 9; ++i) {
        std::string line;
        for (int j = 0; j < 9; ++j) {
            std::string code = "1" + std::to_string(2 + (i + 2 * j) % 5) + "1";
            // The search does not stop at a hit, so when two overrides name the same cell the
            // later one wins.
            for (const auto& o : cells)
                if (o.i == i && o.j == j) code = o.code;
            if (j) line += ' ';
            line += code;
        }
        rows.push_back(line);
    }
    return rows;
}

// The jelly of every cell: 'p' pink, 'g' green, '.' none.
std::string Jelly() {
    // The last row ends in a newline like the others, as the expected strings of the table do, so
    // the two are compared as whole strings. Pink is asked first and would win over green.
    std::string out;
    BoardGrid* b = BoardState::Cases();
    for (int i = 0; i < b->lignes(); ++i) {
        for (int j = 0; j < b->colonnes(); ++j) {
            const CaseMatch3& c = b->at(i, j);
            out += c.IsPink() ? 'p' : c.IsGreen() ? 'g' : '.';
        }
        out += '\n';
    }
    return out;
}

class SpecialCombosTest : public LevelFixture {
protected:
    // Returns nothing because gtest's ASSERT_TRUE can only stand in a void function.
    void LoadCodes(const std::vector<std::string>& rows) { ASSERT_TRUE(level->Load(rows, 20, 6)); }
};

// Every special combination, the piece selected first at [4, 3] (on pink
// jelly) and the tapped one at [4, 4], played to its settled board. The jelly
// shows what each one reached: the pieces of one colour, the whole board, a
// 7 x 7, 5 x 5 or 3 x 3 zone with its band of rays, a cross; the mushroom line
// clearer with the mushroom Mega turns the board's mushrooms into line clearers.
struct Combo {
    const char* name;
    const char* selected;
    const char* tapped;
    // The full settled grid, refilled cells included. A change in how new pieces are chosen alters
    // these strings even when the blast reaches the same cells.
    const char* pieces;
    const char* jelly;
    bool mushrooms = false;  // four mushrooms in the corners
};
// In the first entry the Mega aims at colour 2, which starts where (i + 2j) mod 5 is 0: columns 0
// and 5 of row 0, 2 and 7 of row 1, 4 of row 2. Those cells end pink. [0, 7] and [2, 7] are pink
// too although they start with colours 6 and 3, since the jelly is read after the board has
// settled and not after the first hit. The two line clearer with Mega entries of unlike kinds
// expect the same result, as do the last two entries.
const Combo kCombos[] = {
    {"gift Mega with a piece", "234", "121",
     "3n 6n 6n 4n 2n 3n 6n 4n 3n\n"
     "2n 4n 5n 3n 4n 4n 3n 6n 3n\n"
     "3n 4n 6n 4n 3n 3n 4n 3n 4n\n"
     "4n 5n 3n 5n 5n 4n 5n 3n 5n\n"
     "5n 6n 4n 6n 2n 5n 6n 4n 6n\n"
     "6n 3n 5n 3n 3n 6n 3n 5n 3n\n"
     "3n 4n 6n 4n 5n 3n 4n 6n 4n\n"
     "4n 5n 3n 5n 6n 4n 5n 3n 5n\n"
     "5n 6n 4n 6n 3n 5n 6n 4n 6n\n",
     "p....p.p.\n"
     "..p....p.\n"
     "....p..p.\n"
     ".p....p..\n"
     "...pp...p\n"
     "p....p...\n"
     "..p....p.\n"
     "....p....\n"
     ".p....p..\n"},
    {"two mushroom Megas", "214", "114",
     "5n 5n 2n 6n 2n 5n 4n 4n 2n\n"
     "2n 4n 6n 5n 3n 6n 5n 4n 6n\n"
     "5n 2n 3n 3n 2n 4n 4n 2n 5n\n"
     "6v 4n 2n 4n 5h 6n 6n 2n 5n\n"
     "4n 5n 3v 6n 6n 2n 3n 4n 2n\n"
     "5n 2n 6n 4h 6n 3n 4n 2n 3n\n"
     "5n 3n 6n 3M 4n 5n 2h 6n 3n\n"
     "3n 5n 3n 6n 2n 6n 4n 6n 2n\n"
     "2n 6n 2n 5n 4n 4n 5n 5n 3n\n",
     "ppppppppp\n"
     "ppppppppp\n"
     "ppppppppp\n"
     "ppppppppp\n"
     "ppppppppp\n"
     "ppppppppp\n"
     "ppppppppp\n"
     "ppppppppp\n"
     "ppppppppp\n"},
    {"two colour bombs", "234", "144",
     "3n 3n 4n 5n 3n 6n 6n 5n 6n\n"
     "4n 6n 2n 6n 4n 4n 2n 2v 3n\n"
     "6n 3n 4n 6n 5n 2n 6n 4n 2n\n"
     "6n 5n 2n 5n 2n 3n 3n 6n 6n\n"
     "4n 3n 6n 5n 6n 2n 2n 6n 3n\n"
     "3n 2n 5n 6M 2n 2n 3n 2n 6n\n"
     "2n 3h 2n 5n 6n 4n 5n 5n 4n\n"
     "3n 4n 4n 3n 6h 5n 5n 2n 6n\n"
     "4n 2n 6n 3n 3n 4n 3n 4n 3n\n",
     "ppppppppp\n"
     "ppppppppp\n"
     "ppppppppp\n"
     "ppppppppp\n"
     "ppppppppp\n"
     "ppppppppp\n"
     "ppppppppp\n"
     "ppppppppp\n"
     "ppppppppp\n"},
    {"colour bomb with mushroom Mega", "234", "114",
     "5n 3n 3n 6n 5v 6n 5n 3n 5n\n"
     "6n 2n 3n 3n 6n 2n 2n 5n 3n\n"
     "4n 4n 6n 5n 4n 5n 5n 2n 4n\n"
     "3n 6n 6n 6M 2n 6n 3n 5n 6n\n"
     "2n 5n 3n 5n 4n 5n 5n 2n 3n\n"
     "3n 4n 4n 3n 6h 3n 5n 5n 6n\n"
     "4n 2n 6n 3n 3n 2n 3n 4n 2n\n"
     "2n 4n 3n 6n 5n 4n 3n 2v 3n\n"
     "5n 6n 3n 5n 6n 5n 5n 4n 6n\n",
     ".ppppppp.\n"
     "ppppppppp\n"
     "ppppppppp\n"
     "ppppppppp\n"
     "ppppppppp\n"
     "ppppppppp\n"
     "ppppppppp\n"
     "ppppppppp\n"
     ".ppppppp.\n"},
    {"mushroom line clearer with mushroom Mega", "212", "114",
     "4n 3n 6n 3n 6n 2n 4n 4n 6n\n"
     "2n 3n 6n 6n 3n 4n 5n 4n 5n\n"
     "4n 5n 2n 3n 5n 3n 5n 2n 4n\n"
     "6n 6n 3n 4n 6n 4n 6n 3n 5n\n"
     "5n 2n 4n 5n 2n 5n 2n 4n 6n\n"
     "6n 3n 5n 6n 3n 6n 3n 5n 2n\n"
     "4n 4n 6n 3n 5n 2n 4n 6n 3n\n"
     "3n 5n 2n 4n 6n 3n 5n 2n 4n\n"
     "2n 6n 3n 5n 2n 4n 6n 3n 5n\n",
     "ppppppppp\n"
     "p........\n"
     "p........\n"
     "p........\n"
     "p..pp....\n"
     "p........\n"
     "p........\n"
     "p........\n"
     "ppppppppp\n", true},
    {"gift line clearer with colour bomb", "232", "144",
     "4n 5n 5n 3n 5n 6n 3n 6n 6n\n"
     "2n 5n 2n 3n 6n 3n 3n 6n 4n\n"
     "4n 2n 4n 2n 2n 5n 2n 5n 4n\n"
     "6n 5n 5n 6n 5n 6n 5n 2n 6n\n"
     "5n 5n 2n 5n 6n 6n 3n 4n 3n\n"
     "6n 3v 4n 5n 4n 3n 3n 2v 6n\n"
     "4n 4n 6n 3n 6h 4n 5n 4n 2n\n"
     "3n 2n 6n 6n 5n 4n 3n 2n 5n\n"
     "2n 2n 4h 5n 6h 5n 2n 3n 2n\n",
     "p..pppppp\n"
     "ppppppppp\n"
     "ppppppppp\n"
     "pp.pppppp\n"
     "ppppppppp\n"
     "ppppppppp\n"
     "ppppppppp\n"
     "ppppppppp\n"
     "p.ppppppp\n"},
    {"mushroom line clearer with colour bomb", "212", "134",
     "5n 6n 3n 6n 4n 5n 6n 2n 4n\n"
     "4n 3n 6n 6n 4n 6n 3n 2n 2n\n"
     "3n 2n 6n 4n 2n 4n 2n 6n 5n\n"
     "2n 4n 3n 5n 6n 2n 6n 3n 5n\n"
     "3n 6n 4n 2n 3h 4n 5n 5n 4n\n"
     "4n 6n 4n 2n 6n 6n 3n 5n 2n\n"
     "2n 4n 2n 6n 5h 3n 2n 6n 3n\n"
     "3n 5n 6n 5n 6M 5M 2n 2n 4n\n"
     "4n 6n 3v 2n 5n 3h 4n 3n 5n\n",
     "..ppppppp\n"
     "..ppppppp\n"
     "ppppppppp\n"
     "ppppppppp\n"
     "ppppppppp\n"
     "ppppppppp\n"
     "ppppppppp\n"
     "..ppppp..\n"
     "ppppppppp\n"},
    {"gift line clearer with mushroom Mega", "232", "114",
     "5n 6n 3n 6n 4n 5n 6n 2n 4n\n"
     "4n 3n 6n 6n 4n 6n 3n 2n 2n\n"
     "3n 2n 6n 4n 2n 4n 2n 6n 5n\n"
     "2n 4n 3n 5n 6n 2n 6n 3n 5n\n"
     "3n 6n 4n 2n 3h 4n 5n 5n 4n\n"
     "4n 6n 4n 2n 6n 6n 3n 5n 2n\n"
     "2n 4n 2n 6n 5h 3n 2n 6n 3n\n"
     "3n 5n 6n 5n 6M 5M 2n 2n 4n\n"
     "4n 6n 3v 2n 5n 3h 4n 3n 5n\n",
     "..ppppppp\n"
     "..ppppppp\n"
     "ppppppppp\n"
     "ppppppppp\n"
     "ppppppppp\n"
     "ppppppppp\n"
     "ppppppppp\n"
     "..ppppp..\n"
     "ppppppppp\n"},
    {"mushroom and gift line clearers", "212", "133",
     "2n 6n 4n 2n 4n 6n 2n 3n 4n\n"
     "3n 4n 6n 3n 2n 2n 5n 5n 4n\n"
     "4n 3n 5n 5n 4n 5n 6M 4n 6n\n"
     "2n 4n 6n 6n 5n 2n 3n 6n 3n\n"
     "3n 5n 2n 6n 6n 5n 4n 2n 4n\n"
     "4n 6n 3n 4n 5M 4n 6n 3n 5n\n"
     "3n 5n 2n 3h 2n 3n 5n 2n 4n\n"
     "4n 6n 3n 4n 4n 3n 6n 3n 5n\n"
     "5n 2n 4n 2n 6n 5n 2n 4n 6n\n",
     "...ppp.p.\n"
     "...ppppp.\n"
     "...ppp...\n"
     "ppppppppp\n"
     "ppppppppp\n"
     "ppppppppp\n"
     "...ppp...\n"
     "...ppp...\n"
     "...ppp...\n"},
    {"two gift line clearers", "232", "143",
     "4n 3n 2n 3n 4n 2n 5n 4n 3n\n"
     "2n 4n 6n 3h 6n 2n 4n 6n 3n\n"
     "3n 5n 2n 4n 4n 3n 5n 2n 4n\n"
     "4n 6n 3n 5n 2n 4n 6n 3n 5n\n"
     "5n 2n 4n 6n 4n 5n 2n 4n 6n\n"
     "2n 4n 6n 3n 6n 2n 4n 6n 3n\n"
     "3n 5n 2n 4n 5n 3n 5n 2n 4n\n"
     "4n 6n 3n 5n 6n 4n 6n 3n 5n\n"
     "5n 2n 4n 6n 4n 5n 2n 4n 6n\n",
     "...pp....\n"
     "...pp....\n"
     "....p....\n"
     "....p....\n"
     "ppppppppp\n"
     "....p....\n"
     "....p....\n"
     "....p....\n"
     "....p....\n"},
    {"two mushroom line clearers", "212", "113",
     "4n 3n 2n 3n 4n 2n 5n 4n 3n\n"
     "2n 4n 6n 3h 6n 2n 4n 6n 3n\n"
     "3n 5n 2n 4n 4n 3n 5n 2n 4n\n"
     "4n 6n 3n 5n 2n 4n 6n 3n 5n\n"
     "5n 2n 4n 6n 4n 5n 2n 4n 6n\n"
     "2n 4n 6n 3n 6n 2n 4n 6n 3n\n"
     "3n 5n 2n 4n 5n 3n 5n 2n 4n\n"
     "4n 6n 3n 5n 6n 4n 6n 3n 5n\n"
     "5n 2n 4n 6n 4n 5n 2n 4n 6n\n",
     "...pp....\n"
     "...pp....\n"
     "....p....\n"
     "....p....\n"
     "ppppppppp\n"
     "....p....\n"
     "....p....\n"
     "....p....\n"
     "....p....\n"},
};

// The pairs run one after another on the same level object, each load replacing the board the pair
// before it left.
TEST_F(SpecialCombosTest, EveryCombinationSettlesWithItsGridAndJelly) {
    for (const Combo& c : kCombos) {
        SCOPED_TRACE(c.name);
        std::vector<Override> cells = {{4, 3, c.selected}, {4, 4, c.tapped}};
        // k / 2 * 8 and k % 2 * 8 give the corners [0, 0], [0, 8], [8, 0] and [8, 8]. Their effect
        // shows in the expected jelly of that entry: the top row, the bottom row and the left
        // column are pink, though the pair itself sits in the middle.
        if (c.mushrooms)
            for (int k = 0; k < 4; ++k) cells.push_back({k / 2 * 8, k % 2 * 8, "111"});
        LoadCodes(Board(cells));
        level->RunFor(0.5);
        // Taken as a base because the level is shared by the whole table: the check below asks for
        // exactly one more ended move, whatever the count was before.
        const int ended = level->movesEnded;
        level->Swap(4, 3, 4, 4);
        ASSERT_GT(level->RunUntilSettled(30), 0) << level->Dump();
        EXPECT_EQ(level->movesEnded, ended + 1);
        // Once the board has settled no ray emitter may still be counted as running.
        EXPECT_EQ(EnvoiDeRayon::CombienDeMegasActuelement, 0);
        EXPECT_EQ(level->Pieces(), c.pieces);
        EXPECT_EQ(Jelly(), c.jelly);
    }
}

// rfind with position 0 can only match at the start, so this is a "starts with" test. A bare
// effect name accepts that effect with any values after it, and a longer prefix pins the values as
// well.
bool made(const RecordingBoardViews& v, const std::string& prefix) {
    for (const auto& e : v.effects)
        if (e.rfind(prefix, 0) == 0) return true;
    return false;
}

// Follows one swap through time: 0.3 s of slide and 0.2 s of meeting put the effect at 0.5 s. The
// checks stand on both sides of that moment, at 0.45 s and 0.55 s.
TEST_F(SpecialCombosTest, AMegaAndItsPartnerMeetHalfWayBeforeTheBlast) {
    LoadCodes(Board({{4, 3, "134"}, {4, 4, "121"}}));
    level->RunFor(0.5);
    level->Swap(4, 3, 4, 4);
    const auto a = CreationTableau::GetPositionPiece(4, 3), b = CreationTableau::GetPositionPiece(4, 4);
    level->RunFor(0.45);  // the 0.3 s slide, then the 0.2 s meeting
    EXPECT_FALSE(made(*views, "MegaCadeauFX"));
    // The Mega keeps its type while the two pieces meet. Its cell and the partner's are emptied,
    // colour 0, only with the blast, as the checks after the next 0.1 s show.
    EXPECT_EQ(cell(4, 3).type(), ModelItemM3::Mega);
    for (int j : {3, 4}) {
        EXPECT_FLOAT_EQ(cell(4, j).MyGo->AnchoredX(), (a.x + b.x) / 2) << j;
        EXPECT_FLOAT_EQ(cell(4, j).MyGo->AnchoredY(), (a.y + b.y) / 2) << j;
    }
    level->RunFor(0.1);
    // The gift Mega's effect half-way between the cells, aiming at the piece's colour.
    EXPECT_TRUE(made(*views, "MegaCadeauFX 3 364 -410")) << views->effects.back();
    EXPECT_EQ(cell(4, 3).color(), 0);
    EXPECT_EQ(cell(4, 4).color(), 0);
    level->Step();  // the emitter starts on the next frame
    EXPECT_EQ(EnvoiDeRayon::CombienDeMegasActuelement, 1);
}

// Calls the blast directly, without a swap or a slide, so the emitter can be read before it has
// run a frame.
TEST_F(SpecialCombosTest, TheMegaBlastAimsAtThePartnerAndStartsFromThePinkCell) {
    struct Case {
        const char* first;   // [4, 3]
        const char* second;  // [4, 4]
        // The colour of the piece that is not the Mega: 2 in all four cases, while the Mega itself
        // has colour 3.
        int colour;
        int originJ;
    };
    // Whichever cell holds the Mega, the rays aim at the other's colour; the
    // second cell is the origin only when it alone is on pink jelly.
    for (const Case& c : {Case{"134", "121", 2, 3}, Case{"121", "134", 2, 3}, Case{"134", "221", 2, 4},
                          Case{"234", "221", 2, 3}}) {
        SCOPED_TRACE(std::string(c.first) + " " + c.second);
        LoadCodes(Board({{4, 3, c.first}, {4, 4, c.second}}));
        CreationTableau::EffetMegaboum(4, 3, 4, 4, false, 0);
        auto* fx = engine().find("MegaCadeauFX");
        ASSERT_TRUE(fx);
        auto* e = fx->getComponent<EnvoiDeRayon>();
        ASSERT_TRUE(e);
        EXPECT_EQ(e->ColorIWannaDestroy, c.colour);
        EXPECT_EQ(e->JCommanditaire, c.originJ);
        // The pair stands in columns 3 and 4, which add up to 7, so 7 - originJ is the column of
        // the other cell.
        EXPECT_EQ(e->jc2, 7 - c.originJ);
        EXPECT_FALSE(e->RayonHyperDouble);
        // The effect is looked up by name, so this one has to be gone before the next case, or
        // find could return it again.
        engine().destroy(fx);
        level->Step();
    }
}

// With 4 gift colours the draw gives 2 or 3, never 4. With 2 or 1 no colour lies between 2 and the
// one below the top, and the blast must still settle on 2.
TEST_F(SpecialCombosTest, ALoneMushroomMegaNeverAimsAtTheTopColourNorDrawsFromAnEmptyRange) {
    // Gift colours 2..nbCouleurSky: the draws stop one below the top colour.
    for (int sky : {2, 1, 4}) {
        SCOPED_TRACE(sky);
        LoadCodes(Board({{0, 0, "114"}}));
        // Set after the load, so that nothing the load does to the colour count can replace the
        // value under test.
        ModelPartieMatch3::nbCouleurSky = sky;
        CreationTableau::EffetMegaboumSolo(0, 0);
        auto* fx = engine().find("MegaChampiFX");
        ASSERT_TRUE(fx);
        auto* e = fx->getComponent<EnvoiDeRayon>();
        ASSERT_TRUE(e);
        if (sky <= 2)
            EXPECT_EQ(e->ColorIWannaDestroy, 2);
        else
            EXPECT_TRUE(e->ColorIWannaDestroy == 2 || e->ColorIWannaDestroy == 3) << e->ColorIWannaDestroy;
        EXPECT_TRUE(e->IsInCombo);
        EXPECT_EQ(e->ICommanditaire, 0);
        EXPECT_EQ(cell(0, 0).color(), 0);
        engine().destroy(fx);
        level->Step();
    }
}

// A zone of 7 reaches 3 cells out from its centre. Around [0, 0] only rows 0 to 3 and columns 0 to
// 3 are on the board, so 16 of the 49 cells are marked and the rest of the zone must be dropped
// without touching other cells.
TEST_F(SpecialCombosTest, AZoneAtACornerMarksOnlyTheBoardsCells) {
    LoadCodes(Board({{0, 1, "511"}}));
    CreationTableau::Detruismoimazone(0, 0, 7);
    int marked = 0;
    BoardState::Cases()->forEachCell([&](CaseMatch3& c) {
        const bool in = c.i() <= 3 && c.j() <= 3;
        EXPECT_EQ(c.breadyforexplosionForced(), in) << c.i() << " " << c.j();
        EXPECT_EQ(c.IsAChampiReadyToexplode(), in);
        if (in) ++marked;
    });
    EXPECT_EQ(marked, 16);
    // The centre has a fixed delay of 0.3. Two steps out, at [2, 2], the delay is only known to
    // lie between 0.7 and 0.85, so that cell is checked against a range.
    EXPECT_FLOAT_EQ(cell(0, 0).ValeurBeforeExplosionForcee(), 0.3f);
    EXPECT_EQ(cell(0, 0).color(), 0);
    EXPECT_GE(cell(2, 2).ValeurBeforeExplosionForcee(), 0.7f);
    EXPECT_LE(cell(2, 2).ValeurBeforeExplosionForcee(), 0.85f);
    // The jelly change is held as pending: emptied for the one cell loaded with another case type,
    // pink for a plain cell in the zone, and nothing for [4, 4], one step outside it.
    EXPECT_EQ(JellyGestion::Pending(0, 1), JellyGestion::Empty);  // green goes
    EXPECT_EQ(JellyGestion::Pending(1, 1), JellyGestion::Pink);
    EXPECT_EQ(JellyGestion::Pending(4, 4), JellyGestion::NothingPending);
}

// Both pieces are gift line clearers, types 2 and 3, so the two directions make one cross.
TEST_F(SpecialCombosTest, TwoLineClearersOfOneKindFireOneCrossAndCarryPinkOnly) {
    struct Case {
        const char* selected;
        const char* tapped;
        bool partnerPink;
    };
    // The tapped cell on pink hands it to the partner; with neither on jelly
    // nothing changes.
    for (const Case& c : {Case{"132", "243", true}, Case{"132", "143", false}}) {
        LoadCodes(Board({{4, 3, c.selected}, {4, 4, c.tapped}}));
        level->RunFor(0.5);
        level->Swap(4, 3, 4, 4);
        // Just past the 0.3 s slide, so the cross has been fired but the board has not yet
        // settled.
        level->RunFor(0.32);
        EXPECT_EQ(cell(4, 3).IsPink(), c.partnerPink);
        // The partner goes off as a plain piece, at once.
        EXPECT_EQ(cell(4, 3).type(), ModelItemM3::Normal);
        // Exactly one sound 12 shows that the pair fired a single cross and not one for each
        // piece.
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 12), 1);
        sounds.clear();
        level->RunUntilSettled(30);
    }
}

}  // namespace
}  // namespace m3level
