/*
 * Feeds JSON replies to ModelPartieMatch3::FromObject and compares the static model fields with
 * what each reply should leave there. The reply's cas and init choose what is read: a board load
 * replaces size, plan, moves and score, a refresh leaves those alone, and two other cases change
 * just the moves or just the score. A reply is applied whole or refused whole, so refusals are
 * checked against a dump of the model. Many tests call load() first, to have known values that the
 * next reply may keep or replace.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match3/model/EtatPartie.h"
#include "ModelM3Fixture.h"
#include "match3/rules/UtilM3.h"

using M = ModelPartieMatch3;
using platform::Json;

namespace {

// A complete reply for a board of 2 rows by 3 columns, used by other tests as their starting
// state. Some numbers are sent as text, such as score "150" and jauge_pourcif "40", so both forms
// must be read.
const char* kLoad = R"({"xml_id":1,"init":1,"cas":"affiche",
  "cadenas":["a","b","c","d","e","f","g","h","i","j"],
  "partie":{"etat":"en_cours","sky":{"quant_couleur":5,"pourcif_champi":10},"ligne":2,"colonne":3,
            "score":"150","coup":20,"achat":3,"niveau_max":7,"niveau_max_contest":4,
            "plan":[["121","131","141"],["251","612","521"]],
            "info_niv":{"niveau":1,"round":2,"round_max":3},"autorise_vie":true},
  "bonus":{"multiplicateur":2,"next_fin":1700000000,"jauge_pourcif":"40"},
  "achat_coup":{"prix":9,"bonus_raye":1,"bonus_joker":2,"coup":5},
  "compliment":[10,20,30],"liste_round":[0,3,3,4],
  "social":{"recu_invit":["fb1","fb2"],"recu_vie":[1,2,3]},
  "tuto":2,"feed":4,"autorisation_achat":true,"objectif":{"gagne":true},
  "capital":{"cup":{"popup":1},"vie":{"quant":5,"next":0,"max":5}}})";

}  // namespace

class ServiceM3Reader : public m3test::ModelM3Fixture {
protected:
    int read(const std::string& text) { return M::FromObject(json(text)); }
    // A failed ASSERT here leaves load() but not the calling test, which then goes on with a model
    // that was not filled.
    void load() { ASSERT_EQ(read(kLoad), 0); }
};

TEST_F(ServiceM3Reader, BoardLoadFillsTheLevelAndTakesAPlanToSave) {
    load();
    EXPECT_EQ(M::lignes, 2);
    EXPECT_EQ(M::colonnes, 3);
    EXPECT_EQ(UtilM3::lignes, 2);
    EXPECT_EQ(UtilM3::colonnes, 3);
    // A block keeps only its leading 6: the 612 that was sent comes back as 600, here and in the
    // plan to save.
    EXPECT_EQ(planRows(), (std::vector<std::string>{"121 131 141", "251 600 521"}));
    EXPECT_EQ(M::Score(), 150);
    EXPECT_EQ(M::Move(), 20);
    EXPECT_EQ(M::achat, 3);
    EXPECT_EQ(M::niveau_max, 7);
    EXPECT_EQ(M::niveau_max_contest, 4);
    EXPECT_TRUE(M::partie_dispo);
    EXPECT_EQ(M::partie_etat, "en_cours");
    EXPECT_TRUE(M::autorise);
    EXPECT_EQ(M::nbCouleurSky, 5);
    EXPECT_EQ(M::pourcChampi, 10);
    EXPECT_EQ((std::vector<int>{M::niveau, M::round, M::round_max}), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ((std::vector<int>{M::bonus_multiplicateur, M::bonus_fin, M::bonus_jauge}),
              (std::vector<int>{2, 1700000000, 40}));
    EXPECT_EQ((std::vector<int>{M::achat_coup_prix, M::achat_coup_bonus_super, M::achat_coup_bonus_mega,
                                M::achat_coup_num}),
              (std::vector<int>{9, 1, 2, 5}));
    EXPECT_EQ(M::palierCompliments, (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(M::liste_rounds, (std::vector<int>{0, 3, 3, 4}));
    EXPECT_EQ(M::viesDemande, (std::vector<std::string>{"fb1", "fb2"}));
    EXPECT_EQ(M::viesRecues, 3);
    EXPECT_EQ(M::tuto, 2);
    EXPECT_EQ(M::feed, 4);
    EXPECT_TRUE(M::autorisation_achat);
    EXPECT_TRUE(M::objectif_gagne);
    EXPECT_EQ(M::popupRanking, 1);
    EXPECT_FALSE(M::infos_old);
    // The validation ran on the moves just read: 20 gives cadenas[2] cadenas[0].
    EXPECT_EQ(*M::cdsi_o, "ca");
    EXPECT_EQ(M::MovesToSave(), 20);
    EXPECT_EQ(*M::PlanServeur(), (std::vector<std::vector<std::string>>{{"121", "131", "141"}, {"251", "600", "521"}}));
    // The plan to save is a copy; the plan itself is what the board shares.
    EXPECT_NE(M::_planToSave->cases[0], M::plan[0]);
}

// With etat en_cours, cas creer loads a board whatever init says, while affiche needs init 1, as a
// number or as text. A creer reply with etat perdu loads nothing and leaves partie_dispo false,
// but its etat is still stored.
TEST_F(ServiceM3Reader, WhichRepliesLoadABoard) {
    struct Case {
        const char* head;  // init and cas
        const char* etat;
        bool loads;
        bool dispo;
    } cases[] = {
        {R"("init":1,"cas":"affiche")", "en_cours", true, true},
        {R"("cas":"affiche")", "en_cours", false, true},
        {R"("init":0,"cas":"affiche")", "en_cours", false, true},
        {R"("init":"1","cas":"affiche")", "en_cours", true, true},
        {R"("cas":"creer")", "en_cours", true, true},
        {R"("init":0,"cas":"creer")", "en_cours", true, true},
        {R"("init":1,"cas":"creer")", "perdu", false, false},
        {R"("init":1,"cas":"sauve")", "en_cours", false, true},
        {R"("init":1)", "en_cours", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.head);
        // Without the reset, a board loaded by one case would still be there when the next is
        // meant to load none.
        M::ResetToDefaults();
        ASSERT_EQ(read(std::string("{") + c.head + R"(,"partie":{"etat":")" + c.etat +
                       R"(","ligne":2,"colonne":2,"coup":7,"score":5,"plan":[["121","131"],["141","151"]]}})"),
                  0);
        EXPECT_EQ(M::partie_dispo, c.dispo);
        EXPECT_EQ(M::partie_etat, c.etat);
        EXPECT_EQ(M::plan.size(), c.loads ? 4u : 0u);
        EXPECT_EQ(M::Move(), c.loads ? 7 : 0);
        EXPECT_EQ(M::lignes, c.loads ? 2 : 0);
        EXPECT_EQ(M::PlanServeur().has_value(), c.loads);
    }
}

// Without init, affiche is a refresh: ligne 5, coup 1, score 9 and the plan are ignored, while the
// level, bonus, offer and lives are updated.
TEST_F(ServiceM3Reader, RefreshKeepsTheBoardAndUpdatesTheRest) {
    load();
    const auto plan = M::plan;
    const std::string score = M::ScoreString();
    ASSERT_EQ(read(R"({"cas":"affiche","partie":{"etat":"en_cours","ligne":5,"coup":1,"score":9,
                       "plan":[["999"]],"info_niv":{"niveau":3,"round":1,"round_max":2}},
                       "bonus":{"multiplicateur":3},"achat_coup":{"prix":12},
                       "social":{"recu_vie":2},"feed":1})"),
              0);
    EXPECT_EQ(M::plan, plan);
    EXPECT_EQ(M::lignes, 2);
    EXPECT_EQ(M::Move(), 20);
    EXPECT_EQ(M::ScoreString(), score);
    EXPECT_EQ((std::vector<int>{M::niveau, M::round, M::round_max}), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(M::bonus_multiplicateur, 3);
    EXPECT_EQ(M::bonus_fin, 1700000000);  // absent keys keep their values
    EXPECT_EQ(M::achat_coup_prix, 12);
    EXPECT_EQ(M::viesRecues, 2);
    EXPECT_EQ(M::viesDemande.size(), 2u);
    EXPECT_EQ(M::feed, 1);
    // Values with a default take it when the key is absent.
    EXPECT_FALSE(M::autorisation_achat);
    EXPECT_FALSE(M::objectif_gagne);
    EXPECT_EQ(M::tuto, 0);
    EXPECT_FALSE(M::niv_affiche);
    ASSERT_EQ(read("{}"), 0);
    EXPECT_EQ(M::feed, -1);
}

// achat_coups takes only coup from partie and gain_objectif only score, so the score 1 in the
// first reply and the coup 1 in the second must have no effect.
TEST_F(ServiceM3Reader, BoughtMovesAndObjectiveGainChangeOnlyTheirValue) {
    load();
    ASSERT_EQ(read(R"({"cas":"achat_coups","partie":{"etat":"en_cours","coup":"8","score":1}})"), 0);
    EXPECT_EQ(M::Move(), 8);
    EXPECT_EQ(M::Score(), 150);
    EXPECT_EQ(M::MovesToSave(), 20);  // no validation here
    const std::string before = M::ScoreString();
    ASSERT_EQ(read(R"({"cas":"gain_objectif","partie":{"etat":"en_cours","coup":1,"score":900}})"), 0);
    EXPECT_EQ(M::Score(), 900);
    // The text form has to follow the new value, because that text is what the save record carries
    // as its score.
    EXPECT_NE(M::ScoreString(), before);
    EXPECT_EQ(M::Move(), 8);
}

// Without etat even a creer reply loads no board: ligne 4 and the empty plan neither change
// anything nor refuse the reply, and the game stays available.
TEST_F(ServiceM3Reader, PartieWithoutEtatOnlyReadsTheLifeFlag) {
    load();
    ASSERT_EQ(read(R"({"cas":"creer","partie":{"autorise_vie":false,"sky":{"quant_couleur":3},
                       "info_niv":{"niveau":9},"ligne":4,"plan":[]}})"),
              0);
    EXPECT_FALSE(M::autorise);
    EXPECT_EQ(M::nbCouleurSky, 5);
    EXPECT_EQ(M::niveau, 1);
    EXPECT_EQ(M::lignes, 2);
    EXPECT_TRUE(M::partie_dispo);
}

// niv_affiche goes before the game's info_niv, except when cas is sauve, and a value found in
// neither is kept. A round_max missing from niv_affiche is looked for in its own info_niv. With
// niveau 5, round 2 and no info_niv there, the game's 6 is used and gives 5, 2, 6; with an empty
// info_niv there, the game's 6 is passed over and the old 12 stays.
TEST_F(ServiceM3Reader, LevelAndRoundChoice) {
    struct Case {
        const char* name;
        const char* reply;
        std::vector<int> expected;  // niveau, round, round_max
        bool record;
        // The record holds what niv_affiche sent, with 0 for what was absent, not the values
        // finally chosen: the save ends on 8, 1, 6 but records 5, 2, 4.
        std::vector<int> recordValues;
    } cases[] = {
        {"displayed level wins", R"({"cas":"affiche","niv_affiche":{"niveau":5,"round":2,"round_max":4},
            "partie":{"etat":"en_cours","info_niv":{"niveau":8,"round":1,"round_max":6}}})",
         {5, 2, 4}, true, {5, 2, 4}},
        {"a save takes the game's level", R"({"cas":"sauve","niv_affiche":{"niveau":5,"round":2,"round_max":4},
            "partie":{"etat":"gagne","info_niv":{"niveau":8,"round":1,"round_max":6}}})",
         {8, 1, 6}, true, {5, 2, 4}},
        {"round_max from the game", R"({"cas":"affiche","niv_affiche":{"niveau":5,"round":2},
            "partie":{"etat":"en_cours","info_niv":{"niveau":8,"round":1,"round_max":6}}})",
         {5, 2, 6}, true, {5, 2, 0}},
        {"displayed info_niv without round_max", R"({"cas":"affiche","niv_affiche":{"niveau":5,"info_niv":{}},
            "partie":{"etat":"en_cours","info_niv":{"round_max":6}}})",
         {5, 11, 12}, true, {5, 0, 0}},
        {"displayed info_niv round_max", R"({"cas":"affiche","niv_affiche":{"niveau":5,"info_niv":{"round_max":7}},
            "partie":{"etat":"en_cours"}})",
         {5, 11, 7}, true, {5, 0, 7}},
        {"no displayed level", R"({"cas":"affiche","niv_affiche":[1],
            "partie":{"etat":"en_cours","info_niv":{"round":3}}})",
         {10, 3, 12}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        M::niveau = 10;
        M::round = 11;
        M::round_max = 12;
        ASSERT_EQ(read(c.reply), 0);
        EXPECT_EQ((std::vector<int>{M::niveau, M::round, M::round_max}), c.expected);
        ASSERT_EQ(M::niv_affiche.has_value(), c.record);
        if (c.record) {
            EXPECT_EQ((std::vector<int>{M::niv_affiche->niveau, M::niv_affiche->round, M::niv_affiche->round_max}),
                      c.recordValues);
        }
    }
}

// A list gives its length, a number or numeric text is the count itself, and true counts as 1.
// null leaves the old value, here 77, unlike an empty list, which sets 0.
TEST_F(ServiceM3Reader, LivesReceivedAsListNumberOrText) {
    struct Case {
        const char* value;
        int expected;
    } cases[] = {{"[1,2,3]", 3}, {"2", 2}, {"\"2\"", 2}, {"[]", 0}, {"null", 77}, {"true", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        M::viesRecues = 77;
        ASSERT_EQ(read(std::string(R"({"social":{"recu_vie":)") + c.value + "}}"), 0);
        EXPECT_EQ(M::viesRecues, c.expected);
    }
}

// The second digit of a cell code is the colour and the third the type. 171 and 191 ask for
// colours 7 and 9, 125 and 119 for types 5 and 9, and 295 is out of range in both.
TEST_F(ServiceM3Reader, PiecesTheBoardCannotShowRefuseTheReply) {
    load();
    const auto before = planRows();
    for (const char* code : {"171", "191", "125", "119", "295"}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(read(std::string(R"({"cas":"creer","partie":{"etat":"en_cours","ligne":2,"colonne":2,"plan":[["121",")") +
                       code + R"("],["131","141"]]}})"),
                  M::LECTURE_REFUSEE);
        // The bad code follows a valid 121, so a board written cell by cell before the check would
        // show a change here.
        EXPECT_EQ(planRows(), before);
    }
    // Every colour up to 6 and type up to 4, empty cells and blocks of any digits are shown.
    ASSERT_EQ(read(R"({"cas":"creer","partie":{"etat":"en_cours","ligne":2,"colonne":3,
                       "plan":[["164","114","100"],["010","699","263"]]}})"),
              0);
    EXPECT_EQ(planRows(), (std::vector<std::string>{"164 114 100", "010 600 263"}));
}

// In the first reply 999 is the fourth code of a three-wide row. It runs into cell [1, 0], where
// 251 then overwrites it, so its colour 9 does not refuse the reply. 222 falls past the last cell
// and 333 belongs to a third row the board does not have; both are dropped.
TEST_F(ServiceM3Reader, LongRowsRunIntoTheNextRowAndTheLastRowDropsItsExtra) {
    ASSERT_EQ(read(R"({"cas":"creer","partie":{"etat":"en_cours","ligne":2,"colonne":3,
                       "plan":[["121","131","141","999"],["251","261","221","222"],["333"]]}})"),
              0);
    EXPECT_EQ(planRows(), (std::vector<std::string>{"121 131 141", "251 261 221"}));
    EXPECT_TRUE(log().contains("larger than the board"));

    // The tenth code of a nine-wide row fills the next row's first cell when
    // that row is one short.
    ASSERT_EQ(read(R"({"cas":"creer","partie":{"etat":"en_cours","ligne":2,"colonne":2,
                       "plan":[["121","131","141"],[5,"151"]]}})"),
              0);
    // 141 has run into cell [1, 0]. The number 5 is not a text and writes nothing there, so 141
    // stays and 151 follows it.
    EXPECT_EQ(planRows(), (std::vector<std::string>{"121 131", "141 151"}));
}

// partie has to be read before info_old, because the moves it brings decide whether the record is
// made. With 20 moves held, a creer reply with coup 0 records the state, and one with coup 3 does
// not.
TEST_F(ServiceM3Reader, PreviousLostStateIsRecordedOnlyWithNoMoveLeft) {
    const std::string old = R"("info_old":{"champi_actif":"oui","niveau":4,"round":2,"vie":{"quant":3,"next":99}})";
    load();
    ASSERT_EQ(read("{" + old + "}"), 0);
    EXPECT_FALSE(M::infos_old) << "20 moves left";

    // A board load's own moves count.
    ASSERT_EQ(read(R"({"cas":"creer","partie":{"etat":"en_cours","coup":0}, )" + old + "}"), 0);
    ASSERT_TRUE(M::infos_old);
    InfosOld expected;
    expected.champi_actif = true;
    expected.vie_quant = 3;
    expected.vie_next = 99;
    expected.niveau = 4;
    expected.round = 2;
    EXPECT_EQ(*M::infos_old, expected);
    // infos_new is created with defaults beside the record, ready to take the values that the
    // replay swaps out.
    EXPECT_EQ(*M::infos_new, InfosOld{});

    M::infos_old.reset();
    ASSERT_EQ(read(R"({"cas":"creer","partie":{"etat":"en_cours","coup":3}, )" + old + "}"), 0);
    EXPECT_FALSE(M::infos_old);

    // Without vie, or not an object, nothing is recorded.
    M::SetMove(0);
    ASSERT_EQ(read(R"({"info_old":{"niveau":4}})"), 0);
    EXPECT_FALSE(M::infos_old);
    ASSERT_EQ(read(R"({"info_old":[1]})"), 0);
    EXPECT_FALSE(M::infos_old);
    ASSERT_EQ(read(R"({"info_old":{"champi_actif":"non","vie":{}}})"), 0);
    EXPECT_EQ(*M::infos_old, InfosOld{});
}

// quant_couleur is held between 2 and 6, the highest colour digit a cell code may have: 9 becomes
// 6, and 0 or -4 becomes 2. It is adjusted and logged, not refused, and is read even though a
// perdu game loads no board.
TEST_F(ServiceM3Reader, ColourCountIsHeldToTheCodeColours) {
    struct Case {
        int sent, kept;
    } cases[] = {{9, 6}, {6, 6}, {0, 2}, {-4, 2}, {3, 3}};
    for (const auto& c : cases) {
        log().clear();
        ASSERT_EQ(read(R"({"partie":{"etat":"perdu","sky":{"quant_couleur":)" + std::to_string(c.sent) + "}}}"), 0);
        EXPECT_EQ(M::nbCouleurSky, c.kept);
        EXPECT_EQ(log().contains("clamped"), c.sent != c.kept);
    }
}

// The value is remembered: a reply without video logs "no video" but keeps the 1, and both lines
// end with the value held.
TEST_F(ServiceM3Reader, VideoIsLoggedWithItsValue) {
    ASSERT_EQ(read(R"({"video":1})"), 0);
    EXPECT_EQ(M::MustShowVideo, 1);
    EXPECT_TRUE(log().contains("__Zanfora__ -> video, 1"));
    ASSERT_EQ(read(R"({})"), 0);
    EXPECT_EQ(M::MustShowVideo, 1);
    EXPECT_TRUE(log().contains("-> no video, 1"));
}

// A group of the wrong kind is skipped, so bonus 3 keeps multiplicateur at 2. This does not extend
// to a bad value inside a proper group, which refuses the reply, nor to cadenas or the plan of a
// board load, which must be lists.
TEST_F(ServiceM3Reader, ObjectsOfAnotherKindCountAsAbsent) {
    load();
    ASSERT_EQ(read(R"({"partie":[1],"bonus":3,"achat_coup":"x","compliment":{},"social":[],"capital":5,
                       "liste_round":"1","niv_affiche":{"niveau":1},"feed":4,"autorisation_achat":true,
                       "objectif":{"gagne":true},"tuto":2})"),
              0);
    EXPECT_EQ(M::bonus_multiplicateur, 2);
    EXPECT_EQ(M::palierCompliments.size(), 3u);
    EXPECT_EQ(M::Move(), 20);
    EXPECT_EQ(M::popupRanking, 1);
}

// Whatever was read before the fault must not show in the model. Some numbers matter: -2 by -3 has
// the positive product 6, 2000000000 by 2000000000 does not fit in 32 bits, and coup 4294967296 is
// 2 to the power 32, which would be cut to 0. A plan sent without a size is measured against the 2
// by 3 board already held, so a single row of three leaves the second row missing.
TEST_F(ServiceM3Reader, UnreadableRepliesLeaveTheModelAsItWas) {
    const std::string en = R"("cas":"creer","partie":{"etat":"en_cours",)";
    // The two cases with a faulty info_old also send coup 0, since with moves left info_old would
    // not be read and the reply would pass.
    struct Case {
        const char* name;
        std::string reply;
    } cases[] = {
        {"missing plan row", "{" + en + R"("ligne":3,"colonne":2,"plan":[["121","131"],["141","151"]]}})"},
        {"short plan row", "{" + en + R"("ligne":2,"colonne":2,"plan":[["121","131"],["141"]]}})"},
        {"non-text cell", "{" + en + R"("ligne":2,"colonne":2,"plan":[["121","131"],["141",151]]}})"},
        {"row not a list", "{" + en + R"("ligne":2,"colonne":2,"plan":[["121","131"],"141 151"]}})"},
        {"bad cell code", "{" + en + R"("ligne":2,"colonne":2,"plan":[["121","1x1"],["141","151"]]}})"},
        {"short cell code", "{" + en + R"("ligne":2,"colonne":2,"plan":[["121","12"],["141","151"]]}})"},
        {"plan of the old size", "{" + en + R"("plan":[["121","131","141"]]}})"},
        {"size without plan", "{" + en + R"("ligne":2,"colonne":3,"coup":4}})"},
        {"size with a plan not a list", "{" + en + R"("ligne":2,"colonne":2,"plan":"121"}})"},
        {"board too tall", "{" + en + R"("ligne":21,"colonne":2,"plan":[]}})"},
        {"board too narrow", "{" + en + R"("ligne":2,"colonne":1,"plan":[["121"],["131"]]}})"},
        {"board of no size", "{" + en + R"("ligne":0,"colonne":0,"plan":[]}})"},
        {"negative size", "{" + en + R"("ligne":-2,"colonne":-3,"plan":[]}})"},
        {"huge size", "{" + en + R"("ligne":2000000000,"colonne":2000000000,"plan":[]}})"},
        {"bad moves", "{" + en + R"("coup":"beaucoup"}})"},
        {"moves not a number", "{" + en + R"("coup":[3]}})"},
        {"moves beyond 32 bits", "{" + en + R"("coup":4294967296}})"},
        {"bad size number", "{" + en + R"("ligne":"deux","colonne":2,"plan":[]}})"},
        {"bad bought moves", R"({"cas":"achat_coups","partie":{"etat":"en_cours","coup":"x"}})"},
        {"cas not a text", R"({"cas":5})"},
        {"etat not a text", R"({"partie":{"etat":1}})"},
        {"life flag not a boolean", R"({"partie":{"autorise_vie":1}})"},
        {"gagne not a boolean", R"({"objectif":{"gagne":"true"}})"},
        {"purchase flag not a boolean", R"({"autorisation_achat":null})"},
        {"cadenas not a list", R"({"cadenas":"abc"})"},
        {"cadenas holding a number", R"({"cadenas":["a",1]})"},
        {"friend id not a text", R"({"social":{"recu_invit":["fb1",2]}})"},
        {"bad lives count", R"({"social":{"recu_vie":{}}})"},
        {"bad round list", R"({"liste_round":[1,"x"]})"},
        {"bad compliment", R"({"compliment":[[1]]})"},
        {"bad bonus", R"({"bonus":{"next_fin":"demain"}})"},
        {"bad offer", R"({"achat_coup":{"prix":{}}})"},
        {"bad displayed level", R"({"niv_affiche":{"niveau":"un"}})"},
        {"bad game level", R"({"partie":{"etat":"en_cours","info_niv":{"round":"x"}}})"},
        {"bad sky", R"({"partie":{"etat":"en_cours","sky":{"pourcif_champi":"x"}}})"},
        {"bad video", R"({"video":[1]})"},
        {"bad init", R"({"init":"oui"})"},
        {"bad tuto", R"({"tuto":"x"})"},
        {"bad feed", R"({"feed":{}})"},
        {"bad cup popup", R"({"capital":{"cup":{"popup":"x"}}})"},
        {"bad lost state", R"({"cas":"achat_coups","partie":{"etat":"en_cours","coup":0},
                              "info_old":{"champi_actif":1,"vie":{}}})"},
        {"bad lost lives", R"({"cas":"achat_coups","partie":{"etat":"en_cours","coup":0},
                              "info_old":{"vie":{"quant":"x"}}})"},
        {"not an object", "[1,2]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        M::ResetToDefaults();
        // Each case starts from the defaults and a generator rebuilt with 5, whatever the case
        // before it left behind.
        M::_random.emplace(5);
        load();
        const std::string before = dumpModel();
        log().clear();
        EXPECT_EQ(read(c.reply), M::LECTURE_REFUSEE);
        EXPECT_EQ(dumpModel(), before);
        EXPECT_TRUE(log().contains("refused"));
    }
}

// Values are checked only where they are used: the text "beaucoup" for coup refuses a creer reply,
// while "y" passes in a refresh.
TEST_F(ServiceM3Reader, ValuesNotReadInThisCaseDoNotRefuseTheReply) {
    load();
    // A refresh never reads the board values, so their form does not matter.
    EXPECT_EQ(read(R"({"cas":"affiche","partie":{"etat":"en_cours","ligne":"x","coup":"y","plan":[["zz"]]}})"), 0);
    // info_old is read only with no move left.
    EXPECT_EQ(read(R"({"info_old":{"champi_actif":1,"vie":{"quant":"x"}}})"), 0);
    EXPECT_EQ(M::Move(), 20);
}

// The record is built from the model's current values: 20 moves, the score set just before in its
// text form, and the plan with its block already turned into 600. The -1 passed in goes out
// unchanged as final_move.
TEST_F(ServiceM3Reader, ReplyToSaveRecordRoundTrip) {
    load();
    M::SetScore(340);
    const std::string s = M::ToServiceSave(EtatPartie::EnCours, -1);
    // The whole text is compared, so the order of the keys counts as well as their values.
    EXPECT_EQ(s, "{\"etat\":\"en_cours\",\"move\":20,\"final_move\":-1,\"score\":\"" + M::ScoreString() +
                     "\",\"plan\":[[\"121\",\"131\",\"141\"],[\"251\",\"600\",\"521\"]],\"cdsi\":" +
                     Json(*M::cdsi).dump(-1, ' ', true) + ",\"cdsi_o\":\"ca\",\"gid\":\"123456789\"}");
    auto back = platform::parseJson(s);
    ASSERT_TRUE(back);
    // The id is made of digits but has to stay a text when the record is read back.
    EXPECT_TRUE((*back)["gid"].is_string());
}
