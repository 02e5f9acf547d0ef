// The ranking model's reading of the RANKING reply: the lists, the contest
// end read early, the collects' replies and the milestones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match3/model/ModelChampisM3.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "platform/Json.h"
#include "social/ModelRanking.h"
#include "social/ModelRankingSolo.h"

namespace {

using platform::Json;

// The ranking data sits in static members, so the models are initialised before each test and
// again after it, and no list or balance passes from one test to the next.
class ModelRankingTest : public ::testing::Test {
protected:
    void SetUp() override { ModelPrincipal::Init(); }
    void TearDown() override { ModelPrincipal::Init(); }
    // Feeds a reply written as JSON text to the model, so a test states what the server sends and
    // then reads the static members.
    static void Lire(const std::string& text) { ModelRanking::FromRanking(Json::parse(text)); }
};

// A fin of 1000 is read back as 990, while the three prize amounts pass through unchanged. Code
// that compares fin_concours() with the time must not take the ten seconds off again.
TEST_F(ModelRankingTest, TheContestEndReadsTenSecondsEarly) {
    Lire(R"({"mondial":{"param":{"fin":1000,"cagnotte":30,"cagnotte2":20,"cagnotte3":10}}})");
    EXPECT_EQ(ModelRanking::fin_concours(), 990);
    EXPECT_EQ(ModelRanking::cagnotte, 30);
    EXPECT_EQ(ModelRanking::cagnotte2, 20);
    EXPECT_EQ(ModelRanking::cagnotte3, 10);
}

TEST_F(ModelRankingTest, ListsKeepTheServerOrderAndSkipWhatIsNoObject) {
    // Set before the reply is read, because isMoi marks the entries whose idj equals it: here the
    // second world entry and the second friend.
    ModelJoueur::IDJoueur = 7;
    Lire(R"({"mondial":{"classement":[{"idj":3,"rank":1,"idfb":"100","cup":"40","heure":5,"couleur":"or"},2,
                                       {"idj":7,"rank":2,"cup":30}]},
             "gagnants":[{"idj":1,"idfb":"55","cagnotte":300,"heure":9,"rang":2},"x"],
             "amis":{"classement":[{"idj":4,"couleur":"gris","bouton":true},{"idj":7,"bouton":false}],"quantite":6,
                     "param":{"gem_par_ami":2,"max_ami":15,"next":-1}},
             "indivi":{"tableau_gain":[{"niv":1,"coupes":3},null,{"niv":2,"coupes":5}]}})");
    // Three elements were sent, but the bare 2 is not an object and is dropped, so the later entry
    // moves up to index 1. The winners' "x" and the null in the gains table go the same way.
    ASSERT_EQ(ModelRanking::concours.size(), 2u);
    EXPECT_EQ(ModelRanking::concours[0].idfb, "100");
    // The reply's cup lands in record, and the text "40" is read as the number 40.
    EXPECT_EQ(ModelRanking::concours[0].record, 40) << "numbers read leniently";
    EXPECT_EQ(ModelRanking::concours[0].couleur, "or");
    EXPECT_FALSE(ModelRanking::concours[0].isMoi);
    EXPECT_TRUE(ModelRanking::concours[1].isMoi);
    EXPECT_EQ(ModelRanking::concours[1].idfb, "") << "a missing key keeps the default";
    ASSERT_EQ(ModelRanking::gagnants.size(), 1u);
    EXPECT_EQ(ModelRanking::gagnants[0].gain, 300);
    EXPECT_EQ(ModelRanking::gagnants[0].rang, 2);
    ASSERT_EQ(ModelRanking::amis.size(), 2u);
    // Two separate facts: the colour "gris" makes a friend inactive, and bouton fills inactif_ok.
    // A real friend is never marked as fake, even when inactive.
    EXPECT_TRUE(ModelRanking::amis[0].IsInactif());
    EXPECT_TRUE(ModelRanking::amis[0].inactif_ok);
    EXPECT_FALSE(ModelRanking::amis[0].is_fake);
    EXPECT_TRUE(ModelRanking::amis[1].isMoi);
    EXPECT_EQ(ModelRanking::gain_amis, 6);
    EXPECT_EQ(ModelRanking::gem_par_amis, 2);
    EXPECT_EQ(ModelRanking::max_amis, 15);
    // The friends' next time is stored as sent, with no ten seconds taken off, and -1 is kept as
    // it is.
    EXPECT_EQ(ModelRanking::fin_amis, -1);
    ASSERT_EQ(ModelRanking::tableauDeGain.size(), 2u);
    EXPECT_EQ(ModelRanking::tableauDeGain[1].niv, 2);
    EXPECT_EQ(ModelRanking::tableauDeGain[1].coupes, 5);
}

// An entry built from null is a placeholder with values of its own: rank 999 and idfb "123". That
// differs from a real object with a missing key, whose idfb stays empty.
TEST_F(ModelRankingTest, PlaceholdersStandForEmptyPlaces) {
    const ModelRankingClassement c(nullptr);
    EXPECT_EQ(c.rank, 999);
    EXPECT_EQ(c.idfb, "123");
    EXPECT_EQ(c.couleur, "gris");
    const ModelRankingAmis a(nullptr);
    // is_fake is what separates a placeholder from a real inactive friend, since IsInactif() is
    // true for both.
    EXPECT_TRUE(a.is_fake);
    EXPECT_TRUE(a.IsInactif());
    EXPECT_FALSE(a.inactif_ok);
    const ModelRankingGagnant g(nullptr);
    EXPECT_EQ(g.rang, 1);
    EXPECT_EQ(g.idfb, "123");
}

// Each part of the reply is read independently. The second reply has no classement, so the two
// entries stay, yet its param still updates the end (500 gives 490) and the prize.
TEST_F(ModelRankingTest, WorldWithoutItsListKeepsTheListAndStillReadsTheParameters) {
    Lire(R"({"mondial":{"classement":[{"idj":3},{"idj":4}]}})");
    Lire(R"({"mondial":{"param":{"fin":500,"cagnotte":8}}})");
    EXPECT_EQ(ModelRanking::concours.size(), 2u);
    EXPECT_EQ(ModelRanking::fin_concours(), 490);
    EXPECT_EQ(ModelRanking::cagnotte, 8);
}

// -1 means that the value was not sent, while 0 is a real balance. So 12 cups survive the first
// reply and the second sets them to 0; a test for "greater than zero" would lose that case.
TEST_F(ModelRankingTest, CapitalOfMinusOneIsNotSent) {
    ModelRanking::coupes = 12;
    ModelJoueur::Tirelire = 4;
    Lire(R"({"capital":{"cup":-1,"tirelire":-1}})");
    EXPECT_EQ(ModelRanking::coupes, 12);
    EXPECT_EQ(ModelJoueur::Tirelire, 4);
    Lire(R"({"capital":{"cup":0,"tirelire":9}})");
    EXPECT_EQ(ModelRanking::coupes, 0);
    EXPECT_EQ(ModelJoueur::Tirelire, 9);
}

// The presence of next decides whether the collect took place. Without it the pending gain, the
// time and the gems all stay; with it the gain drops to 0 and next becomes the new time.
TEST_F(ModelRankingTest, FriendsCollectReply) {
    ModelRanking::gain_amis = 6;
    ModelRanking::fin_amis = 100;
    ModelJoueur::NbGems = 20;
    // total_gems is -1 here, so the 20 gems must stay as well.
    Lire(R"({"action":"collecte_ami","total_gems":-1})");
    EXPECT_EQ(ModelRanking::gain_amis, 6) << "no next: nothing collected";
    EXPECT_EQ(ModelRanking::fin_amis, 100);
    EXPECT_EQ(ModelJoueur::NbGems, 20);
    Lire(R"({"action":"collecte_ami","next":900,"total_gems":26})");
    EXPECT_EQ(ModelRanking::gain_amis, 0);
    EXPECT_EQ(ModelRanking::fin_amis, 900);
    EXPECT_EQ(ModelJoueur::NbGems, 26);
}

// The milestone collect credits the kind the reply names, then takes the
// reply's own milestones; a refused collect changes nothing at all.
TEST_F(ModelRankingTest, MilestoneCollectReply) {
    struct Cas {
        const char* reponse;
        int gems, champis, tirelire;
        std::vector<std::int32_t> boutons;
    };
    // The credited balance becomes total, not balance plus delta: 1 gem with delta 5 and total 50
    // gives 50, not 6. A status of 1 counts as true. A missing delta or an unknown type such as
    // "jeton" credits nothing, and a reply without bouton keeps the present states, {2, 1}.
    const std::vector<Cas> cas = {
        {R"({"action":"collecte_solo","status":false,"delta":5,"type":"gem","total":50,"bouton":[0,0],"param":[]})", 1, 2,
         3, {2, 1}},
        {R"({"action":"collecte_solo","status":true,"delta":5,"type":"gem","total":50,"bouton":[0,1],"param":[]})", 50,
         2, 3, {0, 1}},
        {R"({"action":"collecte_solo","status":true,"delta":5,"type":"champi","total":40})", 1, 40, 3, {2, 1}},
        {R"({"action":"collecte_solo","status":1,"delta":5,"type":"tirelire_montant_eur","total":7,"bouton":[0,2]})", 1,
         2, 7, {0, 2}},
        {R"({"action":"collecte_solo","status":true,"type":"gem","total":50})", 1, 2, 3, {2, 1}},
        {R"({"action":"collecte_solo","status":true,"delta":1,"type":"jeton","total":50})", 1, 2, 3, {2, 1}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.reponse);
        // The three balances start at different values, so a credit that went to the wrong one
        // would show in the comparison.
        ModelJoueur::NbGems = 1;
        ModelChampisM3::quantite = 2;
        ModelJoueur::Tirelire = 3;
        ModelRankingSolo::boutons = {2, 1};
        Lire(c.reponse);
        EXPECT_EQ(ModelJoueur::NbGems, c.gems);
        EXPECT_EQ(ModelChampisM3::quantite, c.champis);
        EXPECT_EQ(ModelJoueur::Tirelire, c.tirelire);
        EXPECT_EQ(ModelRankingSolo::boutons, c.boutons);
    }
}

// Unlike the ranking lists, this one keeps a place for an element that is not an object: the 3
// leaves an empty entry at index 1. gains and boutons are matched by index, so dropping it would
// pair the third milestone's reward with the second one's state.
TEST_F(ModelRankingTest, MilestonesKeepTheirIndexPastANonObject) {
    Lire(R"({"indivi":{"bouton":[0,1,2],"param":[{"cup":10,"quant":5,"type":"gem"},3,{"cup":30,"quant":2,"type":"champi"}]}})");
    EXPECT_EQ(ModelRankingSolo::boutons, (std::vector<std::int32_t>{0, 1, 2}));
    ASSERT_EQ(ModelRankingSolo::gains.size(), 3u);
    ASSERT_TRUE(ModelRankingSolo::gains[0]);
    EXPECT_EQ(ModelRankingSolo::gains[0]->coupes, 10);
    EXPECT_EQ(ModelRankingSolo::gains[0]->gain, 5);
    // Callers must test an entry before reading it, as an empty one is a normal result.
    EXPECT_FALSE(ModelRankingSolo::gains[1]);
    ASSERT_TRUE(ModelRankingSolo::gains[2]);
    EXPECT_EQ(ModelRankingSolo::gains[2]->typeGain, "champi");
    // Only a list replaces its array.
    Lire(R"({"indivi":{"bouton":"x","param":{}}})");
    // A text and an object are not lists, so both arrays keep the three entries of the first
    // reply.
    EXPECT_EQ(ModelRankingSolo::boutons.size(), 3u);
    EXPECT_EQ(ModelRankingSolo::gains.size(), 3u);
}

// One bad value must cost only itself. Each reply pairs it with a readable cup of 9, or with a
// readable tirelire when the cup is the bad value, and reading must neither throw nor stop there.
TEST_F(ModelRankingTest, AnUnreadableValueIsPassedOverAndTheRestIsRead) {
    struct Cas {
        const char* nom;
        const char* reponse;
    };
    // Each reply carries one value no reader can take, beside readable ones.
    const Cas cas[] = {
        {"a number past 32 bits", R"({"gagnants":[{"idj":4,"heure":5000000000,"cagnotte":30}],"capital":{"cup":9}})"},
        {"a word for a number", R"({"mondial":{"classement":[{"idj":"abc","rank":2}]},"capital":{"cup":9}})"},
        {"a word for a flag", R"({"amis":{"classement":[{"idj":4,"bouton":"yes","rank":2}]},"capital":{"cup":9}})"},
        {"a container for a text", R"({"mondial":{"classement":[{"idfb":{"a":1},"rank":2}]},"capital":{"cup":9}})"},
        {"a list for the contest end", R"({"mondial":{"param":{"fin":[],"cagnotte":7}},"capital":{"cup":9}})"},
        {"a word for the player's cups", R"({"capital":{"cup":"douze","tirelire":9}})"},
        {"a word for a milestone state", R"({"indivi":{"bouton":["?",2],"param":[{"cup":"x","quant":3}]},"capital":{"cup":9}})"},
        {"an object for a collect's total",
         R"({"action":"collecte_solo","status":true,"delta":1,"type":"gem","total":{},"capital":{"cup":9}})"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        ModelPrincipal::Init();
        // Starts away from 9, so the check below can tell a cup that was read from one that was
        // passed over.
        ModelRanking::coupes = 5;
        ModelRanking::Setfin_concours(1000);
        ModelRanking::cagnotte = 1;
        ModelJoueur::NbGems = 3;
        ModelJoueur::Tirelire = 0;
        ASSERT_NO_THROW(Lire(c.reponse));
        // Still 990 in every case, including the one whose fin is a list: a bad end time leaves
        // the earlier one in place.
        EXPECT_EQ(ModelRanking::fin_concours(), 990);
        EXPECT_EQ(ModelJoueur::NbGems, 3);
        // The expected value depends on the case's name: only the one containing "cups" sends an
        // unreadable cup and keeps 5. Renaming a case can therefore change what is checked.
        EXPECT_EQ(ModelRanking::coupes, std::string(c.nom).find("cups") != std::string::npos ? 5 : 9);
    }
    // What each reply read beside its odd value.
    EXPECT_EQ(ModelJoueur::Tirelire, 0) << "a collect reply's total passed over";
    Lire(R"({"gagnants":[{"idj":4,"heure":5000000000,"cagnotte":30}]})");
    ASSERT_EQ(ModelRanking::gagnants.size(), 1u);
    // 5000000000 is above 2147483647, the largest 32-bit signed value. The field keeps its default
    // 0 and is not wrapped to some other number, and the cagnotte beside it is still read.
    EXPECT_EQ(ModelRanking::gagnants[0].heure, 0);
    EXPECT_EQ(ModelRanking::gagnants[0].gain, 30);
    Lire(R"({"mondial":{"classement":[{"idj":"abc","rank":2,"idfb":{"a":1}}],"param":{"fin":[],"cagnotte":7}}})");
    ASSERT_EQ(ModelRanking::concours.size(), 1u);
    EXPECT_EQ(ModelRanking::concours[0].idj, 0);
    EXPECT_EQ(ModelRanking::concours[0].idfb, "");
    EXPECT_EQ(ModelRanking::concours[0].rank, 2);
    EXPECT_EQ(ModelRanking::cagnotte, 7);
    Lire(R"({"amis":{"classement":[{"idj":4,"bouton":"yes","rank":2},{"bouton":"1"}]}})");
    ASSERT_EQ(ModelRanking::amis.size(), 2u);
    // "yes" is no flag, so the default false stays, while the text "1" in the second entry is read
    // as true.
    EXPECT_FALSE(ModelRanking::amis[0].inactif_ok);
    EXPECT_EQ(ModelRanking::amis[0].rank, 2);
    EXPECT_TRUE(ModelRanking::amis[1].inactif_ok) << "a number's text reads leniently";
    Lire(R"({"indivi":{"bouton":["?",2],"param":[{"cup":"x","quant":3}]}})");
    // An unreadable state becomes 1 and keeps its place, so the 2 after it still belongs to the
    // second milestone.
    EXPECT_EQ(ModelRankingSolo::boutons, (std::vector<std::int32_t>{1, 2})) << "an unreadable state shows locked";
    ASSERT_TRUE(ModelRankingSolo::gains[0]);
    EXPECT_EQ(ModelRankingSolo::gains[0]->coupes, 0);
    EXPECT_EQ(ModelRankingSolo::gains[0]->gain, 3);
}

// Three conversions start from the same type text and must agree: a known type has an animation,
// an icon and a sprite tag, and an unknown or empty one has none of them.
TEST_F(ModelRankingTest, RewardTypeMappings) {
    struct Cas {
        const char* type;
        std::optional<AnimeGainBonus::TypeGain> anime;
        std::optional<BoutonIcones::BoutonIcone> icone;
        std::optional<std::string> sprite;
    };
    // The empty results are part of the contract: callers get no value for "jeton", not a default
    // reward, and have to handle that.
    const std::vector<Cas> cas = {
        {"gem", AnimeGainBonus::TypeGain::GEM, BoutonIcones::GEM, "<sprite=2>"},
        {"tirelire_montant_eur", AnimeGainBonus::TypeGain::TIRELIRE, BoutonIcones::TIRELIRE, "<sprite=1>"},
        {"champi", AnimeGainBonus::TypeGain::CHAMPIGNON, BoutonIcones::CHAMPIGNON, "<sprite=0>"},
        {"jeton", std::nullopt, std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.type);
        ModelRankingSoloGain g;
        g.typeGain = c.type;
        EXPECT_EQ(g.ToTypeGain(), c.anime);
        EXPECT_EQ(g.ToBoutonIcone(), c.icone);
        EXPECT_EQ(g.ToSpriteGain(), c.sprite);
        // TypeConnu must be true exactly when there is an animation, so it can be used as the test
        // before reading the optional values.
        EXPECT_EQ(g.TypeConnu(), c.anime.has_value());
    }
    // The picture each icon stands for is what the milestone buttons show
    // (PopupRankingTest.MilestonesShowTheirState).
}

}  // namespace
