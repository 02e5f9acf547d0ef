/*
 * Checks which requests SendAction lets into the queue, depending on the login and on the
 * disconnected state, and in what form they are stored. Each test starts connected and logged in
 * thanks to ReplyFixture, changes the state it is about, sends bare actions, and compares the
 * returned flag with the static queue.
 */
#include <gtest/gtest.h>

#include <memory>

#include "net/ControllerExternalData.h"
#include "net/PHP_Base.h"
#include "net/ReplyFixture.h"

using nettest::ReplyFixture;

namespace {

class RequestQueueTest : public ReplyFixture {
protected:
    // Returns SendAction's own answer: true when the action was queued, false when it was refused.
    static bool envoyer(ActionsServeur a, bool forcenow = false) {
        return ControllerExternalData::SendAction(std::make_shared<PHP_Base>(a), forcenow);
    }
};

}  // namespace

// Before the login only the start-up and payment actions may wait in the queue.
TEST_F(RequestQueueTest, WhatMayBeQueuedBeforeTheLogin) {
    ControllerExternalData::LoginReady = false;
    using A = ActionsServeur;
    // Walks every action number, so an action added later is expected to be refused before the
    // login unless it is named below.
    for (int n = 0; n < NB_ACTIONS_SERVEUR; ++n) {
        const auto a = static_cast<A>(n);
        const bool admis = a == A::INIT || a == A::LOGIN || a == A::LOGIN_V2 || a == A::GET_PAIEMENT_MOBILE ||
                           a == A::VALIDE_PAIEMENT_MOBILE;
        EXPECT_EQ(envoyer(a), admis) << NomAction(a);
    }
    // One entry for each of the five admitted actions: a refused one leaves nothing behind.
    EXPECT_EQ(ControllerExternalData::_queue.size(), 5u);
    EXPECT_TRUE(log().contains("dropped MATCH3: the login is not ready"));
}

TEST_F(RequestQueueTest, QueueKeepsOrderAndFlagAndCallsTheTransport) {
    std::vector<ActionsServeur> vus;
    // Replaces the fixture's recorder for this test. Reading the back of the queue inside the
    // callback also proves that the entry is stored before the callback runs.
    ControllerExternalData::OnActionQueued = platform::Callback::lambda(
        [&] { vus.push_back(ControllerExternalData::_queue.back().action->num_action); });
    EXPECT_TRUE(envoyer(ActionsServeur::MATCH3, true));
    EXPECT_TRUE(envoyer(ActionsServeur::PROFIL));
    ASSERT_EQ(ControllerExternalData::_queue.size(), 2u);
    EXPECT_TRUE(ControllerExternalData::_queue[0].forcenow);
    EXPECT_FALSE(ControllerExternalData::_queue[1].forcenow);
    EXPECT_EQ(vus, (std::vector<ActionsServeur>{ActionsServeur::MATCH3, ActionsServeur::PROFIL}));
    // A null action is refused like any other, without being read.
    EXPECT_FALSE(ControllerExternalData::SendAction(nullptr));
}

// Disconnecting clears the queue; only the disconnection itself may then be sent.
TEST_F(RequestQueueTest, WhileDisconnectedOnlyDecoPasses) {
    // Puts an entry in the queue first, so that finding it empty after the disconnection means
    // something.
    envoyer(ActionsServeur::SOCIAL);
    ControllerExternalData::SetIsDeco(true);
    EXPECT_TRUE(ControllerExternalData::_queue.empty());
    EXPECT_FALSE(envoyer(ActionsServeur::SOCIAL));
    EXPECT_TRUE(envoyer(ActionsServeur::DECO));
    EXPECT_EQ(ControllerExternalData::_queue.size(), 1u);
    ControllerExternalData::SetIsDeco(false);
    // Coming back online does not clear the queue: the DECO request is still there.
    EXPECT_EQ(ControllerExternalData::_queue.size(), 1u);
}
