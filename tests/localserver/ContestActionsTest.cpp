// The local server's cup contest on a hand-moved clock: no contest by
// default, a past end answered until the roll-over, then the next end with the
// last winners and the cups back to zero; the match-3 reply's key; the modes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "ContestActions.h"

namespace localserver {
namespace {

using platform::Json;

// Drives ContestActions directly, with no server or network, through three callbacks: one reads
// maintenant, one counts the cup resets in remises, one gives player 7 twelve cups and anyone else
// none. Each test sets a mode or loads a fixture, moves maintenant forward and reads the result
// through a request. The counters remises and bascules() then show whether a roll-over took place,
// and that it did so once.
class ContestActionsTest : public ::testing::Test {
protected:
    ContestActionsTest()
        : contest([this] { return maintenant; }, [this] { ++remises; }, [](long long idj) { return idj == 7 ? 12 : 0; }) {}

    // A plain-text reply comes back as a JSON string, so a refusal can be compared with a literal;
    // otherwise only the contest service's part of the body is returned.
    Json fin(std::optional<long long> idj = 7) {
        ActionRequest r;
        r.xmlId = 42;
        r.fields["action"] = "fin_concours";
        ActionReply a = contest.finConcours(r, idj);
        if (!a.plainText.empty()) return a.plainText;
        return a.body["service_classement_m3_v3"];
    }

    long long maintenant = 1'800'000'000;
    int remises = 0;
    ContestActions contest;
};

TEST_F(ContestActionsTest, WithoutAContestTheEndIsZeroAndNothingRollsOver) {
    ASSERT_TRUE(contest.load("/nonexistent-folder", nullptr));
    maintenant += 30 * 86400;
    EXPECT_EQ(fin()["mondial"]["param"]["fin"], 0);
    EXPECT_EQ(contest.bascules(), 0);
    ActionReply m;
    m.body["service_m3"] = {{"param", Json::object()}};
    contest.addToMatch3(m);
    EXPECT_EQ(m.body["service_m3"]["param"]["cagotte_concours"]["fin_concours"], 0);
    EXPECT_EQ(fin(std::nullopt), "ERREUR SITE DECO");
}

TEST_F(ContestActionsTest, APastEndIsAnsweredUntilTheRollOverThenTheWinnersCome) {
    ASSERT_TRUE(contest.setMode("fin", 30, 20, 3));
    const long long end = maintenant + 30;
    // The mode was set at end - 30, so these offsets mean 30 s before the end, the end itself, and
    // 19 s after it, one second short of the roll-over at end + 20.
    for (long long t : {0LL, 30LL, 49LL}) {
        SCOPED_TRACE(t);
        maintenant = end - 30 + t;
        const Json s = fin();
        EXPECT_EQ(s["mondial"]["param"]["fin"], end);
        EXPECT_FALSE(s.contains("last_gagnant"));
        EXPECT_EQ(s["xml_id"], 42);
    }
    EXPECT_EQ(remises, 0);
    maintenant = end + 20;
    const Json s = fin();
    EXPECT_GT(s["mondial"]["param"]["fin"].get<long long>(), maintenant) << "the next contest";
    EXPECT_EQ(s["last_gagnant"]["idfb"], "100001");
    EXPECT_EQ(s["last_gagnant3"]["cagnotte"], 25000);
    EXPECT_EQ(s["capital"]["cup"], 12);
    EXPECT_EQ(remises, 1) << "every player's cups back to zero, once";
    fin();
    EXPECT_EQ(remises, 1);
    EXPECT_EQ(contest.bascules(), 1);
}

TEST_F(ContestActionsTest, ModesAndTheFixture) {
    EXPECT_FALSE(ContestActions::isMode("autre"));
    ASSERT_TRUE(contest.setMode("gagnants", 0, -1, 1));
    // End and roll-over both fall 0 s from now, so the very first request must already carry a
    // winner.
    ASSERT_TRUE(contest.setMode("fin", 0, 0, 0));
    const Json s = fin();
    EXPECT_TRUE(s.contains("last_gagnant"));
    EXPECT_FALSE(s.contains("last_gagnant2")) << "only the first winner known";
    ASSERT_TRUE(contest.setMode("aucun", 0, 0, 0));
    EXPECT_EQ(contest.fin(), 0);

    const auto dossier = std::filesystem::temp_directory_path() / ("zf-contest-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dossier);
    // The temporary stream closes at the end of this statement, so the file is complete before
    // load reads it.
    std::ofstream(dossier / "contest.json")
        << R"({"active":true,"fin_dans":60,"bascule":5,"gagnants":[{"idfb":"123456","cagnotte":9},{"idfb":"../x"}]})";
    // The reset and cups callbacks are left empty, and the roll-over below has to work without
    // them.
    ContestActions autre([this] { return maintenant; }, {}, {});
    ASSERT_TRUE(autre.load(dossier.string(), nullptr));
    EXPECT_EQ(autre.fin(), maintenant + 60);
    // 60 s to the end plus 5 s to the roll-over: this lands exactly on the moment it is due.
    maintenant += 65;
    ActionRequest r;
    const Json g = autre.finConcours(r, 1).body["service_classement_m3_v3"];
    EXPECT_EQ(g["last_gagnant"]["idfb"], "123456");
    EXPECT_FALSE(g.contains("last_gagnant2")) << "an id that is not all digits is dropped";
    std::ofstream(dossier / "contest.json") << "{not json";
    std::string erreur;
    EXPECT_FALSE(autre.load(dossier.string(), &erreur));
    EXPECT_NE(erreur.find("contest.json"), std::string::npos);
    std::filesystem::remove_all(dossier);
}

}  // namespace
}  // namespace localserver
