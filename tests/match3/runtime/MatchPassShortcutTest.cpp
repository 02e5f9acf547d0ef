/*
 * Plays 3000 random boards to check that MatchPass::NothingToScan answers true only where RunScans
 * would leave the board as it is. Each round builds a board from text codes, records a swap,
 * sometimes plants a stray mark, asks the shortcut, takes a Snapshot, runs the scans and compares.
 * The board lives in statics, so each round starts from a reset, and the shortcut has to be asked
 * before the scans touch anything.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardFixture.h"
#include "match3/rules/ClickOnACase.h"
#include "match3/rules/MatchPass.h"
#include "platform/Random.h"

using match3_testing::BoardFixture;
using match3_testing::ResetBoardStatics;

namespace {

// Everything the scans may change on a board, the scratch marks aside.
std::string Snapshot() {
    // The two flags come first, then one group per cell closed by '|', so a mark that moves to
    // another cell changes the text even if the number of marks stays the same.
    std::string s = BoardState::HavetotestExplosion ? "E" : "-";
    s += BoardState::HavetotestChute ? "C" : "-";
    BoardState::Cases()->forEachCell([&](CaseMatch3& c) {
        const ClickOnACase& k = *c.clickOnCase;
        s += std::to_string(c.color()) + std::to_string(c.type()) + std::to_string(c.JellyType());
        s += k.breadyforexplosion ? 'b' : '.';
        s += k.breadyforexplosionForced ? 'f' : '.';
        s += k.breadyToBecomeSuper ? 's' : '.';
        s += k.breadyToBecomeMega ? 'm' : '.';
        s += c.ChangetoHoriDeath ? 'h' : '.';
        s += c.ChangetoVertiDeath ? 'v' : '.';
        s += c.ChangetoMegaDeath ? 'M' : '.';
        s += std::to_string(k.ValeurBeforeExplosionForcee) + '|';
    });
    return s;
}

using MatchPassShortcut = BoardFixture;

// The shortcut of a settled board must give the board the full scans give.
// On random boards (few colours, specials, blocks, mushrooms, stray marks):
// whenever the scans change anything, the shortcut must not have been taken.
TEST_F(MatchPassShortcut, ScansThatWouldChangeTheBoardAreNeverSkipped) {
    platform::Rng rng(2024);
    int skipped = 0, scanned = 0;
    for (int round = 0; round < 3000; ++round) {
        // range leaves its upper bound out: sizes run from 3 to 8 and colours from 2 to 6, and
        // range(0, 3) below can index the three cell types.
        const int lignes = rng.range(3, 9), colonnes = rng.range(3, 9), colours = rng.range(2, 7);
        std::vector<std::string> codes;
        for (int i = 0; i < lignes; ++i) {
            std::string row;
            for (int j = 0; j < colonnes; ++j) {
                if (!row.empty()) row += ' ';
                if (rng.range(0, 30) == 0) {
                    row += "600";
                    continue;
                }
                const char* cellType[] = {"1", "2", "5"};
                row += cellType[rng.range(0, 3)];
                row += static_cast<char>('1' + rng.range(0, colours));
                row += static_cast<char>('1' + (rng.range(0, 8) == 0 ? rng.range(1, 4) : 0));
            }
            codes.push_back(row);
        }
        ResetBoardStatics();
        Build(codes);
        ClickOnACase::SetSwap(rng.range(0, lignes), rng.range(0, colonnes), rng.range(0, lignes),
                              rng.range(0, colonnes));
        if (rng.range(0, 6) == 0) {
            CaseMatch3& c = BoardState::Cases()->at(rng.range(0, lignes), rng.range(0, colonnes));
            switch (rng.range(0, 4)) {
                case 0: c.breadyforexplosion(true); break;
                case 1: c.breadyforexplosionForced(true); break;
                case 2: c.breadyToBecomeSuper(true); break;
                default: c.breadyToBecomeMega(true); break;
            }
        }
        // Both flags start lowered, so a scan that raises one shows up as a change in the
        // snapshot.
        BoardState::HavetotestExplosion = BoardState::HavetotestChute = false;
        const bool nothing = MatchPass::NothingToScan();
        const std::string before = Snapshot();
        MatchPass::RunScans();
        const bool changed = Snapshot() != before;
        // The rule runs one way: a full scan that changes nothing is allowed. As the seed is
        // fixed, the round number leads back to the failing board.
        if (changed) { EXPECT_FALSE(nothing) << round; }
        (nothing ? skipped : scanned) += 1;
    }
    // Both roads were taken often enough for the check to mean something.
    EXPECT_GT(skipped, 300);
    EXPECT_GT(scanned, 300);
}

}  // namespace
