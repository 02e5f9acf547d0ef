// The local server's ranking lists: the friends list with the player, the
// inactive friends and the fake ones, the friends' bonus credited once per
// period, the ids asked back leaving the flag off, the world list of a
// hundred with the player among them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "RankingListes.h"

namespace localserver::testing {
namespace {

using platform::Json;

// Passed as the current time to the calls that need one, so the results don't depend on the
// machine's clock.
constexpr long long kNow = 1'800'000'000;

RankingListes::Joueur moi() { return {42, "100001", 300}; }

// Returns a pointer into the array it is given, so that Json must outlive the result. It gives
// nullptr when no entry has the id, and most callers dereference it unchecked.
const Json* entree(const Json& classement, const std::string& idfb) {
    for (const auto& e : classement)
        if (e["idfb"] == idfb) return &e;
    return nullptr;
}

TEST(RankingListesTest, TheFriendsListHoldsThePlayerTheInactiveAndTheFakeFriends) {
    RankingListes l;
    RankingListes::Reglages r;
    r.amisInactifs = {"100006"};
    r.inactifsFictifs = 3;
    l.setReglages(r);
    // The list mixes good ids with "abc", an empty item and the player's own id. The seven rows
    // below are 1 player + 2 active + 1 inactive + 3 fake, so the junk adds no row and 100001
    // isn't listed twice.
    const Json a = l.amis(moi(), RankingListes::listeAmi("100002,100003,100006,abc,,100001"), kNow);
    const Json& c = a["classement"];
    ASSERT_EQ(c.size(), 7u) << "the player, two active, one inactive friend and three fake ones";
    ASSERT_NE(entree(c, "100001"), nullptr);
    EXPECT_EQ((*entree(c, "100001"))["idj"], 42);
    EXPECT_EQ((*entree(c, "100001"))["couleur"], "bleu");
    // Once a grey row is seen this stays true, so a later row of another colour fails.
    bool gris = false;
    for (std::size_t k = 0; k < c.size(); ++k) {
        EXPECT_EQ(c[k]["rank"], static_cast<int>(k) + 1);
        // The inactive ones come last, all of them.
        if (c[k]["couleur"] == "gris") gris = true;
        else EXPECT_FALSE(gris) << "an active friend after an inactive one";
    }
    EXPECT_EQ((*entree(c, "100006"))["bouton"], true);
    EXPECT_EQ((*entree(c, "8800000001"))["bouton"], true);
    EXPECT_EQ((*entree(c, "100002"))["bouton"], false);

    // "x" is not an id and is dropped: only two ids are stored for player 42. The third fake
    // friend wasn't asked back, so its flag stays on.
    l.reactives(42, {"100006", "8800000002", "x"});
    const Json b = l.amis(moi(), {"100002", "100003", "100006"}, kNow);
    EXPECT_EQ((*entree(b["classement"], "100006"))["bouton"], false) << "asked back: left out of the next flags";
    EXPECT_EQ((*entree(b["classement"], "8800000002"))["bouton"], false);
    EXPECT_EQ((*entree(b["classement"], "8800000003"))["bouton"], true);
    EXPECT_EQ(l.reactivesDe(42).size(), 2u);
}

TEST(RankingListesTest, TheFriendsBonusIsCreditedOncePerPeriod) {
    RankingListes l;
    RankingListes::Reglages r;
    r.gemParAmi = 5;
    r.maxAmi = 2;
    r.periodeBonus = 3600;
    // Puts the first collect 10 seconds before kNow, so it is already due when the test starts.
    r.premiereCollecte = -10;
    l.setReglages(r);
    const std::vector<std::string> amis{"100002", "100003", "100004"};
    const Json a = l.amis(moi(), amis, kNow);
    EXPECT_EQ(a["quantite"], 10) << "5 gems for each of at most 2 friends";
    EXPECT_EQ(a["param"]["next"], kNow - 10);
    long long next = 0;
    // Collecting also writes the time of the next collect into next, counted from this collect:
    // kNow + 3600.
    EXPECT_EQ(l.collecte(moi(), amis, kNow, next), 10);
    EXPECT_EQ(next, kNow + 3600);
    EXPECT_EQ(l.collecte(moi(), amis, kNow + 5, next), 0) << "a second collect in the period gives nothing";
    EXPECT_EQ(next, kNow + 3600);
    EXPECT_EQ(l.amis(moi(), amis, kNow + 5)["quantite"], 0);
    // The bonus is due again at exactly kNow + 3600, not one second later.
    EXPECT_EQ(l.collecte(moi(), amis, kNow + 3600, next), 10);

    // No friend who plays: the bonus is not offered.
    EXPECT_EQ(l.amis({7, "100009", 0}, {}, kNow)["param"]["next"], -1);
    // next still holds a time from the collects above, so the -1 below shows it is overwritten
    // even when nothing is paid.
    EXPECT_EQ(l.collecte({7, "100009", 0}, {}, kNow, next), 0);
    EXPECT_EQ(next, -1);
}

TEST(RankingListesTest, TheWorldListHasAHundredPlayersWithThePlayerAmongThem) {
    // The list must stay at 100 rows with the player counted among them, whether their cups are
    // zero, middling or very high.
    for (int coupes : {0, 3000, 99999}) {
        const Json m = RankingListes::mondial({42, "100001", coupes});
        ASSERT_EQ(m.size(), 100u) << coupes;
        int moiVu = 0;
        for (std::size_t k = 0; k < m.size(); ++k) {
            EXPECT_EQ(m[k]["rank"], static_cast<int>(k) + 1);
            // The first row has no predecessor, and k - 1 would wrap around at zero. Equal cups
            // are allowed in neighbouring rows.
            if (k > 0) { EXPECT_GE(m[k - 1]["cup"].get<int>(), m[k]["cup"].get<int>()) << coupes; }
            if (m[k]["idj"] == 42) ++moiVu;
        }
        EXPECT_EQ(moiVu, 1) << coupes;
        EXPECT_EQ(m[0]["couleur"], "or");
        EXPECT_EQ(m[1]["couleur"], "argent");
        EXPECT_EQ(m[2]["couleur"], "bronze");
    }
    const Json g = RankingListes::gagnants(moi(), kNow);
    ASSERT_EQ(g.size(), 9u);
    int mien = 0;
    for (const auto& w : g) {
        EXPECT_LT(w["heure"].get<long long>(), kNow);
        if (w["idfb"] == "100001") ++mien;
    }
    EXPECT_EQ(mien, 1) << "the player's own past win";
    EXPECT_EQ(RankingListes::tableauGain().size(), 14u);
}

TEST(RankingListesTest, TheFixtureIsOptionalAndChecked) {
    // The process id keeps test runs at the same time out of each other's folder.
    const auto dossier = std::filesystem::temp_directory_path() / ("zf-ranking-lists-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dossier);
    RankingListes l;
    std::string erreur;
    EXPECT_TRUE(l.load(dossier.string(), &erreur)) << "no file: the defaults";
    // The temporary stream closes at the end of the statement, so the file is complete before load
    // reads it. "1/2" is dropped from the ids, and 120000 is cut to 5000 without failing the load.
    std::ofstream(dossier / "ranking_lists.json") << R"({"amis_inactifs": ["100006", "1/2"], "inactifs_fictifs": 120000})";
    EXPECT_TRUE(l.load(dossier.string(), &erreur)) << erreur;
    EXPECT_EQ(l.reglages().amisInactifs, std::vector<std::string>{"100006"});
    EXPECT_EQ(l.reglages().inactifsFictifs, 5000) << "bounded";
    // Unlike a missing file, one that doesn't parse makes load return false.
    std::ofstream(dossier / "ranking_lists.json") << "[1,";
    EXPECT_FALSE(l.load(dossier.string(), &erreur));
    std::filesystem::remove_all(dossier);
}

}  // namespace
}  // namespace localserver::testing
