// The start-up road and the first level, with every reply read by the client's
// own dispatch and parsers: what the server answers is what the game accepts.
#include <gtest/gtest.h>

#include "LocalServerFixture.h"
#include "match3/model/ModelPartieMatch3.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/PHP_Login_Mobile_V2.h"
#include "net/PHP_Match3_Init.h"
#include "net/ParamServeur.h"

namespace localserver::testing {
namespace {

class ClientRoadTest : public LocalServerTest {
protected:
    void SetUp() override {
        LocalServerTest::SetUp();
        ModelPrincipal::Init();
        ModelJoueur::Init();
        ModelPartieMatch3::Clear();
    }
    void TearDown() override {
        ModelPartieMatch3::Clear();
        ModelJoueur::Init();
        ModelPrincipal::Init();
        LocalServerTest::TearDown();
    }

    // Sends, then hands the reply to the client's dispatch: its result code, and
    // whether the echoed id is the request's, as the exchange then checks.
    std::int32_t dispatch(PHP_Base& request) {
        auto reply = send(request);
        std::int32_t code = ModelPrincipal::UpdateModels(request.num_action, reply);
        if (code == 0 && ModelPrincipal::xml_id != request.xml_id) code = static_cast<std::int32_t>(RetourServeur::WRONG_XML);
        return code;
    }
};

TEST_F(ClientRoadTest, InitLoginAndLevelDisplayFillTheModels) {
    PHP_Base init(ActionsServeur::INIT);
    ASSERT_EQ(dispatch(init), 0);
    // The INIT parser pointed the endpoint table at the server's paths.
    EXPECT_EQ(ParamServeur::GetURL(ActionsServeur::MATCH3).rfind(server_->baseUrl(), 0), 0u);
    ASSERT_TRUE(PHP_Base::static_session.has_value());

    PHP_Login_Mobile_V2 login;
    login.UID = "device-road";
    ASSERT_EQ(dispatch(login), 0);
    EXPECT_GT(ModelJoueur::IDJoueur, 0);
    EXPECT_EQ(ModelJoueur::NbGems, 50);
    EXPECT_EQ(ModelPrincipal::EtatJoueur, 1);
    EXPECT_EQ(ModelPrincipal::EtatJeu, 2);

    PHP_Match3_Init display;
    ASSERT_EQ(dispatch(display), 0);
    EXPECT_TRUE(ModelPartieMatch3::partie_dispo);
    EXPECT_EQ(ModelPartieMatch3::niveau, 1);
    EXPECT_EQ(ModelPartieMatch3::lignes, 5);
    EXPECT_EQ(ModelPartieMatch3::colonnes, 5);
    EXPECT_EQ(ModelPartieMatch3::Move(), 10);
    EXPECT_EQ(ModelPartieMatch3::plan.size(), 25u);

    // A returning player comes back under the number the client shows.
    const auto idj = ModelJoueur::IDJoueur;
    ModelPrincipal::Init();
    PHP_Base again(ActionsServeur::INIT);
    ASSERT_EQ(dispatch(again), 0);
    PHP_Login_Mobile_V2 back;
    back.UID = "another-device";
    back.no_joueur = idj;
    ASSERT_EQ(dispatch(back), 0);
    EXPECT_EQ(ModelJoueur::IDJoueur, idj);
}

TEST_F(ClientRoadTest, AWrongEchoedIdEndsInItsCode) {
    PHP_Base init(ActionsServeur::INIT);
    ASSERT_EQ(dispatch(init), 0);
    PHP_Login_Mobile_V2 login;
    ASSERT_EQ(dispatch(login), 0);
    arm({{"target", "MATCH3"}, {"kind", "wrong_id"}});
    PHP_Match3_Init display;
    EXPECT_EQ(dispatch(display), static_cast<std::int32_t>(RetourServeur::WRONG_XML));
}

}  // namespace
}  // namespace localserver::testing
