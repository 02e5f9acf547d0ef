/*
 * Drives the game's time-based guards by running simulated time past their limits, then reading
 * GameController's static state, the current popup and the requests recorded in remis. Some cases
 * stop just short of a limit, check that nothing happened, then step over it, so a limit moved
 * either way is caught. Steps that arm a count or clear remis come before the time they measure.
 * The last cases depend little or not at all on elapsed time: music volume, readiness and graphics
 * quality.
 */
#include <gtest/gtest.h>

#include "app/MusicManager.h"
#include "foundation/SetTimeout.h"
#include "shop/Boutique.h"
#include "net/SharedObjects.h"
#include "platform/ui/Input.h"
#include "NavigationFixture.h"
#include "support/DialogTaps.h"

namespace {

class WatchdogsTest : public NavigationFixture {
protected:
    // Yields null both when no popup is up and when the current one is of another type, so callers
    // assert on it before reading its fields.
    std::shared_ptr<DataPopUp_Dialog> dialogue() const {
        return std::dynamic_pointer_cast<DataPopUp_Dialog>(PopUpsManager::ActualPopUp_Data);
    }
    // Background for the given seconds, frames running, then back.
    void absent(double secondes) {
        engine().sendApplicationFocus(false);
        run(secondes, 0.5);
        engine().sendApplicationFocus(true);
        frames(1);
    }
};

TEST_F(WatchdogsTest, WarningAfter180sPausesTicketsAndItsButtonRestartsTheCount) {
    GameController::StartInactivityCheck();
    GameController::StartLivraisonTickets();
    run(179, 0.5);
    EXPECT_EQ(PopUpsManager::ActualPopUp_Data, nullptr);
    run(1.5, 0.5);
    auto d = dialogue();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->son, SFXManager::SonsSFX::PopupEtesVousLa);
    EXPECT_TRUE(d->forceOnTop && d->showSame);
    EXPECT_TRUE(GameController::_alerteDeco);
    // Shown once; input does not reset the count while it is up.
    const float t = GameController::_ticketsTime;
    platform::ui::Input::pointerDown({10, 10});
    run(10, 0.5);
    EXPECT_EQ(GameController::_ticketsTime, t) << "deliveries paused";
    // The count stood near 180.5 s when the popup came, so ten more seconds give about 190; a
    // reset by the pointer press would leave about 10 and fail.
    EXPECT_GT(GameController::InactiveTime(), 185.f);
    ASSERT_TRUE(d->boutons && d->boutons->size() == 1u);
    ASSERT_TRUE(testing_support::tapDialogButton(0, [this] { frames(1); }));
    run(0.5);
    EXPECT_FALSE(GameController::_alerteDeco);
    EXPECT_LT(GameController::InactiveTime(), 1.f);
    run(1, 0.5);
    EXPECT_GT(GameController::_ticketsTime, t);
}

TEST_F(WatchdogsTest, DisconnectionAt600sPostsNothingAfterIt) {
    GameController::StartInactivityCheck();
    montrer(Scenes::Match3);
    remis.clear();
    run(601, 0.5);
    auto d = dialogue();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->son, SFXManager::SonsSFX::PopupSTD);
    EXPECT_FALSE(d->showSame);
    EXPECT_TRUE(GameController::_isDeco);
    EXPECT_TRUE(ControllerExternalData::IsDeco());
    EXPECT_FALSE(GameController::PopupAutorise);
    // The warning's deliveries (84 s, 168 s) went before it; nothing after, no DECO.
    const auto avant = remis.size();
    // Three delivery periods of 84 s fit in 300 s, so an unchanged size shows that deliveries have
    // stopped rather than merely not fallen due.
    run(300, 0.5);
    EXPECT_EQ(remis.size(), avant);
    EXPECT_EQ(nb(ActionsServeur::DECO), 0u);
    // Its button restarts the game.
    ASSERT_TRUE(testing_support::tapDialogButton(0, [this] { frames(1); }));
    run(0.5);
    EXPECT_FALSE(GameController::_isDeco);
    EXPECT_TRUE(GameController::PopupAutorise);
}

TEST_F(WatchdogsTest, ExtendedCheckWarnsAfter780s) {
    GameController::StartInactivityCheck();
    GameController::ExtendInactivityCheck();
    // The extension adds 600 s to the usual 180: no warning at 779 s, one by 780.5 s.
    run(779, 0.5);
    EXPECT_FALSE(GameController::_alerteDeco);
    run(1.5, 0.5);
    EXPECT_TRUE(GameController::_alerteDeco);
}

TEST_F(WatchdogsTest, PointerMovesAboveATenthCountAsInput) {
    struct Cas {
        float pas;
        bool remet;
    };
    for (const Cas c : {Cas{0.05f, false}, Cas{0.2f, true}}) {
        // Sets a known starting position and lets a frame take it in, so that the later move is
        // measured from 100.
        platform::ui::Input::pointerMove({100, 100});
        frames(1);
        GameController::StartInactivityCheck();
        // Five idle seconds come first; without them the count would be under 1 s whether or not
        // the move reset it.
        run(5, 0.5);
        platform::ui::Input::pointerMove({100 + c.pas, 100});
        frames(1);
        EXPECT_EQ(GameController::InactiveTime() < 1.f, c.remet) << c.pas;
    }
}

TEST_F(WatchdogsTest, TicketsEvery84sOnTheLevelScreenNeverAtHome) {
    montrer(Scenes::Match3);
    remis.clear();
    // 169 s holds the deliveries at 84 and 168 s; the extra second keeps the second one clear of
    // the boundary.
    run(84 * 2 + 1, 0.5);
    EXPECT_EQ(nb(ActionsServeur::LIVRAISON_TICKETS), 2u);
    montrer(Scenes::Home);
    remis.clear();
    run(84 * 3, 0.5);
    EXPECT_EQ(nb(ActionsServeur::LIVRAISON_TICKETS), 0u);
}

TEST_F(WatchdogsTest, ReturnFromTheBackgroundResumesOrRestarts) {
    struct Cas {
        double secondes;
        bool achat;
        bool deco;
        bool reprend;
    };
    // Without a purchase, 10 s away resumes and 30 s restarts; with one under way, 300 s still
    // resumes but 660 s restarts. The last row is away for just 1 s, yet restarts because the
    // disconnection was already in force.
    const Cas cas[] = {
        {10, false, false, true}, {30, false, false, false}, {300, true, false, true},
        {660, true, false, false}, {700, false, false, false}, {1, false, true, false},
    };
    for (const auto& c : cas) {
        // A restart runs the start-up again, whose INIT request shows it. Its
        // INIT is never answered here: the start-up time-out of an earlier
        // case must not end this one.
        SetTimeout::Remove(platform::Callback::bindStatic<&GameController::TimeoutInit>());
        GameController::_initEnCours = false;
        GameController::_isDeco = false;
        ControllerExternalData::SetIsDeco(false);
        remis.clear();
        Boutique::AchatEnCours = c.achat;
        GameController::StartInactivityCheck();
        if (c.deco) GameController::DoDeco();
        absent(c.secondes);
        EXPECT_EQ(nb(ActionsServeur::INIT), c.reprend ? 0u : 1u) << c.secondes << " " << c.achat << " " << c.deco;
        EXPECT_FALSE(GameController::isPaused());
        // Holds on both paths: even the 10 s and 300 s absences that resume do not count as idle
        // time.
        EXPECT_LT(GameController::InactiveTime(), 1.f);
    }
}

TEST_F(WatchdogsTest, MusicVolumeFollowsThePauseAndTheSwitch) {
    SharedObjects::SetEtatMusic(true);
    GameController::SetIsPaused(true);
    EXPECT_FLOAT_EQ(MusicManager::Volume(), 0.1f);
    GameController::SetIsPaused(false);
    EXPECT_FLOAT_EQ(MusicManager::Volume(), 1.f);
    SharedObjects::SetEtatMusic(false);
    GameController::SetIsPaused(true);
    EXPECT_FLOAT_EQ(MusicManager::Volume(), 0.f);
    GameController::SetIsPaused(false);
}

TEST_F(WatchdogsTest, AppIsReadyNeedsAScreenAndRecentInput) {
    EXPECT_FALSE(GameController::AppIsReady());
    montrer(Scenes::Home);
    EXPECT_TRUE(GameController::AppIsReady());
    GameController::StartInactivityCheck();
    run(21, 0.5);
    EXPECT_FALSE(GameController::AppIsReady());
}

TEST_F(WatchdogsTest, QualityFromMemoryAndScreenSide) {
    struct Cas {
        int memoire, graphique, cote, niveau;
    };
    // The first row has enough of both memories and gets level 4 at 1080. With 800 of main memory
    // or 300 of graphics memory the level is 1, even for a side of 2000; the remaining rows vary
    // the side alone.
    for (const auto& c : {Cas{1024, 512, 1080, 4}, Cas{800, 512, 1080, 1}, Cas{4096, 300, 2000, 1},
                          Cas{4096, 1024, 239, 0}, Cas{4096, 1024, 349, 1}, Cas{4096, 1024, 699, 2},
                          Cas{4096, 1024, 999, 3}, Cas{4096, 1024, 1500, 5}})
        EXPECT_EQ(GameController::QualitePour(c.memoire, c.graphique, c.cote), c.niveau) << c.cote;
    platform::Device::info().screenWidth = 1080;
    platform::Device::info().systemMemoryMB = 1024;
    platform::Device::info().graphicsMemoryMB = 512;
    GameController::AutoQuality();
    EXPECT_EQ(platform::Device::qualityLevel(), 4);
}

}  // namespace
