// The cup contest's RANKING action on the local game server: the pages of
// "affiche", the friends' bonus and its clock, the milestones and their
// collect, the modes that put the milestones out of step or name an unknown
// reward, and the reports still reaching their own feature.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/road/LocalServerFixture.h"
#include "net/PHP_Ranking.h"
#include "net/PHP_Reactivation_Invite.h"

namespace localserver::testing {
namespace {

using platform::Json;

// Each test starts from a fresh setup with one logged-in player and a clock that stands still, so
// expected times can be compared exactly instead of within a margin.
class RankingServerTest : public LocalServerTest {
protected:
    void SetUp() override {
        LocalServerTest::SetUp();
        heure = 1'800'000'000;
        // The lambda reads heure at each call, so a test that changes the field moves the clock
        // without a restart. It is set before startServer() so that it is already in place when
        // the server starts.
        clock_ = [this] { return heure; };
        startServer();
        init();
        login(false);
    }
    // The reply is cut down to the contest's own part and returned by value, so it outlives the
    // temporary that send() gives back.
    Json ranking(const std::string& action, const std::string& amis = "", int bouton = 0) {
        PHP_Ranking r;
        r.action = action;
        r.liste_amis = amis;
        r.bouton_demande = bouton;
        return send(r)["service_classement_m3_v3"];
    }
    // An empty coupes is left out of the form rather than sent as an empty field. A failed ASSERT
    // ends only this helper, and the calling test goes on.
    void mode(const std::string& m, const std::string& coupes = "") {
        Fields f{{"mode", m}};
        if (!coupes.empty()) f.push_back({"coupes", coupes});
        auto res = post("__control/ranking_mode", f);
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200) << m;
    }
    long long heure = 0;
};

TEST_F(RankingServerTest, TheDisplayCarriesEveryPage) {
    // 20 cups lie between the first milestone (5) and the third (30), which gives both collectible
    // and locked buttons below.
    mode("", "20");
    const Json s = ranking("affiche", "300001,300002,300003,abc");
    EXPECT_GT(s["xml_id"].get<long long>(), 0);
    EXPECT_EQ(s["action"], "affiche");
    EXPECT_EQ(s["capital"]["cup"], 20);
    EXPECT_GT(s["mondial"]["param"]["fin"].get<long long>(), heure);
    EXPECT_FALSE(s["mondial"]["classement"].empty());
    // The three ids that are numbers and the player; the third friend is inactive.
    const Json& amis = s["amis"]["classement"];
    // Three numeric ids plus the player make 4 rows; "abc" is dropped.
    ASSERT_EQ(amis.size(), 4u);
    int gris = 0;
    for (const auto& a : amis) gris += a["couleur"] == "gris";
    EXPECT_EQ(gris, 1);
    // Of the three friends one is inactive, and the player earns nothing for himself: 3 - 1 = 2
    // paying friends.
    EXPECT_EQ(s["amis"]["quantite"], 2 * RankingActions::gemParAmi);
    EXPECT_EQ(s["amis"]["param"]["next"], heure) << "due at the first visit";
    const Json& indivi = s["indivi"];
    // bouton and param are matched by index, so their sizes must agree before single entries mean
    // anything. A button is 2 when collectible, 1 when locked and 0 once collected.
    ASSERT_EQ(indivi["bouton"].size(), indivi["param"].size());
    EXPECT_EQ(indivi["bouton"][0], 2) << "5 cups: collectible";
    EXPECT_EQ(indivi["bouton"][1], 2);
    EXPECT_EQ(indivi["bouton"][2], 1) << "30 cups: locked";
    EXPECT_FALSE(indivi["tableau_gain"].empty());
}

TEST_F(RankingServerTest, AMilestoneIsCollectedOnceAndALockedOneIsRefused) {
    mode("", "20");
    const Json ok = ranking("collecte_individuelle", "", 0);
    EXPECT_EQ(ok["action"], "collecte_solo");
    EXPECT_EQ(ok["status"], true);
    EXPECT_EQ(ok["type"], "gem");
    EXPECT_EQ(ok["delta"], 5);
    const int total = ok["total"].get<int>();
    EXPECT_EQ(ok["bouton"][0], 0);
    const Json encore = ranking("collecte_individuelle", "", 0);
    EXPECT_EQ(encore["status"], false) << "collected already";
    EXPECT_FALSE(encore.contains("total"));
    EXPECT_EQ(ranking("collecte_individuelle", "", 2)["status"], false) << "locked";
    // Indexes past either end are answered like a locked milestone, with status false rather than
    // an error.
    EXPECT_EQ(ranking("collecte_individuelle", "", 99)["status"], false) << "no such milestone";
    EXPECT_EQ(ranking("collecte_individuelle", "", -1)["status"], false);
    // The refusals before this left milestone 1 collectible. It pays into the piggy bank, so its
    // total must equal the capital sent in the same reply.
    const Json piggy = ranking("collecte_individuelle", "", 1);
    EXPECT_EQ(piggy["type"], "tirelire_montant_eur");
    EXPECT_EQ(piggy["capital"]["tirelire"], piggy["total"]);
    // A new display shows that the server kept the collected state, not just the collect's reply.
    EXPECT_EQ(ranking("affiche")["indivi"]["bouton"][0], 0);
    (void)total;
}

TEST_F(RankingServerTest, TheFriendsBonusIsTakenOnceThenWaits) {
    // This is the first visit, when the bonus is due at once, so the collect succeeds without
    // moving the clock.
    ranking("affiche", "300001,300002");
    const Json c = ranking("collecte_ami", "300001,300002");
    EXPECT_EQ(c["action"], "collecte_ami");
    EXPECT_EQ(c["next"], heure + RankingActions::delaiBonusAmis);
    EXPECT_TRUE(c.contains("total_gems"));
    const Json encore = ranking("collecte_ami", "300001,300002");
    // A refused bonus shows by its missing fields; heure has not moved, so the whole delay is
    // still to run.
    EXPECT_FALSE(encore.contains("next")) << "not due yet: nothing taken";
    EXPECT_FALSE(encore.contains("total_gems"));
}

TEST_F(RankingServerTest, FakeInactiveFriendsAskedBackLoseTheirFlagAndTheWorldHasAHundred) {
    RankingListes::Reglages r;
    r.inactifsFictifs = 120;
    server_->ranking().listes().setReglages(r);
    const Json s = ranking("affiche", "300001,300002");
    int relancables = 0;
    for (const auto& a : s["amis"]["classement"]) relancables += a["bouton"] == true;
    // Only the fictitious friends count here: neither the two listed friends nor the player adds
    // to the 120.
    EXPECT_EQ(relancables, 120);
    EXPECT_EQ(s["mondial"]["classement"].size(), 100u);
    PHP_Reactivation_Invite invite;
    invite.invite_recu = "8800000001,8800000002,8800000003";
    // The report is sent by another request class but answered under the same service key.
    EXPECT_EQ(send(invite)["service_classement_m3_v3"]["action"], "invite");
    relancables = 0;
    // The reply is held in a variable because the loop walks a reference into it. Three ids were
    // reported, so 120 - 3 = 117 flags remain.
    const Json apres = ranking("affiche", "300001,300002");
    for (const auto& a : apres["amis"]["classement"]) relancables += a["bouton"] == true;
    EXPECT_EQ(relancables, 117) << "the ids reported are left out of the next flags: " << apres.dump().substr(0, 300);
}

TEST_F(RankingServerTest, ModesPutTheMilestonesOutOfStepOrNameAnUnknownReward) {
    mode("paliers_decales");
    Json s = ranking("affiche");
    EXPECT_EQ(s["indivi"]["bouton"].size() + 1, s["indivi"]["param"].size());
    mode("type_inconnu");
    s = ranking("affiche");
    EXPECT_EQ(s["indivi"]["param"].back()["type"], "jeton");
    // The empty mode brings the two lists back in step.
    mode("");
    s = ranking("affiche");
    EXPECT_EQ(s["indivi"]["bouton"].size(), s["indivi"]["param"].size());
    // Posted directly because mode() insists on a 200, and an unknown mode must give 400.
    auto res = post("__control/ranking_mode", {{"mode", "nimporte"}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 400);
}

TEST_F(RankingServerTest, ReportsAndTheContestEndGoToTheirFeatures) {
    // Built by hand because ranking() does not fill invite_recu.
    PHP_Ranking r;
    r.action = "invite";
    r.invite_recu = "300001,300002";
    const Json s = send(r)["service_classement_m3_v3"];
    EXPECT_EQ(s["action"], "invite");
    EXPECT_FALSE(s.contains("indivi")) << "the comeback report's own answer";
    EXPECT_EQ(server_->invites().receivedBy("300001").size(), 1u);
    // The contest's feature answers the end: none is set here.
    const Json fin = ranking("fin_concours");
    EXPECT_EQ(fin["mondial"]["param"]["fin"], server_->contest().fin());
    // Once set, this hook answers in place of the contest. Its body uses the service key that
    // ranking() reads, and "vu" is a marker that proves which side replied.
    server_->ranking().finConcours = [](const ActionRequest& req, std::optional<long long>) {
        ActionReply a;
        a.serviceKey = "service_classement_m3_v3";
        a.idKey = "xml_id";
        a.body["service_classement_m3_v3"] = {{"xml_id", req.xmlId}, {"action", "fin_concours"}, {"vu", true}};
        return a;
    };
    EXPECT_EQ(ranking("fin_concours")["vu"], true);
    server_->ranking().finConcours = {};
}

}  // namespace
}  // namespace localserver::testing
