// The cup contest's end during a level on the manual clock: when the flow
// starts (no contest, the end reached 10 s early), the closing request asked
// again every 10 s behind the closing pop-up, the roll-over with its winners
// and cups-reset dialog, and the pop-ups of other flows, which it never closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/DataPopUp_Dialog.h"
#include "app/GameController.h"
#include "app/PopUpsManager.h"
#include "app/PopUpTemplates.h"
#include "app/ScreenLoader.h"
#include "app/SFXManager.h"
#include "app/ShellServices.h"
#include "app/ShellTemplates.h"
#include "app/ViewManager.h"
#include "boot/AppBoot.h"
#include "match3/model/ModelPartieMatch3.h"
#include "net/ControllerExternalData.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "net/PHP_Ranking.h"
#include "platform/Clock.h"
#include "social/ComportementRanking.h"
#include "social/DataPopup_Ranking.h"
#include "social/FacebookController.h"
#include "social/ModelRanking.h"
#include "social/PopupFinRanking.h"
#include "social/PopupRanking.h"
#include "social/PopupRankingGagnant.h"
#include "support/DialogTaps.h"
#include "support/EngineFixture.h"

namespace {

using platform::Callback;

// Plays the contest-end flow of ComportementRanking step by step, with the server's part done by
// hand. Requests pile up in ControllerExternalData's queue; Fins reads them, and Reply takes the
// oldest ranking request out, stores a contest end and runs its callback, which moves the flow on.
// Time has two sources: engine().runFor drives the timers, while Clock::setSeconds moves the time
// that the contest end is compared with. Shown and ClosePopUp follow the pop-ups, and suite counts
// the continuations run. The flow's state is static, so the fixture resets it before and after
// each test.
constexpr std::int64_t kMaintenant = 1'800'000'000;

class ComportementRankingTest : public testing_support::EngineFixture {
protected:
    ComportementRankingTest() {
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        SFXManager::ResetForTesting();
        AppBoot::RegisterScenes(engine());
        PopupFinRanking::Register();
        PopupRankingGagnant::Register();
        ShellTemplates::BuildLoadingScene(engine());
        frames(1);
        // The pop-ups open over a screen already up: the loader has gone.
        ScreenLoader::HideLoader(false);
        GameController::InitCanceled = false;
        platform::Clock::setSeconds(kMaintenant);
        ModelPrincipal::_deltaTime = 0;
        ModelRanking::Reset();
        ComportementRanking::ResetForTesting();
        // The reset comes before the assignments below it, which put the controller in the state
        // the tests need: online, logged in and busy.
        ControllerExternalData::ResetForTesting();
        ControllerExternalData::SetIsDeco(false);
        ControllerExternalData::LoginReady = true;
        // The requests wait behind one in flight; the test answers each by hand.
        ControllerExternalData::_actionEnCours = true;
        ModelJoueur::IsFBuser = true;
        FacebookController::IsConnected = true;
        suite = 0;
    }
    ~ComportementRankingTest() override {
        ComportementRanking::ResetForTesting();
        ControllerExternalData::ResetForTesting();
        ControllerExternalData::LoginReady = false;
        ModelJoueur::IsFBuser = false;
        FacebookController::IsConnected = false;
        ModelRanking::Reset();
        ShellServices::Reset();
        platform::Clock::useSystem();
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
    }

    static void Suite() { ++suite; }
    // The function is a template argument, so two calls to After give callbacks that compare
    // equal. The tests use this to recognise a dialog by its onClose.
    static Callback After() { return Callback::bindStatic<&ComportementRankingTest::Suite>(); }

    // The RANKING requests waiting, by action.
    std::vector<std::string> Fins() const {
        std::vector<std::string> v;
        // The queue may hold requests of other kinds; the cast gives null for those and they are
        // skipped. The order of the queue is kept, oldest first.
        for (const auto& e : ControllerExternalData::_queue)
            if (auto* r = dynamic_cast<const PHP_Ranking*>(e.action.get())) v.push_back(r->action);
        return v;
    }
    // The oldest waiting request answered, the server's contest end applied first.
    void Reply(std::int32_t fin) {
        auto& q = ControllerExternalData::_queue;
        auto it = std::find_if(q.begin(), q.end(),
                               [](const auto& e) { return dynamic_cast<const PHP_Ranking*>(e.action.get()) != nullptr; });
        // A failed ASSERT leaves Reply, not the calling test, and keeps the end iterator from
        // being dereferenced below.
        ASSERT_NE(it, q.end());
        // This copy of the shared pointer keeps the request alive after the erase, while its
        // callback runs. The erase comes first, so that what Fins lists after Reply is still
        // waiting or was queued by the callback itself.
        auto a = it->action;
        q.erase(it);
        ModelRanking::Setfin_concours(fin);
        if (a->callback_empty) a->callback_empty();
    }
    KindOfPopup Shown() const {
        return PopUpsManager::ActualPopUp_Data ? PopUpsManager::ActualPopUp_Data->ID : KindOfPopup::Vide;
    }
    void ClosePopUp() {
        // The first wait gets past the time during which a new pop-up does not take the tap yet;
        // the last one lets it hide, after which PopUpsManager may already show the next in its
        // queue. Checks after ClosePopUp therefore see the following pop-up.
        engine().runFor(0.6);
        ASSERT_NE(PopUpsManager::ActifPopUpPortrait.get(), nullptr);
        ASSERT_TRUE(testing_support::tapPopUpClose([this] { frames(1); }));
        engine().runFor(0.5);
    }
    // A pop-up of another flow, whose close runs Suite.
    static std::shared_ptr<DataPopUp_Dialog> AutreFlux(bool force = false) {
        auto d = std::make_shared<DataPopUp_Dialog>();
        d->titre = "Level";
        d->texte = "A level prompt";
        d->showClose = true;
        // Left false, the prompt takes its turn behind a pop-up already shown; true makes it take
        // that one's place.
        d->forceAffichage = force;
        d->onClose = After();
        return d;
    }
    static platform::Json Gagnant(const char* id, int cagnotte) { return {{"idfb", id}, {"cagnotte", cagnotte}}; }

    // Static because the callback has no object to reach; the constructor sets it back to 0, so
    // counts don't carry over between tests.
    static inline int suite = 0;
};

TEST_F(ComportementRankingTest, NoStoredContestStartsNothingWhateverAsks) {
    // Zero and a negative end both count as no contest, although compared with the clock they
    // would look like ends long past.
    for (std::int32_t fin : {0, -5}) {
        SCOPED_TRACE(fin);
        ComportementRanking::ResetForTesting();
        ModelRanking::Setfin_concours(fin);
        suite = 0;
        ComportementRanking::Start();
        ComportementRanking::CheckFinConcoursRanking(After(), true);
        // Long enough for two checks 10 s apart, so a timer armed by mistake would show up in the
        // queue.
        engine().runFor(25);
        EXPECT_TRUE(Fins().empty()) << "no closing request every 10 s";
        EXPECT_EQ(suite, 1) << "the caller goes on at once";
        EXPECT_FALSE(ComportementRanking::_modeFinConcoursRanking);
    }
}

TEST_F(ComportementRankingTest, TheFlowStartsTenSecondsBeforeTheStoredEnd) {
    struct Cas {
        std::int64_t avantFin;
        bool demande;
    };
    // The limit is inclusive: 11 s before the end asks nothing, exactly 10 s asks, and an end 300
    // s in the past asks as well.
    for (const Cas c : {Cas{11, false}, Cas{10, true}, Cas{-300, true}}) {
        SCOPED_TRACE(c.avantFin);
        ComportementRanking::ResetForTesting();
        // Requests left by the previous case would be counted in this one.
        ControllerExternalData::_queue.clear();
        ModelRanking::Setfin_concours(static_cast<std::int32_t>(kMaintenant + c.avantFin));
        ComportementRanking::Start();
        EXPECT_EQ(Fins().size(), c.demande ? 1u : 0u);
    }
    // The periodic check finds the end once the clock reaches it.
    ComportementRanking::ResetForTesting();
    ControllerExternalData::_queue.clear();
    // With 15 s left, Start asks nothing. Moving the clock on by 6 s leaves 9 s, inside the 10 s
    // margin, but the request comes when the periodic check next runs, hence the 10.1 s of engine
    // time.
    ModelRanking::Setfin_concours(static_cast<std::int32_t>(kMaintenant + 15));
    ComportementRanking::Start();
    EXPECT_TRUE(Fins().empty());
    platform::Clock::setSeconds(kMaintenant + 6);
    engine().runFor(10.1);
    EXPECT_EQ(Fins(), std::vector<std::string>{"fin_concours"});
}

TEST_F(ComportementRankingTest, APastEndIsAskedAgainEveryTenSecondsBehindOneClosingPopUp) {
    ModelRanking::Setfin_concours(static_cast<std::int32_t>(kMaintenant));
    ComportementRanking::Start();
    ComportementRanking::CheckFinConcoursRanking(After(), false);
    ASSERT_EQ(Fins().size(), 1u) << "a second check while the flow runs only replaces the callback";
    // The same end comes back, so the server has no new contest yet: the flow opens its closing
    // pop-up and arms the next request.
    Reply(static_cast<std::int32_t>(kMaintenant));
    EXPECT_EQ(Shown(), KindOfPopup::FinRanking);
    ASSERT_NE(PopupFinRanking::Instance, nullptr);
    // The delay counts from the reply: nothing at 9.9 s, one request at 10.1 s.
    engine().runFor(9.9);
    EXPECT_TRUE(Fins().empty());
    engine().runFor(0.2);
    ASSERT_EQ(Fins().size(), 1u);
    Reply(static_cast<std::int32_t>(kMaintenant));
    EXPECT_EQ(Shown(), KindOfPopup::FinRanking) << "still the first closing pop-up";
    engine().runFor(10.1);
    // The next contest: the closing pop-up goes, no winners known, the cups-reset dialog.
    Reply(static_cast<std::int32_t>(kMaintenant + 3600));
    EXPECT_EQ(PopupFinRanking::Instance, nullptr);
    EXPECT_EQ(Shown(), KindOfPopup::Dialogue);
    // The callback given to CheckFinConcoursRanking is still held back here, as the cups-reset
    // dialog belongs to the flow and has to be closed first.
    EXPECT_EQ(suite, 0);
    ClosePopUp();
    EXPECT_EQ(suite, 1) << "the kept callback runs once the flow ends";
    EXPECT_FALSE(ComportementRanking::_modeFinConcoursRanking);
    // Three periods without a request show that the 10 s repeat stopped with the flow.
    engine().runFor(30);
    EXPECT_TRUE(Fins().empty());
}

TEST_F(ComportementRankingTest, ALevelPopUpKeepsItsAnswerAndTheFlowWaitsForIt) {
    ModelRanking::Setfin_concours(static_cast<std::int32_t>(kMaintenant));
    ComportementRanking::Start();
    // Opened between the request and its reply, so the screen is taken at the moment the flow
    // wants to show its closing pop-up.
    PopUpsManager::InstancierPopUp(AutreFlux());
    Reply(static_cast<std::int32_t>(kMaintenant));
    engine().runFor(1);
    EXPECT_EQ(Shown(), KindOfPopup::Dialogue) << "the forced closing pop-up waits";
    EXPECT_FALSE(ComportementRanking::PopUpFinOuverte());
    // The roll-over comes while the level's pop-up is still up: it waits too.
    engine().runFor(9.5);
    Reply(static_cast<std::int32_t>(kMaintenant + 3600));
    engine().runFor(1);
    EXPECT_TRUE(ComportementRanking::AttendUnePopUp());
    ClosePopUp();
    EXPECT_EQ(suite, 1) << "the level's pop-up closed with its answer";
    // Gives the waiting flow time to notice that the screen is free.
    engine().runFor(0.3);
    EXPECT_FALSE(ComportementRanking::PopUpFinOuverte()) << "no closing pop-up once the contest rolled over";
    EXPECT_EQ(Shown(), KindOfPopup::Dialogue) << "the cups-reset dialog";
    ASSERT_NE(std::dynamic_pointer_cast<DataPopUp_Dialog>(PopUpsManager::ActualPopUp_Data), nullptr);
    // The level's prompt and the cups-reset dialog are both of kind Dialogue, so the text is what
    // tells them apart.
    EXPECT_EQ(std::dynamic_pointer_cast<DataPopUp_Dialog>(PopUpsManager::ActualPopUp_Data)->texte,
              ModelTexte::GetTexte(ModelTexte::POPUP_COUPES_RESET_TEXTE).value_or(""));
}

TEST_F(ComportementRankingTest, TheRollOverClosesOnlyItsOwnPopUpAndKeepsTheWaitingOnes) {
    ModelRanking::Setfin_concours(static_cast<std::int32_t>(kMaintenant));
    // Stored winners make the roll-over open their pop-up before the cups-reset dialog; with none,
    // the dialog comes straight away.
    ModelRanking::last_gagnant = Gagnant("100001", 5000);
    ComportementRanking::Start();
    Reply(static_cast<std::int32_t>(kMaintenant));
    ASSERT_EQ(Shown(), KindOfPopup::FinRanking);
    // A level prompt asked meanwhile waits behind the closing pop-up.
    PopUpsManager::InstancierPopUp(AutreFlux());
    engine().runFor(10.1);
    Reply(static_cast<std::int32_t>(kMaintenant + 3600));
    EXPECT_EQ(Shown(), KindOfPopup::RankingGagnant);
    EXPECT_FALSE(ModelRanking::last_gagnant) << "the winners are shown once";
    // One entry, the level's prompt: closing the first pop-up did not empty the queue, and the
    // cups-reset dialog has not been added to it yet. It joins behind the prompt, which gives the
    // order checked below.
    ASSERT_EQ(PopUpsManager::MyQueue.size(), 1u);
    EXPECT_EQ(PopUpsManager::MyQueue.front()->ID, KindOfPopup::Dialogue);
    ClosePopUp();
    // The level's prompt that waited comes next, then the cups-reset dialog.
    const auto niveau = std::dynamic_pointer_cast<DataPopUp_Dialog>(PopUpsManager::ActualPopUp_Data);
    ASSERT_NE(niveau, nullptr);
    EXPECT_EQ(niveau->onClose, After());
    ClosePopUp();
    // Only the prompt's onClose has counted; this flow was begun by Start, which was given no
    // continuation.
    EXPECT_EQ(suite, 1);
    const auto reset = std::dynamic_pointer_cast<DataPopUp_Dialog>(PopUpsManager::ActualPopUp_Data);
    ASSERT_NE(reset, nullptr);
    EXPECT_NE(reset->onClose, After());
    ClosePopUp();
    EXPECT_FALSE(ComportementRanking::_modeFinConcoursRanking);
}

TEST_F(ComportementRankingTest, TheRankingClosedByTheRollOverOpensAgain) {
    // The ranking's own template, so that it can be shown.
    PopUpTemplates::Register(KindOfPopup::Ranking, "PopUpRanking",
                             [](platform::GameObject& r) { ShellTemplates::BuildDialogue(r, true); });
    // Connects ViewManager::AfficherRanking to this flow; the test opens the ranking through
    // ViewManager, as other screens would, and not by a direct call.
    ComportementRanking::InstallHooks();
    ModelRanking::Setfin_concours(static_cast<std::int32_t>(kMaintenant + 3600));
    // Both fields are optionals: an empty list means the friends are known and there are none,
    // which differs from no value at all.
    FacebookController::Friends = std::vector<AmiFBPtr>{};
    FacebookController::FriendsIDs = std::vector<std::string>{};
    ComportementRanking::Start();
    ViewManager::AfficherRanking();
    ASSERT_EQ(Fins(), std::vector<std::string>{"affiche"});
    Reply(static_cast<std::int32_t>(kMaintenant + 3600));
    ASSERT_EQ(Shown(), KindOfPopup::Ranking);
    ViewManager::AfficherRanking();
    EXPECT_TRUE(Fins().empty()) << "opened once";
    // The contest ends while the ranking is shown.
    platform::Clock::setSeconds(kMaintenant + 3600);
    ComportementRanking::CheckFinConcoursRanking({}, true);
    Reply(static_cast<std::int32_t>(kMaintenant + 7200));
    EXPECT_NE(Shown(), KindOfPopup::Ranking);
    // The flag must drop even though no player closed the ranking; left true, it would block the
    // next opening, just as it blocked the second one above.
    EXPECT_FALSE(ComportementRanking::_rankingIsOpen);
    ClosePopUp();
    ViewManager::AfficherRanking();
    EXPECT_EQ(Fins(), std::vector<std::string>{"affiche"});
    // The fixture's destructor does not touch these two, so the test clears them itself.
    FacebookController::Friends.reset();
    FacebookController::FriendsIDs.reset();
}

TEST_F(ComportementRankingTest, TheFriendsPageOpensOnlyForAFriendsBonus) {
    PopupRanking::Register();
    FacebookController::Friends = std::vector<AmiFBPtr>{};
    FacebookController::FriendsIDs = std::vector<std::string>{"100001", "100002"};
    ModelRanking::Setfin_concours(static_cast<std::int32_t>(kMaintenant + 3600));
    ComportementRanking::Start();
    struct Cas {
        int popupRanking;
        PagesRanking page;
    };
    // Of the four values just 2 opens the friends page; 3 goes back to the solo page, so the test
    // is for equality and not for a minimum.
    for (const Cas c : {Cas{0, PagesRanking::SOLO}, Cas{1, PagesRanking::SOLO}, Cas{2, PagesRanking::AMIS},
                        Cas{3, PagesRanking::SOLO}}) {
        SCOPED_TRACE(c.popupRanking);
        ModelPartieMatch3::popupRanking = c.popupRanking;
        ComportementRanking::AfficherRanking();
        ASSERT_EQ(Fins(), std::vector<std::string>{"affiche"});
        // The friends' ids go out joined by commas, whichever page will open.
        for (const auto& e : ControllerExternalData::_queue)
            if (auto* r = dynamic_cast<const PHP_Ranking*>(e.action.get())) { EXPECT_EQ(r->liste_amis, "100001,100002"); }
        Reply(static_cast<std::int32_t>(kMaintenant + 3600));
        const auto d = std::dynamic_pointer_cast<DataPopup_Ranking>(PopUpsManager::ActualPopUp_Data);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->page, c.page);
        // The next case depends on this close: while the ranking counts as open, AfficherRanking
        // sends no request.
        ClosePopUp();
        EXPECT_FALSE(ComportementRanking::_rankingIsOpen);
    }
    // ModelPartieMatch3 is not reset by this fixture, so the value is put back by hand.
    ModelPartieMatch3::popupRanking = 0;
    FacebookController::Friends.reset();
    FacebookController::FriendsIDs.reset();
}

TEST_F(ComportementRankingTest, AWinnersPopUpPushedAsideStillEndsTheFlow) {
    ModelRanking::Setfin_concours(static_cast<std::int32_t>(kMaintenant));
    ModelRanking::last_gagnant = Gagnant("100001", 5000);
    ComportementRanking::Start();
    ComportementRanking::CheckFinConcoursRanking(After(), false);
    // The first reply already brings the next contest, so the flow goes to the winners without a
    // closing pop-up.
    Reply(static_cast<std::int32_t>(kMaintenant + 3600));
    ASSERT_EQ(Shown(), KindOfPopup::RankingGagnant);
    // A forced pop-up of another flow takes its place for good.
    PopUpsManager::InstancierPopUp(AutreFlux(true));
    engine().runFor(0.5);
    EXPECT_TRUE(ComportementRanking::_modeFinConcoursRanking) << "the cups-reset dialog waits in the queue";
    ClosePopUp();
    // This one comes from the other flow's prompt; the second, checked below, comes from the
    // callback kept since CheckFinConcoursRanking.
    EXPECT_EQ(suite, 1);
    engine().runFor(0.3);
    EXPECT_EQ(Shown(), KindOfPopup::Dialogue);
    ClosePopUp();
    EXPECT_EQ(suite, 2) << "the flow's own callback, once";
    EXPECT_FALSE(ComportementRanking::_modeFinConcoursRanking);
}

TEST_F(ComportementRankingTest, AReplyAfterStopDoesNothing) {
    ModelRanking::Setfin_concours(static_cast<std::int32_t>(kMaintenant));
    ComportementRanking::Start();
    ASSERT_EQ(Fins().size(), 1u);
    // Stop leaves the queued request where it is, so Reply still finds it and runs its callback;
    // the flow itself has to ignore the answer. The 12 s that follow cover one whole repeat
    // period.
    ComportementRanking::Stop();
    Reply(static_cast<std::int32_t>(kMaintenant));
    engine().runFor(12);
    EXPECT_EQ(Shown(), KindOfPopup::Vide);
    EXPECT_TRUE(Fins().empty());
}

}  // namespace
