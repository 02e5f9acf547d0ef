#include <gtest/gtest.h>

#include <memory>

#include "net/ControllerExternalData.h"
#include "net/PHP_Base.h"
#include "ReplyFixture.h"

using nettest::ReplyFixture;

namespace {

class RequestQueueTest : public ReplyFixture {
protected:
    static bool envoyer(ActionsServeur a, bool forcenow = false) {
        return ControllerExternalData::SendAction(std::make_shared<PHP_Base>(a), forcenow);
    }
};

}  // namespace

// Before the login only the start-up and payment actions may wait in the queue.
TEST_F(RequestQueueTest, WhatMayBeQueuedBeforeTheLogin) {
    ControllerExternalData::LoginReady = false;
    using A = ActionsServeur;
    for (int n = 0; n < NB_ACTIONS_SERVEUR; ++n) {
        const auto a = static_cast<A>(n);
        const bool admis = a == A::INIT || a == A::LOGIN || a == A::LOGIN_V2 || a == A::GET_PAIEMENT_MOBILE ||
                           a == A::VALIDE_PAIEMENT_MOBILE;
        EXPECT_EQ(envoyer(a), admis) << NomAction(a);
    }
    // The first admitted one left at once; the four others wait behind it.
    ASSERT_TRUE(ControllerExternalData::_actionActu);
    EXPECT_EQ(ControllerExternalData::_actionActu->num_action, A::INIT);
    EXPECT_EQ(ControllerExternalData::_queue.size(), 4u);
    EXPECT_TRUE(log().contains("dropped MATCH3: the login is not ready"));
}

TEST_F(RequestQueueTest, QueueKeepsOrderAndFlagAndCallsTheTransport) {
    std::vector<ActionsServeur> vus;
    ControllerExternalData::OnActionQueued = platform::Callback::lambda(
        [&] { vus.push_back(ControllerExternalData::_queue.back().action->num_action); });
    EXPECT_TRUE(envoyer(ActionsServeur::MATCH3, true));
    EXPECT_TRUE(envoyer(ActionsServeur::PROFIL, true));
    // MATCH3 is in flight; PROFIL waits, its send-now flag kept but of no effect.
    ASSERT_TRUE(ControllerExternalData::_actionActu);
    EXPECT_EQ(ControllerExternalData::_actionActu->num_action, ActionsServeur::MATCH3);
    ASSERT_EQ(ControllerExternalData::_queue.size(), 1u);
    EXPECT_EQ(ControllerExternalData::_queue[0].action->num_action, ActionsServeur::PROFIL);
    EXPECT_EQ(vus, (std::vector<ActionsServeur>{ActionsServeur::MATCH3, ActionsServeur::PROFIL}));
    EXPECT_FALSE(ControllerExternalData::SendAction(nullptr));
}

// Disconnecting clears the exchange, the login flag with it: DECO passes the
// disconnected rule but not the login one, so nothing is sent at all.
TEST_F(RequestQueueTest, WhileDisconnectedNothingPassesNotEvenDeco) {
    envoyer(ActionsServeur::SOCIAL);
    envoyer(ActionsServeur::PROFIL);
    ControllerExternalData::SetIsDeco(true);
    EXPECT_TRUE(ControllerExternalData::_queue.empty());
    EXPECT_FALSE(ControllerExternalData::_actionEnCours);
    EXPECT_FALSE(ControllerExternalData::LoginReady);
    EXPECT_FALSE(envoyer(ActionsServeur::SOCIAL));
    EXPECT_FALSE(envoyer(ActionsServeur::DECO));
    EXPECT_TRUE(log().contains("dropped DECO: the login is not ready"));
    ControllerExternalData::SetIsDeco(false);
    EXPECT_TRUE(ControllerExternalData::_queue.empty());
}
