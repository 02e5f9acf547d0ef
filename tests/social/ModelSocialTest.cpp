// The slot machine's reading of the SOCIAL reply: the draw, the gains grouped
// by paying symbol, the pay table and the token clamp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Texte.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "platform/Json.h"
#include "social/ModelGainSpin.h"
#include "social/ModelParamsSpin.h"
#include "social/ModelSocial.h"

namespace {

using platform::Json;

// Each test feeds hand-written JSON replies to ModelSocial::FromServiceSocial, or calls the
// setters directly, then reads the static state of ModelSocial, ModelGainSpin and ModelParamsSpin.
// That state outlives a test, so the fixture runs ModelPrincipal::Init both before and after each
// one. Inside a test the steps share it on purpose: several checks depend on what the previous
// reply left behind, so their order matters.
class ModelSocialTest : public ::testing::Test {
protected:
    void SetUp() override { ModelPrincipal::Init(); }
    void TearDown() override { ModelPrincipal::Init(); }
    static void Lire(const std::string& text) { ModelSocial::FromServiceSocial(Json::parse(text)); }
};

// One draw with its deltas and the expected list. A GainSpin reads as reel positions counted from
// 0, amount, symbol: {{0, 2}, 10, 1} is symbol 1 on the first and third reels, paying 10.
struct Groupage {
    std::array<int, 3> tirage;
    int champi, gem, jeton, tirelire;
    std::vector<GainSpin> attendu;
};

TEST_F(ModelSocialTest, GainsAreGroupedBySymbolLeftToRight) {
    // Symbol 1 pays the gem delta, 2 champi, 3 jeton, 4 and 5 tirelire. In {4, 5, 4} the 300 goes
    // to symbol 4 alone, since a 5 pays only when it fills the three reels, as in the next row.
    // Groups follow the first reel they appear on.
    const std::vector<Groupage> cas = {
        {{2, 2, 1}, 50, 0, 0, 0, {{{0, 1}, 50, 2}}},
        {{1, 3, 1}, 0, 10, 2, 0, {{{0, 2}, 10, 1}, {{1}, 2, 3}}},
        {{4, 5, 4}, 0, 0, 0, 300, {{{0, 2}, 300, 4}}},
        {{5, 5, 5}, 0, 0, 0, 300, {{{0, 1, 2}, 300, 5}}},
        {{3, 1, 3}, 0, 0, 4, 0, {{{0, 2}, 4, 3}}},
        {{2, 1, 1}, 0, 7, 0, 0, {{{1, 2}, 7, 1}}},
    };
    for (const auto& c : cas) {
        // The reply numbers the reels "1" to "3", while the positions in the expected gains start
        // at 0.
        Json r = {{"demande", "jackpot_utilise"},
                  {"tirage", {{"1", c.tirage[0]}, {"2", c.tirage[1]}, {"3", c.tirage[2]}}},
                  {"delta_joueur", {{"champi", c.champi}, {"gem", c.gem}, {"jeton", c.jeton}, {"tirelire", c.tirelire}}}};
        ModelSocial::FromServiceSocial(r);
        ASSERT_TRUE(ModelGainSpin::gains) << r.dump();
        EXPECT_EQ(*ModelGainSpin::gains, c.attendu) << r.dump();
        EXPECT_TRUE(ModelGainSpin::hasGain());
    }
    // Zero deltas give no list at all.
    Lire(R"({"demande":"jackpot_utilise","tirage":{"1":1,"2":1,"3":1},"delta_joueur":{"gem":0}})");
    // No list and an empty list are two different results: this one comes from deltas that are
    // zero, the next one from a real delta that no symbol on the reels pays.
    EXPECT_FALSE(ModelGainSpin::gains);
    EXPECT_FALSE(ModelGainSpin::hasGain());
    // Deltas with no paying symbol on the reels: an empty list, "no gain" for the hub.
    Lire(R"({"demande":"jackpot_utilise","tirage":{"1":4,"2":5,"3":2},"delta_joueur":{"gem":3}})");
    ASSERT_TRUE(ModelGainSpin::gains);
    EXPECT_TRUE(ModelGainSpin::gains->empty());
}

TEST_F(ModelSocialTest, DrawAbsentOrPollDeltaLeavesGainsAlone) {
    Lire(R"({"demande":"jackpot_utilise","tirage":{"1":1,"2":1,"3":1},"delta_joueur":{"gem":9}})");
    ASSERT_TRUE(ModelGainSpin::gains);
    // A poll clears the draw, and its delta does not touch the gains.
    for (const char* cas : {"jackpot_affiche", "jackpot_lu"}) {
        // The second pass starts from the state the first one left, so the 9 gems must survive two
        // polls in a row, each carrying a delta of 40.
        Lire(std::string(R"({"demande":")") + cas + R"(","delta_joueur":{"gem":40,"jeton":3}})");
        EXPECT_FALSE(ModelSocial::tirage) << cas;
        EXPECT_FALSE(ModelSocial::tirage_full) << cas;
        EXPECT_EQ(ModelGainSpin::gems, 9) << cas;
        ASSERT_TRUE(ModelGainSpin::gains) << cas;
        EXPECT_EQ(ModelGainSpin::gains->front().gain, 9) << cas;
    }
    // Gains without a draw to group them by: none.
    Lire(R"({"demande":"envoi_jeton","delta_joueur":{"gem":4}})");
    // This request is not a poll, so its delta does replace the amounts. The list goes because the
    // polls above cleared the draw.
    EXPECT_EQ(ModelGainSpin::gems, 4);
    EXPECT_FALSE(ModelGainSpin::gains);
    ModelGainSpin::SetGains(Json::parse(R"({"champi":2})"));
    EXPECT_FALSE(ModelGainSpin::gains);
}

TEST_F(ModelSocialTest, GainForTypeAndReset) {
    ModelSocial::tirage = std::array<std::int32_t, 3>{5, 5, 4};
    ModelSocial::tirage_full = false;
    ModelGainSpin::SetGains(1, 2, 3, 4);
    // SetGains takes champi, gem, jeton, tirelire in that order, so symbol 1 reads the second
    // argument and symbol 2 the first. Symbol 5 gives 0 while tirage_full is false, and numbers
    // outside the symbols give 0 too.
    const std::vector<std::pair<int, int>> par = {{1, 2}, {2, 1}, {3, 3}, {4, 4}, {5, 0}, {0, 0}, {6, 0}, {-1, 0}};
    for (auto [ico, gain] : par) EXPECT_EQ(ModelGainSpin::getGainForType(ico), gain) << ico;
    ModelSocial::tirage_full = true;
    EXPECT_EQ(ModelGainSpin::getGainForType(5), 4);
    ModelGainSpin::reset();
    EXPECT_FALSE(ModelGainSpin::hasGain());
}

TEST_F(ModelSocialTest, PayTableKeepsTheReplyOrderAndPositiveAmounts) {
    // The place in "gain" plus one is the number of matching symbols: [0,5,20] under "1" gives {1,
    // 2, 5} and {1, 3, 20}. Zero and negative amounts, a key that is no number, and a "gain" that
    // is missing or not an array add nothing, whereas the amount "300" is read although it is a
    // string.
    Lire(R"({"param_jackpot":{"5":{"gain":[0,0,500]},"1":{"gain":[0,5,20]},"x":{"gain":[1]},"2":{"gain":"7"},
        "3":{"autre":[1]},"4":{"gain":[-1,150,"300"]}}})");
    const std::vector<ModelParamSpin> attendu = {{5, 3, 500}, {1, 2, 5}, {1, 3, 20}, {4, 2, 150}, {4, 3, 300}};
    EXPECT_EQ(ModelParamsSpin::params_spin, attendu);
    // A reply without a table keeps it; a new one replaces it whole.
    Lire(R"({"jeton":1})");
    EXPECT_EQ(ModelParamsSpin::params_spin.size(), 5u);
    Lire(R"({"param_jackpot":{"1":{"gain":[0,5,20]}}})");
    EXPECT_EQ(ModelParamsSpin::params_spin, (std::vector<ModelParamSpin>{{1, 2, 5}, {1, 3, 20}}));
    // addGains appends to the table without clearing it. Here the zero in the middle is skipped,
    // so the last entry is the one for three symbols.
    ModelParamsSpin::addGains(3, Json::parse("[1,0,2]"));
    EXPECT_EQ(ModelParamsSpin::params_spin.back(), (ModelParamSpin{3, 3, 2}));
}

TEST_F(ModelSocialTest, TokensClampOnReadNotOnWrite) {
    // Each row is stored value, maximum, value read: 7 with a maximum of 5 reads 5, and -2 reads
    // 0.
    const std::vector<std::array<int, 3>> cas = {{7, 5, 5}, {-2, 5, 0}, {3, 5, 3}, {4, 0, 0}};
    for (auto [stocke, max, lu] : cas) {
        ModelSocial::max_jetons = max;
        ModelSocial::SetNbJetons(stocke);
        EXPECT_EQ(ModelSocial::NbJetons(), lu) << stocke << "/" << max;
    }
    ModelSocial::max_jetons = 5;
    Lire(R"({"data_joueur":{"jeton":9}})");
    EXPECT_EQ(ModelSocial::NbJetons(), 5);
    // Raising the maximum tells the two designs apart: a clamp at write time would have kept 5,
    // and the 9 could not come back.
    ModelSocial::max_jetons = 10;
    EXPECT_EQ(ModelSocial::NbJetons(), 9) << "stored unchanged";
}

TEST_F(ModelSocialTest, GainTexts) {
    // Symbols 4 and 5 are written as dollars, the others through ToSpacedString. A pay table entry
    // puts "+ " before the dollars, a gain does not. An unknown symbol gives an empty text.
    EXPECT_EQ((GainSpin{{0, 1, 2}, 300, 5}.GetGainString()), "$300");
    EXPECT_EQ((GainSpin{{0}, 300, 4}.GetGainString()), "$300");
    EXPECT_EQ((ModelParamSpin{5, 3, 300}.GetGainString()), "+ $300");
    EXPECT_EQ((GainSpin{{1}, 12, 1}.GetGainString()), "+ " + Texte::ToSpacedString(12, 0));
    EXPECT_EQ((ModelParamSpin{2, 2, 50}.GetGainString()), "+ " + Texte::ToSpacedString(50, 0));
    EXPECT_EQ((GainSpin{{0}, 5, 9}.GetGainString()), "");
    EXPECT_EQ((ModelParamSpin{0, 1, 5}.GetGainString()), "");
}

TEST_F(ModelSocialTest, UnreadableDeltaRefusesTheWholeReply) {
    ModelSocial::SetNbJetons(3);
    ModelSocial::max_jetons = 5;
    // The draw and the token count in this reply are both readable. Finding 3 tokens and no draw
    // afterwards shows that nothing was applied before the bad delta threw.
    EXPECT_ANY_THROW(Lire(R"({"demande":"jackpot_utilise","tirage":{"1":1,"2":1,"3":1},
        "delta_joueur":{"gem":"beaucoup"},"data_joueur":{"jeton":0}})"));
    EXPECT_EQ(ModelSocial::NbJetons(), 3);
    EXPECT_FALSE(ModelSocial::tirage);
}

}  // namespace
