/*
 * Checks how jelly spreads along a matched run or a 2x2 square, first through the rule functions
 * alone and then through the whole match pass. A run written as text becomes a small board, the
 * rule for its length is applied along a row or a column, and the cells are read back as text. The
 * same text also goes through a closed form, and both answers must agree for every pattern of
 * three to five cells.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardFixture.h"
#include "match3/rules/TestsPiecesAligne.h"
#include "match3/rules/UtilsM3Alignement.h"

using match3_testing::BoardFixture;
using match3_testing::ResetBoardStatics;
using match3_testing::rows;

namespace {

// Jelly states of a run written as text: P pink, G green, . none, I an ice
// cell (no jelly, takes none), Z a plain cell holding the "no tile" value -3.
std::string codeOf(char c) {
    switch (c) {
        case 'P': return "221";
        case 'G': return "521";
        case 'I': return "321";
        default: return "121";
    }
}

class JellyAlongLines : public BoardFixture {
protected:
    // Builds the run on line 0 (or column 0) and applies the run rule.
    std::string RunRule(const std::string& run, bool alongRow) {
        // One test calls this many times, so the board statics are reset before each build to keep
        // one run from leaking into the next.
        ResetBoardStatics();
        std::vector<std::string> codeRows;
        int n = static_cast<int>(run.size());
        if (alongRow) {
            std::string a, b;
            for (char c : run) {
                a += (a.empty() ? "" : " ") + codeOf(c);
                b += (b.empty() ? "" : " ") + std::string("141");
            }
            // The second line holds only colour 4 filler, so the run lies on a board two lines
            // deep and n columns wide.
            codeRows = {a, b};
        } else {
            for (char c : run) codeRows.push_back(codeOf(c) + " 141");
        }
        Build(codeRows);
        for (int k = 0; k < n; ++k) {
            // Z has no code of its own and is built as "121", so its -3 can only be written once
            // the board exists.
            if (run[k] == 'Z') (alongRow ? cell(0, k) : cell(k, 0)).JellyType(-3);
        }
        using Rule = void (*)(int, int);
        // Indexed by run length: entries 0 to 2 are null and 5 is the last, so a run must have
        // three to five characters.
        Rule hori[] = {nullptr, nullptr, nullptr, &TestsPiecesAligne::Hori3JellyTest,
                       &TestsPiecesAligne::Hori4JellyTest, &TestsPiecesAligne::Hori5JellyTest};
        Rule verti[] = {nullptr, nullptr, nullptr, &TestsPiecesAligne::Verti3JellyTest,
                        &TestsPiecesAligne::Verti4JellyTest, &TestsPiecesAligne::Verti5JellyTest};
        (alongRow ? hori : verti)[n](0, 0);
        std::string out;
        for (int k = 0; k < n; ++k) {
            const CaseMatch3& c = alongRow ? cell(0, k) : cell(k, 0);
            int v = c.JellyType();
            out += c.IsFrozen() ? 'I' : v == 0 ? 'P' : v == 1 ? 'G' : v == -1 ? '.' : v == -3 ? 'Z' : '?';
        }
        return out;
    }
};

TEST_F(JellyAlongLines, RunRuleExamples) {
    struct Case {
        const char* before;
        const char* after;
    };
    // In "P.G.." pink takes cell 1, which touches the green in cell 2 and clears it. Cells 3 and 4
    // stay empty because pink does not go on through a cell it has just cleared, hence "PP...".
    const Case cases[] = {
        {"...", "..."},     {".G..", "GGGG"},   {"P.P..", "PPPPP"}, {"P.G..", "PP..."}, {"..G.P", "...PP"},
        {"GPG", ".P."},     {"PIG", "PIG"},     {"GGG", "GGG"},     {"PPP", "PPP"},     {"G.PG.", ".PP.."},
        {"PZ.G", "PZ.G"},   {"IGI", "IGI"},     {"IPI", "IPI"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RunRule(c.before, true), c.after) << c.before << " along a row";
        EXPECT_EQ(RunRule(c.before, false), c.after) << c.before << " along a column";
    }
}

// The rule in its closed form: with pink and green both present, pink covers
// every plain empty cell it reaches through plain empty cells, and clears each
// green cell touching the covered stretch; otherwise all green or all pink.
std::string closedForm(const std::string& run) {
    // Z counts as changeable here: a run with one colour paints it, so "GZ." gives "GGG". With
    // both colours present it is not '.', so it stops the pink instead.
    auto mutableCell = [](char c) { return c != 'I'; };
    bool jelly = false, pink = false, green = false;
    for (char c : run) {
        jelly |= c == 'P' || c == 'G';
        pink |= c == 'P';
        green |= c == 'G';
    }
    std::string out = run;
    if (!jelly) return out;
    if (!pink || !green) {
        for (char& c : out)
            if (mutableCell(c)) c = pink ? 'P' : 'G';
        return out;
    }
    std::vector<bool> covered(run.size(), false);
    for (std::size_t k = 0; k < run.size(); ++k) {
        if (run[k] != 'P') continue;
        covered[k] = true;
        for (std::size_t m = k + 1; m < run.size() && run[m] == '.'; ++m) covered[m] = true;
        // The index is unsigned, so it is tested against 0 before it is lowered. From k = 2 the
        // body sees 1, then 0, and from k = 0 it never runs.
        for (std::size_t m = k; m-- > 0 && run[m] == '.';) covered[m] = true;
    }
    // Decisions read the untouched run and the finished cover, not the output, so a green cell
    // cleared here cannot affect its neighbours.
    for (std::size_t k = 0; k < run.size(); ++k) {
        if (covered[k]) out[k] = 'P';
        bool touches = (k > 0 && covered[k - 1]) || (k + 1 < run.size() && covered[k + 1]);
        if (run[k] == 'G' && touches) out[k] = '.';
    }
    return out;
}

TEST_F(JellyAlongLines, RunRuleAgreesWithItsClosedFormOnEveryPattern) {
    const char states[] = {'.', 'P', 'G', 'I', 'Z'};
    int checked = 0;
    for (int n = 3; n <= 5; ++n) {
        int total = 1;
        for (int k = 0; k < n; ++k) total *= 5;
        for (int code = 0; code < total; ++code) {
            std::string run;
            // Reads code as a base 5 number, lowest digit first: with n = 3, code 7 has the digits
            // 2, 1, 0 and gives "GP.".
            for (int k = 0, c = code; k < n; ++k, c /= 5) run += states[c % 5];
            // Even codes run along a row and odd codes along a column, so both directions are
            // covered while each pattern is built once.
            ASSERT_EQ(RunRule(run, (code & 1) == 0), closedForm(run)) << run;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 125 + 625 + 3125);
}

TEST_F(JellyAlongLines, SquareRule) {
    struct Case {
        std::vector<std::string> board;
        const char* after;
    };
    // In the last case pink at [1, 1] takes the empty [1, 0], which touches the green at [0, 0]
    // and clears it, while the ice stays as it was.
    const Case cases[] = {
        {{"121 121", "121 121"}, "..\n.."},
        {{"221 521", "121 121"}, "P.\nPP"},
        {{"521 121", "121 121"}, "GG\nGG"},
        {{"521 321", "121 221"}, ".I\nPP"},
    };
    for (const auto& c : cases) {
        ResetBoardStatics();
        Build(c.board);
        TestsPiecesAligne::CarreJellyTest(0, 0);
        std::string got = Jelly();
        if (cell(0, 1).IsFrozen()) got[1] = 'I';
        EXPECT_EQ(got, c.after) << c.board[0] << " / " << c.board[1];
    }
}

// The arguments are start line, start column and length. The I_ calls go down a column, so (0, 1,
// 2) covers [0, 1] and [1, 1]. A length of 0 is an empty run with no jelly and no green. The last
// call starts on the green cell and still gives false, because its five cells do not fit on the
// board.
TEST_F(JellyAlongLines, RunPredicates) {
    Build({"121 221 521 121", "141 151 161 141"});
    EXPECT_FALSE(UtilsM3Alignement::J_Test_Si_au_moins_1_Gelee(0, 0, 0));
    EXPECT_TRUE(UtilsM3Alignement::J_Test_Si_0_Gelee_Verte(0, 0, 0));
    EXPECT_TRUE(UtilsM3Alignement::J_Test_Si_au_moins_1_Gelee(0, 1, 1));
    EXPECT_TRUE(UtilsM3Alignement::J_Test_Si_au_moins_1_GeleeRose(0, 0, 2));
    EXPECT_FALSE(UtilsM3Alignement::J_Test_Si_au_moins_1_GeleeRose(0, 2, 2));
    EXPECT_FALSE(UtilsM3Alignement::J_Test_Si_0_Gelee_Verte(0, 0, 4));
    EXPECT_TRUE(UtilsM3Alignement::I_Test_Si_0_Gelee_Verte(0, 1, 2));
    EXPECT_TRUE(UtilsM3Alignement::I_Test_Si_au_moins_1_GeleeRose(0, 1, 2));
    EXPECT_FALSE(UtilsM3Alignement::I_Test_Si_au_moins_1_Gelee(0, 0, 2));
    EXPECT_FALSE(UtilsM3Alignement::J_Test_Si_au_moins_1_Gelee(0, 2, 5)) << "a run off the board";
}

TEST_F(JellyAlongLines, MatchedLinesPaintThePass) {
    // A row of three over pink and empty cells, a column of three over green.
    Build({"221 121 121 151 161", "151 161 141 541 151", "141 151 161 141 161", "161 141 151 141 151"});
    // The board is written as it stands after the swap. This call only names the two cells, so [3,
    // 3] keeps its colour 4 and ends the column.
    SwapCells(3, 4, 3, 3);
    Pass();
    EXPECT_EQ(Marks(), rows({"xxx..", "...x.", "...x.", "...x."}));
    EXPECT_EQ(Jelly(), rows({"PPP..", "...G.", "...G.", "...G."}));
}

TEST_F(JellyAlongLines, LineClearerPaintsItsRunOnceMore) {
    // Three green cells holding a horizontal line clearer whose row shows pink.
    Build({"521 522 521 141 221", "151 161 141 151 161"});
    SwapCells(1, 4, 1, 3);
    Pass();
    EXPECT_EQ(Marks(), rows({"FFF..", "....."}));
    EXPECT_EQ(Jelly(), rows({"....P", "....."}));
    EXPECT_TRUE(BoardState::HavetotestChute);
}

}  // namespace
