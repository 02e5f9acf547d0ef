/*
 * Calls the explosion passes of CreationTableau directly on small loaded boards and checks the
 * cells, the recorded effects and the sounds. Cells are marked by hand before a pass runs, so no
 * match has to be played to reach a given case. Effects and sounds accumulate in the fixture, so a
 * test clears them or reckons with what is already there. The ring test is the one that follows
 * the explosions frame by frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "match3/model/ModelChampisM3.h"
#include "match3/rules/ClickOnACase.h"
#include "match3/rules/JellyGestion.h"
#include "match3/rules/RecordingJellyTileView.h"
#include "match3/runtime/CreationTableau.h"

namespace m3level {
namespace {

using BS = BoardState;

// A board of the given size with no line and no square.
std::vector<std::string> Settled(int rows, int cols) {
    std::vector<std::string> out;
    for (int i = 0; i < rows; ++i) {
        std::string r;
        // Colours run from 2 to 5 and odd rows shift by two: row 0 reads 2345, row 1 reads 4523.
        // Neighbours therefore differ both ways, and no explosion starts by itself.
        for (int j = 0; j < cols; ++j) r += static_cast<char>('0' + 2 + ((i % 2) * 2 + j) % 4);
        out.push_back(r);
    }
    return out;
}

class ExplosionPassesTest : public LevelFixture {
protected:
    // The harvest flag is static, so it is put back for the tests that follow.
    ~ExplosionPassesTest() override { ModelChampisM3::actif = false; }
    // Matches the start of the text, since a recorded effect may carry numbers after its name.
    int count(const std::string& prefix) {
        return static_cast<int>(std::count_if(views->effects.begin(), views->effects.end(),
                                              [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }));
    }
};

TEST_F(ExplosionPassesTest, AHarvestedMushroomCountsAndShowsItsFlight) {
    for (bool active : {false, true}) {
        SCOPED_TRACE(active);
        Load(Settled(4, 4));
        cell(1, 2).color(ModelItemM3::Champi);
        ModelChampisM3::actif = active;
        ModelPartieMatch3::bonus_multiplicateur = 2;
        ControllerM3::PointCombo = 0;
        views->effects.clear();
        sounds.clear();
        CreationTableau::InstancierExplosion(0, 0, 1, 1, 2);
        EXPECT_EQ(ControllerM3::PointCombo, 1);
        EXPECT_EQ(count("stPieceChampiFX 1 250 -170"), 1);
        // The flight and the combo point come either way; the score text needs the harvest on. The
        // 2 after its name is the multiplier set above.
        EXPECT_EQ(count("Scorechmpist1 2 250 -170"), active ? 1 : 0);
        EXPECT_EQ(sounds.front(), 3);
        EXPECT_FALSE(cell(1, 2).breadyforexplosionForced());
    }
    // Muted explosions make no sound, a hidden piece no explosion at all.
    ControllerM3::BloqueSonExplosion = true;
    sounds.clear();
    CreationTableau::InstancierExplosion(0, 0, 3, 0, 0);
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(count("Explosion_3"), 1);
    cell(0, 1).clickOnCase->isacasevide = true;
    CreationTableau::InstancierExplosion(0, 0, 3, 0, 1);
    // The count still includes the first explosion, so staying at 1 means the hidden cell added
    // none.
    EXPECT_EQ(count("Explosion_3"), 1);
}

TEST_F(ExplosionPassesTest, IceBreaksAroundAnExplosionPrisonsOnlyInTheirOwnCell) {
    Load({"2I34", "P53I4", "234"});
    // The ice cell's own explosion only breaks the ice.
    auto& iced = cell(0, 1);
    iced.breadyforexplosion(true);
    iced.ValeurBeforeExplosion(-1);
    CreationTableau::GestionDesExplosionsNormales();
    // The ice absorbs the hit: the flag is used up and the piece keeps its colour, so a second
    // explosion is needed to remove it.
    EXPECT_FALSE(iced.IsFrozen());
    EXPECT_EQ(iced.color(), 3);
    EXPECT_FALSE(iced.breadyforexplosion());
    // An explosion at [1, 1] breaks the ice at [1, 2], not the prison at [1, 0].
    auto& middle = cell(1, 1);
    middle.breadyforexplosion(true);
    middle.ValeurBeforeExplosion(-1);
    CreationTableau::GestionDesExplosionsNormales();
    EXPECT_EQ(middle.color(), 0);
    EXPECT_FALSE(cell(1, 2).IsFrozen());
    EXPECT_TRUE(cell(1, 0).IsPrison());
}

TEST_F(ExplosionPassesTest, TheFirstJellyOfACellPopsItsTileWithASplash) {
    Load(Settled(3, 3));
    level->RunFor(0.1);
    auto& tile = static_cast<RecordingJellyTileView&>(*BS::Cases()->MyArrayofJellies.at(1, 1));
    JellyGestion::SetPending(1, 1, JellyGestion::Pink);
    sounds.clear();
    CreationTableau::InstancierExplosion(0, 0, 3, 1, 1);
    EXPECT_TRUE(cell(1, 1).IsPink());
    // The pending entry is consumed by the explosion, which keeps the jelly from being applied
    // twice.
    EXPECT_EQ(JellyGestion::Pending(1, 1), JellyGestion::NothingPending);
    EXPECT_EQ(tile.pops, 1);
    EXPECT_FLOAT_EQ(tile.popSeconds, 0.09f);
    EXPECT_EQ(sounds, (std::vector<int>{4, 13}));
    EXPECT_EQ(count("SplashRose"), 1);
    // Already showing jelly: no second splash.
    CreationTableau::InstancierExplosion(0, 0, 3, 1, 1);
    EXPECT_EQ(tile.pops, 1);
}

TEST_F(ExplosionPassesTest, TheWholeBoardDetonatesRingByRing) {
    Load(Settled(7, 9));
    level->RunFor(0.1);
    CreationTableau::Rends_Moi_Toutes_Mes_Pieces_En_Etat_dexplosion(3, 4);
    // Counts from its own call, not from the detonation, and gives -1 if the piece outlasts 119
    // frames, which fails the checks below.
    auto firedAt = [&](int i, int j) {
        for (int f = 1; f < 120; ++f) {
            level->Step();
            if (cell(i, j).color() == 0) return f * HeadlessLevel::Frame;
        }
        return -1.0;
    };
    const double centre = firedAt(3, 4);
    EXPECT_NEAR(centre, 0.1925, HeadlessLevel::Frame);
    // The first search has already used up the centre's time, so it is added back. Two rings take
    // 0.7425 - 0.1925 = 0.55 seconds, or 0.275 a ring if evenly spaced; one frame of tolerance
    // covers the stepping.
    const double ring2 = firedAt(5, 4) + centre;
    EXPECT_NEAR(ring2, 0.7425, HeadlessLevel::Frame);
    EXPECT_GT(level->RunUntilSettled(10), 0);
}

TEST_F(ExplosionPassesTest, APieceThatBecomesSpecialOnItsDeathDoesNotFireAtOnce) {
    Load(Settled(3, 5));
    auto& c = cell(1, 2);
    c.HastoChangeApresSamortHori(true);
    c.breadyforexplosion(true);
    c.ValeurBeforeExplosion(-1);
    CreationTableau::GestionDesExplosionsNormales();
    // The dying piece turns into the special within the same pass and keeps a colour, where an
    // ordinary one would be left at 0. The other four cells of its row must not be forced, or the
    // new special would have fired already.
    EXPECT_EQ(c.type(), ModelItemM3::SuperHori);
    EXPECT_NE(c.color(), 0);
    for (int j = 0; j < 5; ++j)
        if (j != 2) { EXPECT_FALSE(cell(1, j).breadyforexplosionForced()) << j; }
}

}  // namespace
}  // namespace m3level
