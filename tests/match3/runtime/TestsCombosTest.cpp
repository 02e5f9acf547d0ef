#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/rules/TestsCombos.h"

namespace {

using ComboTest = bool (*)(int, int, int, int);

class TestsCombosTest : public match3_testing::BoardFixture {
protected:
    // X (tapped) at [0, 0], Y (selected first) at [0, 1].
    void Pair(const char* x, const char* y) { Build({std::string(x) + " " + y, "151 161"}); }
    // Which of the nine tests pass, in the asking order, as a string of 0/1.
    static std::string Passing() {
        static const ComboTest tests[] = {
            TestsCombos::testMegaValues,
            TestsCombos::testHyperDoubleMegaMushValues,
            TestsCombos::testDoubleMegaPrizeValues,
            TestsCombos::testMegaMixedValues,
            TestsCombos::testMegaDoubleMushroomsDont1MegaValues,
            TestsCombos::testHyperDoubleExplosiveValues,
            TestsCombos::testHyperExplosiveValues,
            TestsCombos::testSuperExplosiveValues,
            TestsCombos::testSuperValues,
        };
        std::string out;
        for (ComboTest t : tests) out += t(0, 0, 0, 1) ? '1' : '0';
        return out;
    }
};

TEST_F(TestsCombosTest, EachPairPassesItsTests) {
    // X code, Y code, the tests that pass (asking order).
    const struct {
        const char* x;
        const char* y;
        const char* passing;
    } cases[] = {
        {"121", "131", "000000000"},  // two Normal pieces
        {"124", "131", "100000000"},  // colour bomb with a Normal piece
        {"131", "114", "100000000"},  // Normal with a mushroom Mega
        {"124", "134", "001000000"},  // two colour bombs
        {"114", "124", "000100000"},  // mushroom Mega with a colour bomb
        {"124", "114", "000100000"},
        {"114", "114", "010000000"},  // two mushroom Megas
        {"112", "114", "000010001"},  // mushroom line clearer, mushroom Mega
        {"122", "124", "000001001"},  // X a gift line clearer, Y a colour bomb
        {"124", "122", "000001000"},  // X the colour bomb: the line tests need X a line clearer
        {"112", "124", "000000110"},  // mushroom line clearer, colour bomb
        {"112", "123", "000000010"},  // mushroom and gift line clearers
        {"122", "133", "000000001"},  // two gift line clearers
        {"124", "100", "000000000"},  // a colour bomb next to an emptied cell is no combination
    };
    for (const auto& c : cases) {
        Pair(c.x, c.y);
        EXPECT_EQ(Passing(), c.passing) << c.x << " / " << c.y;
    }
}

TEST_F(TestsCombosTest, FlagsRiseOnlyWithTheirTestsAndStay) {
    Pair("124", "134");
    EXPECT_TRUE(TestsCombos::testDoubleMegaPrizeValues(0, 0, 0, 1));
    EXPECT_TRUE(ControllerM3::FeedCombo7);
    EXPECT_FALSE(ControllerM3::FeedCombo8);
    Pair("121", "131");
    EXPECT_FALSE(TestsCombos::testDoubleMegaPrizeValues(0, 0, 0, 1));
    EXPECT_TRUE(ControllerM3::FeedCombo7);  // no test clears a flag
    Pair("114", "124");
    TestsCombos::testMegaMixedValues(0, 0, 0, 1);
    Pair("114", "114");
    TestsCombos::testHyperDoubleMegaMushValues(0, 0, 0, 1);
    EXPECT_TRUE(ControllerM3::FeedCombo8);
    EXPECT_TRUE(ControllerM3::FeedCombo9);
    // Off the board nothing passes.
    EXPECT_FALSE(TestsCombos::testMegaValues(0, 0, 0, 5));
}

}  // namespace
