// The client's real exchange service (queue, ping, libcurl transport, reply
// checks, dispatch) against the local server in this process, on the manual
// game clock: the start-up road fills the models, and each fault switch ends in
// the result code the game shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameServer.h"
#include "match3/model/ModelPartieMatch3.h"
#include "net/ControllerExternalData.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/PHP_Base.h"
#include "net/PHP_Match3_Init.h"
#include "net/ParamServeur.h"
#include "net/RetourServeur.h"
#include "support/road/RoadFixture.h"

namespace localserver::testing {
namespace {

class ExchangeRoadTest : public RoadFixture {
protected:
    ExchangeRoadTest() : RoadFixture("device-exchange") {
        // The server first: it reads the endpoint table at start and puts it back.
        ServerOptions options;
        options.quiet = true;
        options.hangLimitMs = 5000;
        startServer(options);
        connectClient({.countDialogs = true});
        ModelPartieMatch3::Clear();
    }
    ~ExchangeRoadTest() override { ModelPartieMatch3::Clear(); }

    void arm(const std::string& kind, const std::string& extra = {}) {
        // Armed in-process: what a test would post to the control endpoint.
        FaultRule rule;
        rule.target = "MATCH3";
        rule.kind = *faultKindFromName(kind);
        rule.remaining = -1;
        if (kind == "marker") rule.marker = extra;
        if (kind == "delay") rule.delayMs = 30;
        if (kind == "retry" && !extra.empty()) rule.remaining = 1;
        server->faults().add(rule);
    }
};

TEST_F(ExchangeRoadTest, InitLoginAndLevelDisplayFillTheModels) {
    ASSERT_TRUE(started);
    StartUp();
    EXPECT_TRUE(resets.empty());
    EXPECT_GT(ModelJoueur::IDJoueur, 0);
    EXPECT_EQ(ModelJoueur::NbGems, 50);
    EXPECT_EQ(ModelPrincipal::EtatJoueur, 1);
    EXPECT_EQ(ModelPrincipal::EtatJeu, 2);
    EXPECT_EQ(ParamServeur::GetURL(ActionsServeur::MATCH3).rfind(server->baseUrl(), 0), 0u);

    ASSERT_TRUE(exchange(std::make_shared<PHP_Match3_Init>()));
    EXPECT_TRUE(ModelPartieMatch3::partie_dispo);
    EXPECT_EQ(ModelPartieMatch3::niveau, 1);
    EXPECT_EQ(ModelPartieMatch3::lignes, 5);
    EXPECT_EQ(ModelPartieMatch3::colonnes, 5);
    EXPECT_EQ(ModelPartieMatch3::Move(), 10);
    EXPECT_EQ(ModelPartieMatch3::plan.size(), 25u);
    EXPECT_TRUE(resets.empty());
}

struct FaultCase {
    const char* kind;
    const char* extra;
    int code;          // the result code the game resets with; 0: the reply is accepted
    double dt;         // game seconds a frame, for the cases that wait on time-outs
    bool dialog;       // ends in the connection-lost dialog instead of a code
};

class ExchangeFaultTest : public ExchangeRoadTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(ExchangeFaultTest, EachSwitchEndsInItsResultCode) {
    ASSERT_TRUE(started);
    StartUp();
    const FaultCase& c = GetParam();
    arm(c.kind, c.extra);
    const bool answered = exchange(std::make_shared<PHP_Match3_Init>(), c.dt);
    if (c.code == 0 && !c.dialog) {
        EXPECT_TRUE(answered) << c.kind;
        EXPECT_TRUE(resets.empty()) << c.kind;
        EXPECT_TRUE(ModelPartieMatch3::partie_dispo) << c.kind;
        return;
    }
    EXPECT_FALSE(answered) << c.kind;
    if (c.dialog) {
        EXPECT_EQ(dialogs, 1) << c.kind;
        return;
    }
    ASSERT_FALSE(resets.empty()) << c.kind;
    EXPECT_EQ(resets.back(), c.code) << c.kind;
}

using R = RetourServeur;
INSTANTIATE_TEST_SUITE_P(
    Switches, ExchangeFaultTest,
    ::testing::Values(FaultCase{"refused_version", "", static_cast<int>(R::WRONG_VERSION), 0, false},
                      FaultCase{"marker", "ERREUR SITE FERME", static_cast<int>(R::SITE_FERME), 0, false},
                      FaultCase{"marker", "ERREUR SITE DECO", static_cast<int>(R::SITE_DECO), 0, false},
                      FaultCase{"marker", "WRONG DATAS XML", static_cast<int>(R::MULTI_NAVIGATEUR), 0, false},
                      FaultCase{"garbage", "", static_cast<int>(R::JSON_DATA_ERROR), 0, false},
                      FaultCase{"wrong_id", "", static_cast<int>(R::WRONG_XML), 0, false},
                      FaultCase{"no_service", "", static_cast<int>(R::ACTION_NON_VALIDE), 0, false},
                      FaultCase{"browser_conflict", "", static_cast<int>(R::MULTI_NAVIGATEUR), 0, false},
                      FaultCase{"retry", "", static_cast<int>(R::ACTION_NON_VALIDE), 0.25, false},
                      FaultCase{"retry", "once", 0, 0.25, false},
                      FaultCase{"delay", "", 0, 0, false},
                      FaultCase{"close", "", static_cast<int>(R::DECO), 0.25, false},
                      FaultCase{"http500", "", static_cast<int>(R::DECO), 0.25, false},
                      FaultCase{"hang", "", 0, 0.5, true}),
    [](const ::testing::TestParamInfo<FaultCase>& info) {
        std::string name = std::string(info.param.kind) + (info.param.extra[0] ? std::string("_") + info.param.extra : "");
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

}  // namespace
}  // namespace localserver::testing
