// The lives from friends during a level on the manual clock: the 30 s poll
// and its replies, the good news, the friends' requests and their answer,
// the level start's continuation, Stop and pop-ups let go.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameController.h"
#include "app/PopUpsManager.h"
#include "app/ScreenLoader.h"
#include "app/SFXManager.h"
#include "app/ShellTemplates.h"
#include "boot/AppBoot.h"
#include "foundation/SetTimeout.h"
#include "home/DataPopUpBonneNouvelle.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/model/ModelViesM3.h"
#include "net/ControllerExternalData.h"
#include "net/ModelJoueur.h"
#include "net/ModelTexte.h"
#include "net/PHP_Vie_Repond.h"
#include "social/ComportementVies.h"
#include "social/DataPopup_DemandesVies.h"
#include "social/FacebookController.h"
#include "social/ModelSocial.h"
#include "social/PopupDemandesVies.h"
#include "support/DialogTaps.h"
#include "support/EngineFixture.h"

namespace {

using platform::Callback;

// Plays the lives flows of ComportementVies during a level, with the test standing in for the
// server. Start arms the poll, whose requests stay in ControllerExternalData's queue; a test sets
// the models as an answer would, then Reply runs the request's callback. ViesRecues and
// ViesDemande open the good news and the friends' requests, and each takes a continuation that
// must run once its pop-up is done, unless Stop came first. The suite counter, static like the
// flows' state, records those continuations, and the fixture resets both around each test.
class ComportementViesTest : public testing_support::EngineFixture {
protected:
    ComportementViesTest() {
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        SFXManager::ResetForTesting();
        AppBoot::RegisterScenes(engine());
        PopupDemandesVies::Register();
        ShellTemplates::BuildLoadingScene(engine());
        frames(1);
        // The pop-ups open over a screen already up: the loader has gone.
        ScreenLoader::HideLoader(false);
        GameController::InitCanceled = false;
        ComportementVies::ResetForTesting();
        ModelPartieMatch3::ResetToDefaults();
        ModelViesM3::ResetToDefaults();
        // Five lives out of five is the state in which the poll asks nothing, so tests that need a
        // request lower the lives first.
        ModelViesM3::max = 5;
        ModelViesM3::SetDispo(5);
        ModelSocial::feed_social = -1;
        // The requests wait behind one in flight, so the test sees each one
        // queued and plays its reply by hand.
        ControllerExternalData::ResetForTesting();
        ControllerExternalData::SetIsDeco(false);
        ControllerExternalData::LoginReady = true;
        ControllerExternalData::_actionEnCours = true;
        ModelJoueur::IsFBuser = true;
        FacebookController::IsConnected = true;
        suite = 0;
    }
    ~ComportementViesTest() override {
        ComportementVies::ResetForTesting();
        ControllerExternalData::ResetForTesting();
        ControllerExternalData::LoginReady = false;
        ModelJoueur::IsFBuser = false;
        FacebookController::IsConnected = false;
        ModelPartieMatch3::ResetToDefaults();
        ModelViesM3::ResetToDefaults();
        ModelSocial::feed_social = -1;
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
    }

    static void Suite() { ++suite; }
    static Callback After() { return Callback::bindStatic<&ComportementViesTest::Suite>(); }

    std::vector<ActionsServeur> Queued() const {
        std::vector<ActionsServeur> v;
        // No filter by kind here: an empty result means that no request at all is waiting.
        for (const auto& e : ControllerExternalData::_queue) v.push_back(e.action->num_action);
        return v;
    }
    // The oldest waiting request answered: the models as the reply leaves them, then its callback.
    void Reply() {
        ASSERT_FALSE(ControllerExternalData::_queue.empty());
        // The copied pointer keeps the request alive once it has left the queue. It is taken out
        // before its callback runs, so a request the callback adds is not mistaken for the
        // answered one.
        auto a = ControllerExternalData::_queue.front().action;
        ControllerExternalData::_queue.pop_front();
        if (a->callback_empty) a->callback_empty();
    }
    KindOfPopup Shown() const {
        return PopUpsManager::ActualPopUp_Data ? PopUpsManager::ActualPopUp_Data->ID : KindOfPopup::Vide;
    }
    // Past the guard, then the close button, then the hide.
    void ClosePopUp() {
        engine().runFor(0.6);
        ASSERT_NE(PopUpsManager::ActifPopUpPortrait.get(), nullptr);
        ASSERT_TRUE(testing_support::tapPopUpClose([this] { frames(1); }));
        engine().runFor(0.5);
    }

    static inline int suite = 0;
};

TEST_F(ComportementViesTest, ThePollAsksOnlyWhileTheLivesDifferFromTheirMaximum) {
    struct Cas {
        int dispo;
        bool asks;
    };
    // The poll compares for difference and not for a lack: 5 of 5 asks nothing, 3 asks, and 7,
    // above the maximum, asks too.
    for (Cas c : {Cas{5, false}, Cas{3, true}, Cas{7, true}}) {
        SCOPED_TRACE("lives " + std::to_string(c.dispo));
        // Drops the timer of the previous case, so that the 30 s below count from this Start.
        ComportementVies::Stop();
        ControllerExternalData::_queue.clear();
        ModelViesM3::SetDispo(c.dispo);
        ComportementVies::Start();
        engine().runFor(29.5);
        EXPECT_TRUE(Queued().empty()) << "nothing before 30 s";
        engine().runFor(1);
        EXPECT_EQ(Queued().size(), c.asks ? 1u : 0u);
        // Another 30 s: at the maximum it looked again, else the reply is awaited.
        engine().runFor(30);
        EXPECT_EQ(Queued().size(), c.asks ? 1u : 0u);
        if (c.asks) { EXPECT_EQ(Queued().front(), ActionsServeur::RECEPTION_VIE); }
    }
}

TEST_F(ComportementViesTest, AReplyWithLivesShowsTheGoodNewsThenThePollGoesOn) {
    struct Cas {
        int vies;
        int texte;
    };
    // One life uses the singular text and two the plural one.
    for (Cas c : {Cas{1, ModelTexte::VIES_RECUES_TEXTE_UNE}, Cas{2, ModelTexte::VIES_RECUES_TEXTE}}) {
        SCOPED_TRACE(c.vies);
        ModelViesM3::SetDispo(2);
        ComportementVies::Start();
        engine().runFor(30.1);
        // Stands for what the answer would have stored; it has to be in place before Reply, as the
        // callback reads it.
        ModelPartieMatch3::viesRecues = c.vies;
        Reply();
        frames(2);
        auto d = std::dynamic_pointer_cast<DataPopUpBonneNouvelle>(PopUpsManager::ActualPopUp_Data);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->texte, ModelTexte::GetTexte(c.texte).value_or("?"));
        EXPECT_EQ(d->son, SFXManager::SonsSFX::VieGagnee);
        EXPECT_EQ(ComportementVies::NbVies, c.vies);
        // The lives were moved into NbVies and the model's count emptied, so a later flow cannot
        // announce them again.
        EXPECT_EQ(ModelPartieMatch3::viesRecues, 0);
        ClosePopUp();
        // ClosePopUp has already run 0.5 s after the tap, so the flow outlasts its pop-up; another
        // 0.5 s brings it to its end.
        EXPECT_TRUE(ComportementVies::FluxVieRecueOuvert()) << "the hearts play";
        engine().runFor(0.5);
        EXPECT_FALSE(ComportementVies::FluxVieRecueOuvert()) << "0.5 s after the hearts";
        engine().runFor(30);
        EXPECT_EQ(Queued().size(), 1u) << "the next poll 30 s after the reply";
        ControllerExternalData::_queue.clear();
        ComportementVies::Stop();
    }
}

TEST_F(ComportementViesTest, AReplyAfterStopOpensNothingAndArmsNoPoll) {
    ModelViesM3::SetDispo(2);
    ComportementVies::Start();
    engine().runFor(30.1);
    // The request is already queued when Stop comes, so its answer still arrives and must find the
    // flow closed.
    ComportementVies::Stop();
    ModelPartieMatch3::viesRecues = 2;
    Reply();
    frames(2);
    EXPECT_EQ(Shown(), KindOfPopup::Vide);
    EXPECT_EQ(ModelPartieMatch3::viesRecues, 2) << "kept for the next level start";
    // Covers two poll periods, so a timer armed again by the late answer would be seen.
    engine().runFor(61);
    EXPECT_TRUE(Queued().empty());
}

TEST_F(ComportementViesTest, APollDuringTheLevelStartsGoodNewsKeepsItsContinuation) {
    ModelViesM3::SetDispo(2);
    ComportementVies::Start();
    ModelPartieMatch3::viesRecues = 1;
    // Takes the single life from the model and opens the pop-up with After as its continuation.
    ComportementVies::ViesRecues(After());
    frames(2);
    ASSERT_EQ(Shown(), KindOfPopup::Vies_Recues);
    engine().runFor(30.5);
    // The answer brings two more lives while the first is on show: 1 + 2 gives the 3 checked
    // below. The poll has no continuation of its own, and must not put that in place of After.
    ModelPartieMatch3::viesRecues = 2;
    Reply();
    EXPECT_EQ(ComportementVies::NbVies, 3) << "the lives join the pop-up shown";
    EXPECT_TRUE(PopUpsManager::MyQueue.empty()) << "no second good news";
    ClosePopUp();
    engine().runFor(0.6);
    EXPECT_EQ(suite, 1) << "the level start goes on once";
}

int etape = 0;
// Passes itself on as the continuation of the requests: the first call opens them, the second,
// once they are closed, just counts. Without the test on etape it would go on calling ViesDemande.
void DebutNiveau() {
    ++etape;
    if (etape == 1) ComportementVies::ViesDemande(Callback::bindStatic<&DebutNiveau>());
}

TEST_F(ComportementViesTest, BothFlowsAtTheLevelStartComeInOrderAndNobodyChosenSendsNothing) {
    ModelPartieMatch3::viesRecues = 1;
    ModelPartieMatch3::viesDemande = {"101", "102"};
    // As the level start runs them: the requests once the good news ended.
    etape = 0;
    ComportementVies::ViesRecues(Callback::bindStatic<&DebutNiveau>());
    frames(2);
    EXPECT_EQ(Shown(), KindOfPopup::Vies_Recues);
    ClosePopUp();
    EXPECT_EQ(etape, 0) << "the hearts first";
    // Lets the hearts end; the continuation then runs and opens the friends' requests.
    engine().runFor(0.6);
    auto d = std::dynamic_pointer_cast<DataPopup_DemandesVies>(PopUpsManager::ActualPopUp_Data);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->Liste.size(), 2u);
    EXPECT_EQ(d->Liste[1]->idfb, "102");
    // The ids have moved into the pop-up's list, in the same order, and the model is emptied so
    // they are not asked twice.
    EXPECT_TRUE(ModelPartieMatch3::viesDemande.empty());
    EXPECT_EQ(etape, 1);
    ClosePopUp();
    EXPECT_TRUE(Queued().empty()) << "nobody chosen: no FB_VIE";
    // Closing without a choice still runs the continuation, so the level start is not left
    // waiting.
    EXPECT_EQ(etape, 2);
}

TEST_F(ComportementViesTest, ChosenFriendsAreSentThenTheShareOfferEndsTheFlow) {
    ModelPartieMatch3::viesDemande = {"101"};
    ComportementVies::ViesDemande(After());
    frames(2);
    // Called directly in place of a choice in the pop-up. The ids are sent exactly as given, even
    // 102, which was not among the requests.
    ComportementVies::_SendVies(std::string("101,102"));
    ASSERT_EQ(Queued(), std::vector<ActionsServeur>{ActionsServeur::FB_VIE});
    auto r = std::dynamic_pointer_cast<PHP_Vie_Repond>(ControllerExternalData::_queue.front().action);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->reponse_recu, "101,102");
    // Set before the answer, because its callback decides there whether to offer a share; with 0
    // it goes straight to the continuation.
    ModelSocial::feed_social = 0;
    Reply();
    EXPECT_EQ(suite, 1) << "no share offered: the flow ends";
}

TEST_F(ComportementViesTest, WithoutTheSocialNetworkTheRequestsAreDroppedAndTheStartGoesOn) {
    FacebookController::IsConnected = false;
    ModelPartieMatch3::viesDemande = {"101"};
    ComportementVies::ViesDemande(After());
    // No frame has run since the call, so the continuation was called from within ViesDemande
    // itself.
    EXPECT_EQ(suite, 1);
    EXPECT_TRUE(ModelPartieMatch3::viesDemande.empty());
    EXPECT_EQ(Shown(), KindOfPopup::Vide);
}

TEST_F(ComportementViesTest, StopDuringAPopUpRunsNoContinuationAtItsClose) {
    ModelPartieMatch3::viesRecues = 1;
    ComportementVies::ViesRecues(After());
    frames(2);
    ComportementVies::Stop();
    ClosePopUp();
    // Longer than the hearts take after a close, so a continuation that was merely late would be
    // counted too.
    engine().runFor(1);
    EXPECT_EQ(suite, 0);
}

TEST_F(ComportementViesTest, PopUpsClosedByForceStillEndTheirFlows) {
    ModelPartieMatch3::viesRecues = 1;
    ComportementVies::ViesRecues(After());
    frames(2);
    // No close button is tapped here; the flow must notice by itself that its pop-up is gone, or
    // the level start would never continue.
    PopUpsManager::CloseAllPopUp();
    engine().runFor(0.5);
    EXPECT_EQ(suite, 1) << "the good news let go";
    ModelPartieMatch3::viesDemande = {"101"};
    ComportementVies::ViesDemande(After());
    frames(2);
    ASSERT_EQ(Shown(), KindOfPopup::DemandesVies);
    PopUpsManager::CloseAllPopUp();
    engine().runFor(0.5);
    // The count goes on from the first half of the test: one for the good news, one for the
    // requests.
    EXPECT_EQ(suite, 2) << "the requests answered none";
    EXPECT_TRUE(Queued().empty());
}

}  // namespace
