// The daily bonus through the real exchange against the local game server:
// offered on the day's first login, credited once by its claim, and the
// claim's faults ending in their result codes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "DailyBonusActions.h"
#include "GameServer.h"
#include "net/ControllerExternalData.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/PHP_Base.h"
#include "net/ParamServeur.h"
#include "net/PingUtility.h"
#include "net/RetourServeur.h"
#include "social/ModelSocial.h"
#include "support/road/RoadFixture.h"

namespace localserver::testing {
namespace {

// Days here are plain numbers handed to offer and claim, so the rules show without a server or
// clock. An offer belongs to one day and one claim: day 100 is offered and left unclaimed, day 101
// is offered and claimed, and the wallet goes from 10 gems to 15.
TEST(DailyBonusActionsTest, ABonusIsCreditedOncePerOfferAndDay) {
    DailyBonusActions d;
    PlayerState p;
    p.idj = 7;
    p.gems = 10;
    const platform::Json bonus = {{"gems", 5}, {"tirelire", 3}, {"jetons", 2}};
    EXPECT_FALSE(d.claim(p, 100)) << "nothing offered yet";
    ASSERT_TRUE(d.offer(p, 100, bonus));
    EXPECT_FALSE(d.offer(p, 100, bonus)) << "one offer a day";
    EXPECT_FALSE(d.claim(p, 101)) << "yesterday's offer is gone";
    ASSERT_TRUE(d.offer(p, 101, bonus));
    EXPECT_TRUE(d.claim(p, 101));
    EXPECT_FALSE(d.claim(p, 101)) << "a second claim credits nothing";
    // balances answers under other keys than the offer's: gems comes back as gem and tirelire as
    // fric. The unclaimed offer of day 100 left nothing behind, so gem is 10 + 5 and not 10 + 5 +
    // 5.
    EXPECT_EQ(DailyBonusActions::balances(p), (platform::Json{{"gem", 15}, {"fric", 3}, {"jetons", 2}}));
    // Amounts that are no whole positive number count as nothing.
    ASSERT_TRUE(d.offer(p, 102, platform::Json{{"gems", -5}, {"tirelire", "9"}, {"jetons", 1.5}}));
    // The claim succeeds because an offer stood for day 102, even though none of its three amounts
    // can be credited; the balances stay as they were.
    EXPECT_TRUE(d.claim(p, 102));
    EXPECT_EQ(DailyBonusActions::balances(p), (platform::Json{{"gem", 15}, {"fric", 3}, {"jetons", 2}}));
}

class DailyBonusRoadTest : public RoadFixture {
protected:
    // donnees is set before demarrer runs, since the data directory is built from it.
    DailyBonusRoadTest() : RoadFixture("device-bonus") {
        donnees = scratch("bonus-road");
        std::filesystem::create_directories(donnees / "data");
        demarrer(ZF_LOCALSERVER_FIXTURES);
        connectClient({.countDialogs = true});
    }
    // Used for the first start and for the restart in bonusDuJour. Both give the server the same
    // data directory, and only the fixtures differ.
    void demarrer(const std::filesystem::path& fixtures) {
        ServerOptions options;
        options.quiet = true;
        // The clock reads heure at each call instead of keeping a copy, so a test that moves heure
        // moves the running server's day.
        options.clock = [] { return heure; };
        options.dataDir = donnees / "data";
        options.fixtures = fixtures;
        startServer(options);
    }
    // The server again, on a copy of the fixtures offering this bonus.
    void bonusDuJour(const platform::Json& bonus) {
        // The shared fixtures stay untouched. The copy has no overwrite option, so a second call
        // in the same test would throw on the files already there.
        const auto copie = donnees / "fixtures";
        std::filesystem::copy(ZF_LOCALSERVER_FIXTURES, copie, std::filesystem::copy_options::recursive);
        std::ifstream in(copie / "home.json");
        platform::Json home =
            platform::parseJson(std::string{std::istreambuf_iterator<char>(in), {}}).value_or(platform::Json());
        in.close();
        home["bonus_du_jour"] = bonus;
        // The temporary stream is flushed and closed at the end of this statement, so the new
        // home.json is complete on disk before demarrer starts a server on it.
        std::ofstream(copie / "home.json", std::ios::trunc) << platform::toCompactJson(home);
        demarrer(copie);
        // The client was connected to the first server, so its base address has to follow the new
        // one.
        ParamServeur::SetURLBase(server->baseUrl());
    }
    // Counts claims received, whether or not they credited anything: the first road test sends
    // two, gets one bonus and expects 2 here.
    std::size_t claims() const {
        std::size_t n = 0;
        for (const auto& r : server->requests()) n += r.action == "DAILY_BONUS";
        return n;
    }
    // The rule targets the claim alone, so logins go through untouched. An unknown kind fails the
    // test, but the assertion returns from this helper only and not from its caller.
    void arm(const char* kind) {
        FaultRule rule;
        rule.target = "DAILY_BONUS";
        auto k = faultKindFromName(kind);
        ASSERT_TRUE(k) << kind;
        rule.kind = *k;
        rule.delayMs = 60000;
        server->faults().add(rule);
    }

    std::filesystem::path donnees;
};

TEST_F(DailyBonusRoadTest, TheClaimCreditsTheBonusOnceAndTheNextLoginThatDayHasNone) {
    ASSERT_TRUE(started);
    StartUp();
    ASSERT_TRUE(ModelPrincipal::bonus_du_jour);
    EXPECT_EQ(ModelPrincipal::bonus_du_jour->gems, 5);
    const int avant = ModelJoueur::NbGems;
    // A local count that the server does not hold. The claim's reply has to replace it with 0; a
    // client adding to its own count would keep the 4.
    ModelSocial::SetNbJetons(4);

    ASSERT_TRUE(exchange(std::make_shared<PHP_Base>(ActionsServeur::DAILY_BONUS)));
    EXPECT_EQ(ModelJoueur::NbGems, avant + 5);
    EXPECT_EQ(ModelSocial::NbJetons(), 0) << "the token count is the server's";
    ASSERT_TRUE(exchange(std::make_shared<PHP_Base>(ActionsServeur::DAILY_BONUS)));
    EXPECT_EQ(ModelJoueur::NbGems, avant + 5) << "a second claim credits nothing";
    EXPECT_TRUE(resets.empty());
    EXPECT_EQ(claims(), 2u);

    Login();
    EXPECT_FALSE(ModelPrincipal::bonus_du_jour) << "the same day";
    EXPECT_EQ(ModelJoueur::NbGems, avant + 5) << "the login gives the credited wallet";
    // 86,400 seconds is one day, enough for the next login to fall on a new day and carry an offer
    // again.
    heure += 86400;
    Login();
    ASSERT_TRUE(ModelPrincipal::bonus_du_jour) << "the next day";
    heure -= 86400;
}

// The piggy-bank and token bonuses reach the wallet and the token count.
TEST_F(DailyBonusRoadTest, PiggyBankAndTokenBonusesReachTheirBalances) {
    ASSERT_TRUE(started);
    bonusDuJour({{"gems", 0}, {"tirelire", 7}, {"jetons", 3}});
    // Checked a second time because bonusDuJour has just started another server.
    ASSERT_TRUE(started);
    StartUp();
    ASSERT_TRUE(ModelPrincipal::bonus_du_jour);
    EXPECT_EQ(ModelPrincipal::bonus_du_jour->getType(), 1) << "the piggy bank comes before the tokens";
    const int tirelire = ModelJoueur::Tirelire;
    EXPECT_EQ(ModelSocial::NbJetons(), 0);
    ASSERT_TRUE(exchange(std::make_shared<PHP_Base>(ActionsServeur::DAILY_BONUS)));
    EXPECT_EQ(ModelJoueur::Tirelire, tirelire + 7);
    EXPECT_EQ(ModelSocial::NbJetons(), 3);
    Login();
    EXPECT_EQ(ModelSocial::NbJetons(), 3) << "the login gives the tokens back";
    EXPECT_EQ(ModelJoueur::Tirelire, tirelire + 7);
}

TEST_F(DailyBonusRoadTest, TheClaimsFaultsEndInTheirResultCodes) {
    ASSERT_TRUE(started);
    StartUp();
    const struct {
        const char* kind;
        int code;  // -1: the connection-lost dialog
        double dt;
    } cas[] = {
        {"no_service", static_cast<int>(RetourServeur::ACTION_NON_VALIDE), 0},
        {"zero_id", static_cast<int>(RetourServeur::WRONG_XML), 0},  // its parser takes 0; the echo check refuses it
        {"hang", -1, 0.5},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.kind);
        arm(c.kind);
        const auto resetsAvant = resets.size();
        const int dialogsAvant = dialogs;
        // A larger dt moves the game clock further per frame: at 0.5 the hang case reaches its
        // time-out in few frames, while the other two get an answer and need no game time.
        EXPECT_FALSE(exchange(std::make_shared<PHP_Base>(ActionsServeur::DAILY_BONUS), c.dt));
        if (c.code < 0) {
            EXPECT_EQ(dialogs, dialogsAvant + 1);
        } else {
            // resets keeps growing over the cases, so each case is judged by the one entry it
            // adds.
            ASSERT_EQ(resets.size(), resetsAvant + 1);
            EXPECT_EQ(resets.back(), c.code);
        }
        // The rule goes first, so that it cannot spoil the next case. The transport and the two
        // flags are then set after the reset, which lets the next exchange run as a logged-in
        // client without another StartUp.
        server->faults().clear();
        ControllerExternalData::ResetForTesting();
        ControllerExternalData::SetHttpClient(http);
        ControllerExternalData::LoginReady = true;
        ControllerExternalData::ModeInit = false;
        PingUtility::ResetForTesting();
    }
}

}  // namespace
}  // namespace localserver::testing
