/*
 * Checks how text ids become text: lookups in the loaded table, the two ids that depend on the
 * review flag, the id list and the tables indexed by kind. The loaded table and the flag are
 * static state that outlives a test, so the fixture resets both. A test that needs text loads it
 * through LocaleParser first.
 */
#include "net/ModelTexte.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/LocaleParser.h"

namespace {
class ModelTexteTest : public ::testing::Test {
protected:
    void SetUp() override { LocaleParser::ResetForTesting(); }
    void TearDown() override {
        LocaleParser::ResetForTesting();
        // SetUp leaves this flag alone, so a value left true would break the first two
        // expectations of ReviewModeSwitchesTwoIds on a repeated run.
        ModelPrincipal::mode_review = false;
    }
};
}  // namespace

TEST_F(ModelTexteTest, LookupOutcomes) {
    EXPECT_EQ(ModelTexte::GetTexte(ModelTexte::POPUP_ERREUR_SERVEUR_TEXTE), "") << "no table loaded yet";
    LocaleParser::SetLocale({{63, "Erreur du serveur"}}, "");
    EXPECT_EQ(ModelTexte::GetTexte(63), "Erreur du serveur");
    // Once a table is loaded, an id it lacks gives a marker with its number, no longer the empty
    // text.
    EXPECT_EQ(ModelTexte::GetTexte(1541), "NOT DEFINED 1541");
    EXPECT_EQ(ModelTexte::GetTexte(ModelTexte::LEVEL_NAMES[0]), std::nullopt) << "-1 is no text, not an empty one";
    EXPECT_EQ(ModelTexte::GetTexte(std::string("littéral")), "littéral");
}

TEST_F(ModelTexteTest, ReviewModeSwitchesTwoIds) {
    EXPECT_EQ(ModelTexte::PREPOPUP_CAVERNE_TEXTE(), 2222);
    EXPECT_EQ(ModelTexte::MATCH3_INFO_TIRELIRE_JOUEUR(), 1986);
    ModelPrincipal::mode_review = true;
    EXPECT_EQ(ModelTexte::PREPOPUP_CAVERNE_TEXTE(), 2221);
    EXPECT_EQ(ModelTexte::MATCH3_INFO_TIRELIRE_JOUEUR(), 2223);
}

// The list the text files follow: every name once, the fixed ids as the game
// uses them, and the client's own ids clear of them.
TEST_F(ModelTexteTest, IdListIsComplete) {
    const auto ids = ModelTexte::Ids();
    EXPECT_EQ(ids.size(), 688u);
    std::set<std::string_view> noms;
    std::map<int, int> parId;
    for (const auto& i : ids) {
        EXPECT_TRUE(noms.insert(i.nom).second) << i.nom;
        EXPECT_GT(i.id, 0) << i.nom;
        ++parId[i.id];
    }
    for (const auto& [id, n] : parId) {
        // Below 3000 names may share an id, so a count of 2 passes; at 3000 it already fails.
        if (id < 3000) continue;
        EXPECT_EQ(n, 1) << id << " is the client's own id and must not be shared";
    }
    EXPECT_EQ(ModelTexte::POPUP_ID_BLOQUE, 50);
    EXPECT_EQ(ModelTexte::POPUP_ERREURSERVEUR_FERME, 61);
    EXPECT_EQ(ModelTexte::POPUP_CONNECT_FB_DIF_LOGIN_2_NON, ModelTexte::POPUP_CONNECT_FB_DIF_LOGIN_1_NON);
    EXPECT_EQ(ModelTexte::SETTINGS_TITRE, ModelTexte::HOME_MENU_REGLAGES);
}

TEST_F(ModelTexteTest, TableEntriesByKindStayInBounds) {
    EXPECT_EQ(ModelTexte::Entree(ModelTexte::FACEBOOK_FEEDS_NAMES, 1), 1381);
    EXPECT_EQ(ModelTexte::Entree(ModelTexte::FACEBOOK_FEEDS_NAMES, 42, true), 1603);
    // Kinds past either end give -1, which GetTexte answers with nullopt.
    EXPECT_EQ(ModelTexte::Entree(ModelTexte::LEVEL_NAMES, 15), -1);
    EXPECT_EQ(ModelTexte::Entree(ModelTexte::LEVEL_NAMES, -3), -1);
    EXPECT_EQ(ModelTexte::Entree(ModelTexte::MATCH_3_INFOS_BONUS, 3), 1860);
}
