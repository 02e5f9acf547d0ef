#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "match3/model/EtatPartie.h"
#include "ModelM3Fixture.h"
#include "match3/rules/Grid.h"
#include "net/Vigenere.h"

using M = ModelPartieMatch3;
using m3test::ModelM3Fixture;

namespace {

// Sets the board size and a plan made from codes, row-major.
std::vector<ItemRef> plateau(int lignes, int colonnes, const std::vector<std::string>& codes) {
    M::lignes = lignes;
    M::colonnes = colonnes;
    std::vector<ItemRef> p;
    for (const auto& c : codes) p.push_back(ModelItemM3::MakeFromCode(c));
    return p;
}

struct ScoreParts {
    std::string a, middle, b;
};
ScoreParts split(const std::string& s) {
    auto p1 = s.find('_');
    auto p2 = s.find('_', p1 + 1);
    return {s.substr(0, p1), s.substr(p1 + 1, p2 - p1 - 1), s.substr(p2 + 1)};
}
bool upperHex(const std::string& s) {
    if (s.empty() || (s.size() > 1 && s[0] == '0')) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c)) && (c < 'A' || c > 'F')) return false;
    return std::stoul(s, nullptr, 16) < 9999999u;
}

}  // namespace

class ModelPartieMatch3Test : public ModelM3Fixture {};

TEST_F(ModelPartieMatch3Test, ScoreStringIsRenewedAtEveryWriteWithTwoFreshDraws) {
    M::SetScore(340);
    const std::string first = M::ScoreString();
    auto p = split(first);
    EXPECT_EQ(p.middle, "340");
    EXPECT_TRUE(upperHex(p.a)) << first;
    EXPECT_TRUE(upperHex(p.b)) << first;
    EXPECT_EQ(M::Score(), 340);

    M::SetScore(340);
    EXPECT_NE(M::ScoreString(), first);
    EXPECT_EQ(split(M::ScoreString()).middle, "340");

    M::SetScore(-25);
    EXPECT_EQ(split(M::ScoreString()).middle, "-25");

    // The two numbers come from the model's own generator, in order.
    M::_random.emplace(99);
    platform::Rng same(99);
    M::SetScore(7);
    char expect[64];
    const int a = same.range(0, 9999999);
    const int b = same.range(0, 9999999);
    std::snprintf(expect, sizeof expect, "%X_7_%X", a, b);
    EXPECT_EQ(M::ScoreString(), expect);
}

TEST_F(ModelPartieMatch3Test, PieceColourRuleAtItsBoundaries) {
    struct Case {
        int pourc, n, r;
        double u;
        int colour;
    } cases[] = {
        {10, 5, 9, 0.99, 1},          // r just below the mushroom chance
        {10, 5, 10, 0.0, 2},          // r at the chance: a gift, u = 0 gives colour 2
        {10, 5, 10, 0.9999999, 5},    // u just below 1 gives the highest colour
        {0, 5, 0, 0.5, 4},            // never a mushroom at 0 %
        {100, 6, 99, 0.5, 1},         // always at 100 %
        {0, 2, 50, 0.9999999, 2},     // two colours: only colour 2
        {0, 9, 50, 0.9999999, 6},     // a count past the cell code's colours is held to 6
        {0, 0, 50, 0.9999999, 2},     // and a count below 2 to 2: never a mushroom by accident
    };
    for (const auto& c : cases) {
        M::pourcChampi = c.pourc;
        M::nbCouleurSky = c.n;
        EXPECT_EQ(M::CouleurPourTirage(c.r, c.u), c.colour) << c.pourc << " " << c.n << " " << c.r << " " << c.u;
    }
}

TEST_F(ModelPartieMatch3Test, PieceDrawsAreEvenOverTheGiftColours) {
    M::pourcChampi = 0;
    // Before a reply names the level's colours, the board refills in one colour.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(M::GetPieceRandom(), 2);
    M::nbCouleurSky = 5;
    std::map<int, int> seen;
    for (int i = 0; i < 8000; ++i) ++seen[M::GetPieceRandom()];
    ASSERT_EQ(seen.size(), 4u);
    for (int c = 2; c <= 5; ++c) EXPECT_NEAR(seen[c], 2000, 250) << c;

    M::pourcChampi = 100;
    for (int i = 0; i < 100; ++i) ASSERT_EQ(M::GetPieceRandom(), 1);
    M::pourcChampi = 0;
    M::nbCouleurSky = 2;
    for (int i = 0; i < 100; ++i) ASSERT_EQ(M::GetPieceRandom(), 2);
}

TEST_F(ModelPartieMatch3Test, GeneratorIsMadeOnceWhenAbsent) {
    M::_random.reset();
    M::pourcChampi = 100;
    M::GetPieceRandom();
    ASSERT_TRUE(M::_random.has_value());
    // A second draw goes on with the same generator rather than making a new one.
    platform::Rng copy = *M::_random;
    M::GetPieceRandom();
    copy.range(0, 100);
    EXPECT_EQ(copy.next(), M::_random->next());
}

TEST_F(ModelPartieMatch3Test, RoundMaxOutsideTheTableIsZero) {
    // Before a reply sends the table, no level has rounds.
    for (int niv = 1; niv <= M::MAX_LEVELS; ++niv) EXPECT_EQ(M::GetRoundMax(niv), 0) << niv;
    for (int i = 0; i < 15; ++i) M::liste_rounds[static_cast<std::size_t>(i)] = 100 + i;
    EXPECT_EQ(M::GetRoundMax(M::MAX_LEVELS), 114) << "the last level has its place in the table";
    EXPECT_EQ(M::GetRoundMax(1), 101);
    EXPECT_EQ(M::GetRoundMax(15), 0);
    EXPECT_EQ(M::GetRoundMax(0), 0);
    EXPECT_EQ(M::GetRoundMax(-3), 0);
    M::liste_rounds.clear();
    EXPECT_EQ(M::GetRoundMax(1), 0);
}

TEST_F(ModelPartieMatch3Test, ClearProofPicksOneCadenasTextPerDigit) {
    M::levels_names = {"zero", "un", "deux", "trois", "q", "c", "s", "se", "h", "n"};
    auto p = plateau(2, 2, {"121", "131", "141", "151"});
    struct Case {
        int moves;
        const char* proof;
    } cases[] = {{12, "undeux"}, {0, "zero"}, {100, "unzerozero"}, {9, "n"}};
    for (const auto& c : cases) {
        M::SetMove(c.moves);
        ASSERT_TRUE(M::ValideAction(p));
        EXPECT_EQ(*M::cdsi_o, c.proof);
        EXPECT_EQ(*M::cdsi, Vigenere::CrypteVigenere(c.proof, "123456789", false));
        EXPECT_EQ(M::MovesToSave(), c.moves);
    }
}

TEST_F(ModelPartieMatch3Test, ClearProofSkipsDigitsWithNoTextAndLogs) {
    M::levels_names = {"a", "b"};
    auto p = plateau(2, 2, {"121", "131", "141", "151"});
    M::SetMove(21);
    ASSERT_TRUE(M::ValideAction(p));
    EXPECT_EQ(*M::cdsi_o, "b");
    EXPECT_TRUE(log().contains("no cadenas text for digit, 2"));

    M::levels_names.clear();
    M::SetMove(-4);
    ASSERT_TRUE(M::ValideAction(p));
    EXPECT_EQ(*M::cdsi_o, "");
    EXPECT_EQ(*M::cdsi, "");
    EXPECT_EQ(M::MovesToSave(), -4);
}

TEST_F(ModelPartieMatch3Test, PlanToSaveIsACopyTakenAtValidation) {
    M::levels_names = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
    auto p = plateau(2, 3, {"121", "131", "612", "541", "100", "251"});
    M::SetMove(5);
    ASSERT_TRUE(M::ValideAction(p));
    p[0]->item_color = 4;
    p[3]->isDead = true;
    M::SetMove(4);
    auto save = M::PlanServeur();
    ASSERT_TRUE(save);
    EXPECT_EQ(*save, (std::vector<std::vector<std::string>>{{"121", "131", "600"}, {"541", "100", "251"}}));
    EXPECT_EQ(M::MovesToSave(), 5);

    // The next validation takes the board as it now stands; a dead piece is
    // written as its cell type and "00".
    ASSERT_TRUE(M::ValideAction(p));
    EXPECT_EQ(*M::PlanServeur(),
              (std::vector<std::vector<std::string>>{{"141", "131", "600"}, {"500", "100", "251"}}));
    EXPECT_EQ(M::MovesToSave(), 4);
}

TEST_F(ModelPartieMatch3Test, GridFormFlattensLineByLine) {
    auto codes = plateau(2, 3, {"121", "131", "141", "241", "551", "612"});
    Grid<ItemRef> g(2, 3);
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j) g.at(i, j) = codes[static_cast<std::size_t>(i * 3 + j)];
    ASSERT_TRUE(M::ValideAction(g));
    EXPECT_EQ(*M::PlanServeur(), (std::vector<std::vector<std::string>>{{"121", "131", "141"}, {"241", "551", "600"}}));
    EXPECT_FALSE(M::ValideAction(Grid<ItemRef>(3, 2)));  // empty cells
}

TEST_F(ModelPartieMatch3Test, ValidationRefusesAPlanThatDoesNotFillTheBoard) {
    M::levels_names = {"a"};
    auto good = plateau(2, 2, {"121", "131", "141", "151"});
    M::SetMove(0);
    ASSERT_TRUE(M::ValideAction(good));
    const auto before = M::PlanServeur();

    std::vector<ItemRef> shortPlan(good.begin(), good.begin() + 3);
    std::vector<ItemRef> withHole = good;
    withHole[2] = nullptr;
    M::SetMove(3);
    EXPECT_FALSE(M::ValideAction(shortPlan));
    EXPECT_FALSE(M::ValideAction(withHole));
    EXPECT_EQ(M::PlanServeur(), before);
    EXPECT_EQ(M::MovesToSave(), 0);
    EXPECT_EQ(log().count(platform::LogLevel::Error), 2u);
}

TEST_F(ModelPartieMatch3Test, SavedPlanKeepsItsOwnSizeWhenTheBoardSizeChanges) {
    auto p = plateau(2, 3, {"121", "131", "141", "151", "161", "221"});
    ASSERT_TRUE(M::ValideAction(p));
    M::lignes = 9;
    M::colonnes = 9;
    auto save = M::PlanServeur();
    ASSERT_TRUE(save);
    ASSERT_EQ(save->size(), 2u);
    EXPECT_EQ((*save)[1], (std::vector<std::string>{"151", "161", "221"}));
}

TEST_F(ModelPartieMatch3Test, SaveRecordIsExactJsonInKeyOrder) {
    // Texts from the server pass through the proof into the record: a quote,
    // a backslash, control characters, DEL and characters beyond ASCII must
    // all come out escaped as the server reads them.
    M::levels_names = {"q\"\\/", "\t\n\x01\x7f", "\xC3\xA9", "\xF0\x9F\x8D\x84", "e", "f", "g", "h", "i", "j"};
    auto p = plateau(2, 3, {"251", "131", "612", "541", "121", "100"});
    p[3]->isDead = true;
    M::SetMove(1203);
    M::SetScore(340);
    ASSERT_TRUE(M::ValideAction(p));
    M::SetMove(1);  // later moves do not reach the saved count

    const std::string clear = "\t\n\x01\x7f\xC3\xA9q\"\\/\xF0\x9F\x8D\x84";
    ASSERT_EQ(*M::cdsi_o, clear);
    const std::string cipheredJson =
        platform::Json(Vigenere::CrypteVigenere(clear, "123456789", false)).dump(-1, ' ', true);

    const std::string expected = std::string("{\"etat\":\"en_cours\",\"move\":1203,\"final_move\":-1,\"score\":\"") +
                                 M::ScoreString() +
                                 "\",\"plan\":[[\"251\",\"131\",\"600\"],[\"500\",\"121\",\"100\"]],\"cdsi\":" +
                                 cipheredJson +
                                 ",\"cdsi_o\":\"\\t\\n\\u0001\\u007f\\u00e9q\\\"\\\\/\\ud83c\\udf44\","
                                 "\"gid\":\"123456789\"}";
    EXPECT_EQ(M::ToServiceSave(EtatPartie::EnCours, -1), expected);

    // Two saves of the same validation carry the same material.
    const std::string again = M::ToServiceSave(EtatPartie::EnCours, -1);
    EXPECT_EQ(again, expected);
    EXPECT_NE(M::ToServiceSave(EtatPartie::Gagne, -1).find("{\"etat\":\"gagne\",\"move\":1203,"), std::string::npos);
}

TEST_F(ModelPartieMatch3Test, SaveWithoutAPlanWritesNulls) {
    // Before any validation: no plan to save and none to restore.
    EXPECT_FALSE(M::PlanServeur().has_value());
    EXPECT_EQ(M::ToServiceSave(EtatPartie::Perdu, -1),
              "{\"etat\":\"perdu\",\"move\":0,\"final_move\":-1,\"score\":null,\"plan\":null,\"cdsi\":null,"
              "\"cdsi_o\":null,\"gid\":\"123456789\"}");
    M::SetScore(0);
    EXPECT_EQ(M::ToServiceSave(EtatPartie::Perdu, -1),
              "{\"etat\":\"perdu\",\"move\":0,\"final_move\":-1,\"score\":\"" + M::ScoreString() +
                  "\",\"plan\":null,\"cdsi\":null,\"cdsi_o\":null,\"gid\":\"123456789\"}");
}

TEST_F(ModelPartieMatch3Test, ClearForgetsOnlyThePlanToSave) {
    M::levels_names = {"a", "b"};
    auto p = plateau(2, 2, {"121", "131", "141", "151"});
    M::SetMove(1);
    ASSERT_TRUE(M::ValideAction(p));
    M::plan = p;
    M::Clear();
    EXPECT_FALSE(M::PlanServeur());
    EXPECT_EQ(M::plan.size(), 4u);
    EXPECT_EQ(M::Move(), 1);
}
