/*
 * Checks how one level-service reply is spread over the lives, mushroom, objective, ranking,
 * player and save-timing models. Full replies arrive under service_m3 and light save replies under
 * service_m3_light, and both kinds write FromMatch3::ResultServiceLight. The tests cover value
 * bounds, optional keys and precedence between duplicate settings. They also check that a reply
 * with one unreadable value changes none of the models watched.
 */
#include <gtest/gtest.h>

#include "net/ModelJoueur.h"
#include "ReplyFixture.h"
#include "social/ModelRanking.h"

using nettest::ReplyFixture;

namespace {
class Match3ParsersTest : public ReplyFixture {};
}  // namespace

TEST_F(Match3ParsersTest, FullReplyFillsLevelSideModels) {
    // The fixture starts this at 1, so it is set to 0 to prove that the full reply writes it.
    FromMatch3::ResultServiceLight = 0;
    const char* reply = R"({"service_m3":{"xml_id":7,"temps_max":45,"temps_min":0,
        "param":{"champi":{"destruction":600,"attente":40},"vie":{"attente":1800,"cout":"12"},
                 "bonus":{"destruction":90},
                 "cagotte_concours":{"fin_concours":5000,"fin":4000,"cagnotte":250}},
        "champi":{"quantite":3,"param":{"destruction":300}},
        "capital":{"gem":55,"cup":{"total":8,"gagne":2},"vie":{"quant":4,"max":5}},
        "social":{"recu_invit":["12","34",""],"recu_vie":[1,2,3]},
        "acces_caverne":1}})";
    EXPECT_EQ(Dispatch(ActionsServeur::MATCH3, reply), 0);
    EXPECT_EQ(FromMatch3::ResultServiceLight, 1);
    // Both times are bounded when applied: a temps_max of 45 comes down to 30 and a temps_min of 0
    // goes up to 1.
    EXPECT_EQ(ActionsServeurM3::FORCE_SAVE_TIME(), 30);
    EXPECT_EQ(ActionsServeurM3::GROUP_SAVE_TIME(), 1);
    EXPECT_EQ(ModelChampisM3::quantite, 3);
    EXPECT_EQ(ModelChampisM3::destruction, 600) << "param.champi wins over the mushroom reader";
    // The attente sent under param.champi lands in the objective model, not the mushroom one.
    EXPECT_EQ(ModelObjectifM3::attente, 40);
    EXPECT_EQ(ModelViesM3::attente, 1800);
    EXPECT_EQ(ModelViesM3::cout, 12);
    EXPECT_EQ(ModelViesM3::max, 5);
    EXPECT_EQ(ModelPartieMatch3::bonus_temps_max, 90);
    // The getter returns 10 less than the stored end, so 5000 reads as 4990 and a stored 0 reads
    // as -10.
    EXPECT_EQ(ModelRanking::fin_concours(), 5000 - 10) << "fin_concours wins over fin";
    EXPECT_EQ(ModelRanking::cagnotte, 250);
    EXPECT_EQ(ModelJoueur::NbGems, 55);
    EXPECT_EQ(ModelRanking::coupes, 8);
    EXPECT_EQ(ModelRanking::coupes_gagne, 2);
    // The empty id is kept, so the list has three entries.
    EXPECT_EQ(ModelPartieMatch3::viesDemande, (std::vector<std::string>{"12", "34", ""}));
    // An array of received lives counts by its length; the table in the next test shows that a
    // plain number is taken as the count.
    EXPECT_EQ(ModelPartieMatch3::viesRecues, 3);
    EXPECT_EQ(ModelJoueur::AccesCaverne, 1);
}

TEST_F(Match3ParsersTest, OptionalKeysOfTheFullReply) {
    struct Cas {
        const char* service;
        int force, groupe, vies, fin;
    };
    // The first row shows that temps_max alone is ignored: 12 leaves the defaults of 28 and 20.
    // With temps_min present it is read, and "-3" is converted and raised to 1. The last two rows
    // differ only in the spelling of the contest key; the one with "cagotte" is the one read,
    // giving 4000 - 10 = 3990.
    const Cas cas[] = {
        {R"({"xml_id":1,"temps_max":12})", 28, 20, 0, -10},
        {R"({"xml_id":1,"temps_min":5,"temps_max":"-3"})", 1, 5, 0, -10},
        {R"({"xml_id":1,"social":{"recu_vie":2}})", 28, 20, 2, -10},
        {R"({"xml_id":1,"social":{"recu_vie":null}})", 28, 20, 0, -10},
        {R"({"xml_id":1,"param":{"cagotte_concours":{"fin":4000}}})", 28, 20, 0, 3990},
        {R"({"xml_id":1,"param":{"cagnotte_concours":{"fin":4000}}})", 28, 20, 0, -10},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.service);
        // The models are static, so without these resets a row would see the values left by the
        // one before it.
        ActionsServeurM3::ResetToDefaults();
        ModelPartieMatch3::viesRecues = 0;
        ModelRanking::Setfin_concours(0);
        EXPECT_EQ(Dispatch(ActionsServeur::RECEPTION_VIE, std::string(R"({"service_m3":)") + c.service + "}"), 0);
        EXPECT_EQ(ActionsServeurM3::FORCE_SAVE_TIME(), c.force);
        EXPECT_EQ(ActionsServeurM3::GROUP_SAVE_TIME(), c.groupe);
        EXPECT_EQ(ModelPartieMatch3::viesRecues, c.vies);
        EXPECT_EQ(ModelRanking::fin_concours(), c.fin);
    }
}

// A value the level readers or this parser cannot convert: the reply is
// unusable data and no model takes any of it.
TEST_F(Match3ParsersTest, UnreadableValueLeavesEveryModel) {
    // Each reply below carries a readable gem of 60, so a count still at 9 proves that nothing was
    // applied before the bad value was met.
    ModelJoueur::NbGems = 9;
    FromMatch3::ResultServiceLight = 0;
    // The bad values sit in different places: a word for acces_caverne, a word inside objectif,
    // and an array for temps_max. The last reply includes temps_min because temps_max is not read
    // without it.
    const char* cas[] = {
        R"({"service_m3":{"xml_id":4,"capital":{"gem":60,"vie":{"max":9}},"acces_caverne":"oui"}})",
        R"({"service_m3":{"xml_id":4,"capital":{"gem":60},"objectif":{"gagne":"peut-etre"}}})",
        R"({"service_m3":{"xml_id":4,"capital":{"gem":60},"temps_max":[1],"temps_min":2}})",
    };
    for (const char* r : cas) {
        SCOPED_TRACE(r);
        EXPECT_EQ(Dispatch(ActionsServeur::MATCH3, r), 3);
        EXPECT_EQ(ModelJoueur::NbGems, 9);
        EXPECT_EQ(ModelJoueur::AccesCaverne, 0);
        EXPECT_EQ(ActionsServeurM3::FORCE_SAVE_TIME(), 28);
        EXPECT_EQ(ModelViesM3::max, 0);
        EXPECT_EQ(FromMatch3::ResultServiceLight, 0);
    }
}

TEST_F(Match3ParsersTest, LightSaveReply) {
    // Planted so that an ignored champi_mort can be told from an applied one.
    ModelChampisM3::next_mort = 5;
    // A status of 0 is a valid reply, hence code 0, but its champi_mort of 99 is not taken. The
    // same 99 is applied below once the status is 1.
    EXPECT_EQ(Dispatch(ActionsServeur::SERVICE_M3_SAVE_EN_COURS, R"({"service_m3_light":{"xml_id":3,"status":0,"champi_mort":99}})"), 0);
    EXPECT_EQ(FromMatch3::ResultServiceLight, 0);
    EXPECT_EQ(ModelChampisM3::next_mort, 5);
    EXPECT_EQ(Dispatch(ActionsServeur::SERVICE_M3_SAVE_EN_COURS, R"({"service_m3_light":{"xml_id":3}})"), 0);
    EXPECT_EQ(FromMatch3::ResultServiceLight, 0);
    EXPECT_EQ(Dispatch(ActionsServeur::SERVICE_M3_SAVE_EN_COURS, R"({"service_m3_light":{"xml_id":3,"status":1,"champi_mort":99}})"), 0);
    EXPECT_EQ(ModelChampisM3::next_mort, 99);
    // The light reply needs an xml_id above 0; otherwise it returns 1, whatever its status.
    EXPECT_EQ(Dispatch(ActionsServeur::SERVICE_M3_SAVE_EN_COURS, R"({"service_m3_light":{"xml_id":0,"status":1}})"), 1);
    // A full reply sets the status back to accepted.
    EXPECT_EQ(Dispatch(ActionsServeur::MATCH3, R"({"service_m3":{"xml_id":2}})"), 0);
    EXPECT_EQ(FromMatch3::ResultServiceLight, 1);
}

TEST_F(Match3ParsersTest, VideoReply) {
    ModelJoueur::NbGems = 14;
    ModelPartieMatch3::GemParVideo = 5;
    EXPECT_EQ(Dispatch(ActionsServeur::SERVICE_VIDEOS_M3, R"({"service_video":{"xml_id":0}})"), 0)
        << "an id below 1 is left to the exchange's comparison";
    // A missing gem reward resets the planted 5 to 0, while the player's own total of 14 is left
    // alone.
    EXPECT_EQ(ModelPartieMatch3::GemParVideo, 0);
    EXPECT_EQ(ModelJoueur::NbGems, 14);
}
