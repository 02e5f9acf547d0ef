/*
 * Checks that a pass over the registered view refreshers calls each live one once, even when one
 * was added twice, one's target has been destroyed and one removes itself during the pass.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/GameController.h"
#include "platform/Trackable.h"

namespace {
struct Screen : platform::Trackable {
    int refreshed = 0;
    void refresh() { ++refreshed; }
    void refreshAndLeave() {
        ++refreshed;
        // A freshly bound callback with the same target and method is enough to find the
        // registered one.
        GameController::RemoveViewRefresher(platform::Callback::bind<&Screen::refreshAndLeave>(this));
    }
};
}  // namespace

TEST(GameController, ViewRefreshRunsEachLiveRefresherOnce) {
    Screen kept;
    auto gone = std::make_unique<Screen>();
    GameController::AddViewRefresher(platform::Callback::bind<&Screen::refresh>(&kept));
    GameController::AddViewRefresher(platform::Callback::bind<&Screen::refresh>(&kept));
    GameController::AddViewRefresher(platform::Callback::bind<&Screen::refresh>(gone.get()));
    Screen leaving;
    GameController::AddViewRefresher(platform::Callback::bind<&Screen::refreshAndLeave>(&leaving));
    gone.reset();

    GameController::UpdateView();
    GameController::UpdateView();
    // Two passes give 2, not 4, despite the double registration.
    EXPECT_EQ(kept.refreshed, 2);
    EXPECT_EQ(leaving.refreshed, 1);

    GameController::RemoveViewRefresher(platform::Callback::bind<&Screen::refresh>(&kept));
    GameController::UpdateView();
    EXPECT_EQ(kept.refreshed, 2);
}
