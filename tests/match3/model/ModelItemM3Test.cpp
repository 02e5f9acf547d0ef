/*
 * Checks the record behind one board cell, mostly by building it from a code and reading back its
 * fields, predicates, jelly and clones. The first digit of a code is the cell type, the second the
 * colour and the third the piece type, and the jelly follows from the cell type. Tests that need a
 * state no code can express, such as a dead piece or a negative cell type, parse a code first and
 * then set the field.
 */
#include <gtest/gtest.h>

#include <string>

#include "match3/model/ModelItemM3.h"

namespace {

// A function that returns a value cannot use ASSERT_TRUE, so a bad code is recorded as a failure
// and the caller goes on with a default record.
ModelItemM3 item(const char* code) {
    auto r = ModelItemM3::FromCode(code);
    EXPECT_TRUE(r.has_value()) << code;
    return r.value_or(ModelItemM3{});
}

// Each argument must be one digit: 12 as the colour in code3(1, 12, 1) gives "1121", which reads
// as colour 1 and type 2.
std::string code3(int c, int col, int t) {
    return std::to_string(c) + std::to_string(col) + std::to_string(t);
}

}  // namespace

TEST(ModelItemM3, ReadsCodesIntoFieldsAndJelly) {
    struct Case {
        const char* code;
        int caseType, color, type, jelly;
        std::string text;
    };
    // The text form puts the piece type before the colour, so "251" reads "2 1 5". Cell type 2
    // gives jelly 0, type 5 gives jelly 1 and the others here give -1. The fourth digit of "5230"
    // is ignored.
    const Case cases[] = {
        {"251", 2, 5, 1, 0, "2 1 5"},   {"612", 6, 0, 0, -1, "6 0 0"}, {"5230", 5, 2, 3, 1, "5 3 2"},
        {"100", 1, 0, 0, -1, "1 0 0"},  {"132", 1, 3, 2, -1, "1 2 3"}, {"014", 0, 1, 4, -1, "0 4 1"},
        {"799", 7, 9, 9, -1, "7 9 9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        ModelItemM3 r = item(c.code);
        EXPECT_EQ(r.case_type, c.caseType);
        EXPECT_EQ(r.item_color, c.color);
        EXPECT_EQ(r.item_type, c.type);
        EXPECT_EQ(r.JellyType(), c.jelly);
        EXPECT_EQ(r.ToString(), c.text);
        EXPECT_FALSE(r.isDead || r.wasDead || r.case_casse);
    }
}

TEST(ModelItemM3, EveryDigitCodeRoundTripsAndBlocksLoseTheirPiece) {
    for (int c = 0; c <= 9; ++c)
        for (int col = 0; col <= 9; ++col)
            for (int t = 0; t <= 9; ++t) {
                std::string code = code3(c, col, t);
                auto r = ModelItemM3::FromCode(code);
                ASSERT_TRUE(r) << code;
                // Cell type 6 is a block and drops its colour and piece type, so 612 is written
                // back as 600.
                std::string expect = c == 6 ? std::string("600") : code;
                ASSERT_EQ(r->Code(), expect) << code;
                // Reading the written code again must give an equal record, also for blocks, where
                // the first pass has already removed the piece.
                ASSERT_EQ(ModelItemM3::FromCode(r->Code()), r) << code;
            }
}

TEST(ModelItemM3, MalformedCodesAreRefusedWhole) {
    // "-11" and "2.5" would pass as numbers, and "25 " has the right length, so the check has to
    // look at each of the first three characters as a digit.
    for (const char* bad : {"", "2", "25", "2a1", "a51", "25 ", " 251", "-11", "2.5"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ModelItemM3::IsValidCode(bad));
        EXPECT_FALSE(ModelItemM3::FromCode(bad).has_value());
        EXPECT_EQ(ModelItemM3::MakeFromCode(bad), nullptr);
    }
    // Characters after the third do not count, even when they are not digits.
    ItemRef ok = ModelItemM3::MakeFromCode("251x");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->Code(), "251");
}

TEST(ModelItemM3, BlankRecordIsAllZeroWithPinkJelly) {
    ModelItemM3 r;
    EXPECT_EQ(r.case_type, 0);
    EXPECT_EQ(r.item_color, 0);
    EXPECT_EQ(r.item_type, 0);
    EXPECT_EQ(r.JellyType(), ModelItemM3::Pink);
    EXPECT_TRUE(r.Immuable());
    EXPECT_FALSE(r.Movable());
}

TEST(ModelItemM3, KindPredicates) {
    struct Case {
        const char* code;
        bool mega, super, normal, champi, cadeau, glacon, prison, immuable, movable;
    };
    // Type 1 is normal, 2 and 3 are super and 4 is mega; colour 1 is a champi and higher colours
    // are a cadeau. Cell types 0, 3, 4 and 6 are immutable. The empty cell "100" is neither
    // immutable nor movable, since moving needs a piece as well.
    const Case cases[] = {
        {"251", false, false, true, false, true, false, false, false, true},
        {"612", false, false, false, false, false, false, false, true, false},
        {"100", false, false, false, false, false, false, false, false, false},
        {"114", true, false, false, true, false, false, false, false, true},
        {"132", false, true, false, false, true, false, false, false, true},
        {"523", false, true, false, false, true, false, false, false, true},
        {"341", false, false, true, false, true, true, false, true, false},
        {"421", false, false, true, false, true, false, true, true, false},
        {"021", false, false, true, false, true, false, false, true, false},
        {"721", false, false, true, false, true, false, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        ModelItemM3 r = item(c.code);
        EXPECT_EQ(r.IsMega(), c.mega);
        EXPECT_EQ(r.IsSuper(), c.super);
        EXPECT_EQ(r.IsNormal(), c.normal);
        EXPECT_EQ(r.IsChampi(), c.champi);
        EXPECT_EQ(r.IsCadeau(), c.cadeau);
        EXPECT_EQ(r.IsGlacon(), c.glacon);
        EXPECT_EQ(r.IsPrison(), c.prison);
        EXPECT_EQ(r.Immuable(), c.immuable);
        EXPECT_EQ(r.Movable(), c.movable);
    }
    ModelItemM3 dead = item("251");
    dead.isDead = true;
    EXPECT_FALSE(dead.Movable());
    ModelItemM3 negative = item("151");
    // No code can give a negative cell type, so it is set by hand; it must not count as immutable.
    negative.case_type = -2;
    EXPECT_FALSE(negative.Immuable());
}

TEST(ModelItemM3, JellySetterKeepsCellTypeInStepOnMutableCellsOnly) {
    // For each starting cell type, the cell type and jelly after writing v.
    const int values[] = {-3, -2, -1, 0, 1};
    for (int c = 0; c <= 6; ++c) {
        for (int v : values) {
            ModelItemM3 r = item(code3(c, 2, 1).c_str());
            int jellyBefore = r.JellyType();
            r.SetJellyType(v);
            SCOPED_TRACE(testing::Message() << "case " << c << " value " << v);
            // On these cell types the setter must leave both the cell type and the jelly alone.
            bool immutable = c == 0 || c == 3 || c == 4 || c == 6;
            if (immutable) {
                EXPECT_EQ(r.case_type, c);
                EXPECT_EQ(r.JellyType(), jellyBefore);
            } else {
                // Value 1 gives cell type 5 and 0 gives 2, while -1, -2 and -3 share cell type 1.
                // The jelly still keeps the exact value, so -3 is not folded into -1.
                EXPECT_EQ(r.case_type, v == 1 ? 5 : v == 0 ? 2 : 1);
                EXPECT_EQ(r.JellyType(), v);
            }
        }
    }
}

TEST(ModelItemM3, CompatibilityMatrix) {
    struct Case {
        const char* a;
        const char* b;
        bool deadA, compatible, forTransform;
    };
    // Equal colours match whatever the cell type, so "100" and "200" do. Blocks do not match, even
    // with each other, nor does a mega of colour 3, while a mega of colour 1 matches its own
    // colour. A dead piece stops the plain match but not the transform one.
    const Case cases[] = {
        {"121", "121", false, true, true},    {"121", "131", false, false, false},
        {"114", "114", false, true, true},    {"114", "111", false, true, true},
        {"134", "131", false, false, false},  {"134", "134", false, false, false},
        {"100", "200", false, true, true},    {"600", "600", false, false, false},
        {"600", "100", false, false, false},  {"121", "122", false, true, true},
        {"121", "121", true, false, true},    {"134", "131", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b + (c.deadA ? " dead" : ""));
        ModelItemM3 a = item(c.a), b = item(c.b);
        a.isDead = c.deadA;
        EXPECT_EQ(a.IsCompatible(b), c.compatible);
        // Only a is marked dead, so asking in both directions shows that a dead piece on either
        // side breaks the match.
        EXPECT_EQ(b.IsCompatible(a), c.compatible);
        EXPECT_EQ(a.IsCompatibleForTransform(b), c.forTransform);
        EXPECT_EQ(b.IsCompatibleForTransform(a), c.forTransform);
    }
}

TEST(ModelItemM3, CloneCopiesRawAndKeepsTargetScratchFlag) {
    ModelItemM3 src = item("251");
    src.isDead = true;
    src.case_casse = true;
    src.wasDead = true;

    ItemRef fresh = src.Clone();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->Code(), "251");
    EXPECT_EQ(fresh->JellyType(), 0);
    EXPECT_TRUE(fresh->isDead);
    EXPECT_TRUE(fresh->case_casse);
    // The flag is left out of the copy, so a new record keeps its default false although the
    // source has it set.
    EXPECT_FALSE(fresh->wasDead);

    // An immutable target takes the jelly raw, and keeps its own wasDead.
    ItemRef target = ModelItemM3::MakeFromCode("341");
    target->wasDead = true;
    ModelItemM3 green = item("531");
    ItemRef same = green.Clone(target);
    EXPECT_EQ(same, target);
    EXPECT_EQ(target->Code(), "531");
    // Through SetJellyType the target's cell type 3 could have blocked this write and left the
    // jelly at -1.
    EXPECT_EQ(target->JellyType(), 1);
    EXPECT_TRUE(target->wasDead);
    EXPECT_FALSE(target->isDead);

    ModelItemM3 frozen = item("341");
    frozen.Clone(target);
    frozen.item_color = 6;
    EXPECT_EQ(target->item_color, 4) << "a clone is a copy, not a view";
}

TEST(ModelItemM3, CloneShuffleTakesPieceHereAndCellThere) {
    ModelItemM3 piece = item("132");
    piece.wasDead = true;
    ModelItemM3 cell = item("551");
    cell.isDead = true;
    cell.case_casse = true;
    // The piece gives colour 3 and type 2, and the cell gives type 5 with its jelly and its isDead
    // and case_casse flags, hence "532". The piece's wasDead is not carried over.
    ItemRef r = piece.CloneShuffle(cell);
    EXPECT_EQ(r->Code(), "532");
    EXPECT_EQ(r->JellyType(), 1);
    EXPECT_TRUE(r->isDead);
    EXPECT_TRUE(r->case_casse);
    EXPECT_FALSE(r->wasDead);
}
