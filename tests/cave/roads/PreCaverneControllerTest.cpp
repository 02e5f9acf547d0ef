/*
 * Drives the static PreCaverneController through a recording view and checks which blocks of
 * winners it requests and which pages it fills. A page inside the current block reaches the view
 * at once. A page in another block hands a PHP_PreCaverne action to the exchange, collected in
 * remis, and the view is filled when the test runs that action's callback. Controller and model
 * are shared static state, so the fixture resets both around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cave/ModelPreCaverne.h"
#include "cave/PreCaverneController.h"
#include "net/PHP_PreCaverne.h"
#include "net/roads/ReplyFixture.h"
#include "platform/Trackable.h"

using nettest::ReplyFixture;

namespace {

// The list screen as the controller sees it: every filled page recorded.
class VueEnregistree : public PreCaverneVue, public platform::Trackable {
public:
    std::vector<std::string> appels;
    void MajPage(int page, int offset) override {
        appels.push_back("MajPage " + std::to_string(page) + " " + std::to_string(offset));
    }
    void DesactiveAllWinners() override { appels.push_back("DesactiveAllWinners"); }
    void UpdateView() override {}
};

class PreCaverneControllerTest : public ReplyFixture {
protected:
    // The member vue is already built when this body runs, so its address and life token can be
    // handed to Init. A total of 100 makes 17 pages at 6 a page.
    PreCaverneControllerTest() {
        PreCaverneController::Reset();
        ModelPreCaverne::Reset();
        ModelPreCaverne::total = 100;
        PreCaverneController::Init(&vue, vue.lifeToken());
    }
    // This body runs before vue is destroyed, so the controller is reset while its view still
    // exists.
    ~PreCaverneControllerTest() override {
        PreCaverneController::Reset();
        ModelPreCaverne::Reset();
    }
    // The "start" of every winners request handed to the exchange.
    std::vector<int> Starts() const {
        std::vector<int> s;
        for (const auto& e : remis)
            if (auto r = std::dynamic_pointer_cast<PHP_PreCaverne>(e.action)) s.push_back(r->start);
        return s;
    }
    // Answers the latest request by running its callback only: no reply is parsed, so the model
    // keeps its values. At least one action must be in remis. The callback is copied first, so it
    // stays valid whatever it does to the list.
    void Repondre() {
        auto cb = remis.back().action->callback_empty;
        cb();
    }
    VueEnregistree vue;
};

// The page's first winner decides the block and the offset in it.
TEST_F(PreCaverneControllerTest, PagesFindTheirBlockAndOffset) {
    struct Cas {
        int parPage, page;
        int bloc, offset;
    };
    // Blocks hold 30 winners. Page 17 at 6 a page starts at winner 16 * 6 = 96, which is block 90,
    // offset 6.
    for (const Cas& c : std::vector<Cas>{{6, 1, 0, 0}, {6, 5, 0, 24}, {6, 6, 30, 0}, {6, 17, 90, 6},
                                         {3, 10, 0, 27}, {3, 11, 30, 0}, {3, 34, 90, 9}}) {
        SCOPED_TRACE(std::to_string(c.parPage) + " a page, page " + std::to_string(c.page));
        // The cases that leave block 0 are never answered, so without this reset the next case
        // would find the controller still busy.
        PreCaverneController::Reset();
        PreCaverneController::Init(&vue, vue.lifeToken());
        PreCaverneController::SetItem_Par_Page(c.parPage);
        remis.clear();
        vue.appels.clear();
        PreCaverneController::SetPageActu(c.page);
        PreCaverneController::ChangePage();
        EXPECT_EQ(PreCaverneController::StartActu(), c.bloc);
        EXPECT_EQ(PreCaverneController::OffsetItems(), c.offset);
        // Block 0 is current after a reset and needs no request. For another block the old winners
        // are only switched off until the reply comes.
        if (c.bloc == 0) {
            EXPECT_TRUE(Starts().empty());
            EXPECT_EQ(vue.appels.back(), "MajPage " + std::to_string(c.page) + " " + std::to_string(c.offset));
        } else {
            EXPECT_EQ(Starts(), std::vector<int>{c.bloc});
            EXPECT_EQ(vue.appels, std::vector<std::string>{"DesactiveAllWinners"});
        }
    }
}

TEST_F(PreCaverneControllerTest, PageMaxAndTheClampedPage) {
    PreCaverneController::SetItem_Par_Page(6);
    EXPECT_EQ(PreCaverneController::PageMax(), 17);
    for (auto [demande, obtenu] : std::vector<std::pair<int, int>>{{0, 1}, {-4, 1}, {9, 9}, {17, 17}, {18, 17}}) {
        PreCaverneController::SetPageActu(demande);
        EXPECT_EQ(PreCaverneController::PageActu(), obtenu) << demande;
    }
    // Ten pages on from 3 of 7 is 7; ten back from 4 is 1.
    ModelPreCaverne::total = 42;
    PreCaverneController::SetPageActu(3);
    PreCaverneController::Suivant10();
    EXPECT_EQ(PreCaverneController::PageActu(), 7);
    // Page 7 starts at winner 36, in block 30, so a request is pending. Unanswered, it would block
    // the move back below.
    Repondre();
    PreCaverneController::SetPageActu(4);
    PreCaverneController::Precedent10();
    EXPECT_EQ(PreCaverneController::PageActu(), 1);
    Repondre();
    // No winner at all: one empty page, never page 0.
    ModelPreCaverne::total = 0;
    EXPECT_EQ(PreCaverneController::PageMax(), 1);
    PreCaverneController::Suivant();
    EXPECT_EQ(PreCaverneController::PageActu(), 1);
    EXPECT_EQ(vue.appels.back(), "MajPage 1 0");
}

// One request a new block, and every page change waits for its reply.
TEST_F(PreCaverneControllerTest, OneRequestABlockAndNothingWhileBusy) {
    PreCaverneController::SetItem_Par_Page(6);
    // Pages 2 to 5 start at winners 6 to 24, all in block 0; the next step reaches winner 30.
    for (int i = 0; i < 4; ++i) PreCaverneController::Suivant();
    EXPECT_TRUE(Starts().empty());
    PreCaverneController::Suivant();
    EXPECT_EQ(Starts(), std::vector<int>{30});
    EXPECT_TRUE(PreCaverneController::ActionEnCours());
    // Changes asked for while busy are dropped, not queued: the page is still 6 after the reply.
    PreCaverneController::Suivant();
    PreCaverneController::Precedent10();
    EXPECT_EQ(PreCaverneController::PageActu(), 6);
    EXPECT_EQ(Starts(), std::vector<int>{30});
    Repondre();
    EXPECT_FALSE(PreCaverneController::ActionEnCours());
    EXPECT_EQ(vue.appels.back(), "MajPage 6 0");
    // Only one block is current at a time, so going back to page 5 requests block 0 again.
    PreCaverneController::Precedent();
    EXPECT_EQ(Starts(), (std::vector<int>{30, 0}));
}

// A reply after the screen went fills nothing.
TEST_F(PreCaverneControllerTest, AReplyAfterTheScreenWentReachesNothing) {
    PreCaverneController::SetItem_Par_Page(6);
    PreCaverneController::SetPageActu(6);
    {
        VueEnregistree partie;
        // The request is made for partie, which dies at the end of this scope. Its life token
        // tells the controller so; the late reply must still end the busy state.
        PreCaverneController::Init(&partie, partie.lifeToken());
        PreCaverneController::SetPageActu(6);
        PreCaverneController::ChangePage();
        ASSERT_EQ(Starts(), std::vector<int>{30});
    }
    Repondre();
    EXPECT_FALSE(PreCaverneController::ActionEnCours());
}

}  // namespace
