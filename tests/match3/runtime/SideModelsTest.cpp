/*
 * Checks the smaller static models that read parts of the replies, and the replay of a lost game's
 * earlier state. A missing group changes nothing and an unreadable value refuses the whole reply,
 * which dumpModel() is used to prove. In the replay, Apply_infos_old() puts the earlier state in
 * the live fields and keeps the later one in infos_new; then either Apply_infos_new() brings the
 * later one back or Valide_infos_old() drops both records.
 */
#include <gtest/gtest.h>

#include <string>

#include "ModelM3Fixture.h"
#include "platform/Trackable.h"

using M = ModelPartieMatch3;

class SideModels : public m3test::ModelM3Fixture {};

// tirelire is sent inside objectif but stored in ModelJoueur, so one reply writes to two models
// and a refusal must leave both as they were.
TEST_F(SideModels, ObjectiveFillsItselfAndThePiggyBank) {
    ASSERT_EQ(ModelObjectifM3::FromObject(json(R"({"objectif":{"num":3,"reward":"250","champi":40,"gagne":true,
        "tirelire":1200,"achat_complement":6}})")),
              0);
    EXPECT_EQ(ModelObjectifM3::num, 3);
    EXPECT_EQ(ModelObjectifM3::reward, 250);
    EXPECT_EQ(ModelObjectifM3::champi, 40);
    EXPECT_TRUE(ModelObjectifM3::gagne);
    EXPECT_EQ(ModelJoueur::Tirelire, 1200);
    EXPECT_EQ(ModelObjectifM3::achat_complement, 6);

    // Absent (or not an object): nothing changes, the piggy bank included.
    const std::string before = dumpModel();
    for (const char* r : {"{}", R"({"objectif":[1]})", R"({"objectif":{}})"}) {
        ASSERT_EQ(ModelObjectifM3::FromObject(json(r)), 0);
        EXPECT_EQ(dumpModel(), before) << r;
    }
    // Unreadable: refused whole, even the values before the bad one.
    for (const char* r : {R"({"objectif":{"num":9,"gagne":"oui"}})", R"({"objectif":{"num":9,"tirelire":"x"}})"}) {
        EXPECT_EQ(ModelObjectifM3::FromObject(json(r)), M::LECTURE_REFUSEE);
        EXPECT_EQ(dumpModel(), before) << r;
    }
}

// Of the values tried, only lower-case "oui" gives true; the other texts and null give false. A
// JSON true is not accepted as a flag: it refuses the reply, together with the readable quantite
// 9.
TEST_F(SideModels, HarvestReadsItsFlagAsOuiOnly) {
    struct Case {
        const char* flag;
        bool actif;
    } cases[] = {{"\"oui\"", true}, {"\"non\"", false}, {"\"OUI\"", false}, {"\"\"", false}, {"null", false}};
    for (const auto& c : cases) {
        // Starting from the opposite value makes the test fail if the flag is left unwritten.
        ModelChampisM3::actif = !c.actif;
        ASSERT_EQ(ModelChampisM3::FromObject(json(std::string(R"({"champi":{"champi_actif":)") + c.flag + "}}")), 0);
        EXPECT_EQ(ModelChampisM3::actif, c.actif) << c.flag;
    }
    ASSERT_EQ(ModelChampisM3::FromObject(json(R"({"champi":{"quantite":4,"next_actif":10,"next_mort":20,"cout":3,
        "param":{"destruction":3600}}})")),
              0);
    EXPECT_EQ(ModelChampisM3::quantite, 4);
    EXPECT_EQ(ModelChampisM3::next_actif, 10);
    EXPECT_EQ(ModelChampisM3::next_mort, 20);
    EXPECT_EQ(ModelChampisM3::cout, 3);
    EXPECT_EQ(ModelChampisM3::destruction, 3600);
    ASSERT_EQ(ModelChampisM3::FromObject(json(R"({"champi":{"param":5}})")), 0);
    EXPECT_EQ(ModelChampisM3::destruction, 3600);

    const std::string before = dumpModel();
    EXPECT_EQ(ModelChampisM3::FromObject(json(R"({"champi":{"quantite":9,"champi_actif":true}})")),
              M::LECTURE_REFUSEE);
    EXPECT_EQ(dumpModel(), before);
}

// Adding to an empty harvest sets next_mort to the current time plus destruction and calls the
// view refreshers. Adding to one that already holds mushrooms changes only the quantity.
TEST_F(SideModels, FirstMushroomOfAHarvestStartsItsLifetime) {
    struct Counter : platform::Trackable {
        int n = 0;
        void refresh() { ++n; }
    } view;
    GameController::AddViewRefresher(platform::Callback::bind<&Counter::refresh>(&view));
    GameController::AddViewRefresher(platform::Callback::bind<&Counter::refresh>(&view));  // once only

    ModelChampisM3::destruction = 3600;
    ModelChampisM3::next_mort = 1;
    // The clock may tick during the call, so the expected time is bracketed by a reading before it
    // and one after it.
    const int t0 = ModelPrincipal::GetTimeStamp();
    ModelChampisM3::AddChampisFromMatch3(5);
    const int t1 = ModelPrincipal::GetTimeStamp();
    EXPECT_EQ(ModelChampisM3::quantite, 5);
    EXPECT_GE(ModelChampisM3::next_mort, t0 + 3600);
    EXPECT_LE(ModelChampisM3::next_mort, t1 + 3600);
    EXPECT_EQ(view.n, 1);

    ModelChampisM3::next_mort = 42;
    ModelChampisM3::AddChampisFromMatch3(3);
    EXPECT_EQ(ModelChampisM3::quantite, 8);
    EXPECT_EQ(ModelChampisM3::next_mort, 42);
    EXPECT_EQ(view.n, 1);

    // Adding nothing to an empty harvest still starts it.
    ModelChampisM3::quantite = 0;
    ModelChampisM3::AddChampisFromMatch3(0);
    EXPECT_NE(ModelChampisM3::next_mort, 42);
    EXPECT_EQ(ModelChampisM3::quantite, 0);
    EXPECT_EQ(view.n, 2);
    // view is a local object, so its refresher is taken out before the test ends.
    GameController::RemoveViewRefresher(platform::Callback::bind<&Counter::refresh>(&view));
}

// The shown count is the stored one minus viesRecues, held at 0: 3 and 2 give 1, while 0 and 1
// give 0 instead of -1. The stored count is not changed by this.
TEST_F(SideModels, LivesLeftDiscountTheLivesReceivedButNeverGoNegative) {
    struct Case {
        int dispo, recues, shown;
    } cases[] = {{3, 2, 1}, {0, 1, 0}, {5, 0, 5}, {2, 2, 0}};
    for (const auto& c : cases) {
        ModelViesM3::SetDispo(c.dispo);
        M::viesRecues = c.recues;
        EXPECT_EQ(ModelViesM3::Dispo(), c.shown);
        EXPECT_EQ(ModelViesM3::_dispo, c.dispo);
    }
}

// vie is read only as an object inside capital; a vie at the top level, or a number in its place,
// leaves the model as it was.
TEST_F(SideModels, LivesComeFromCapitalVie) {
    ASSERT_EQ(ModelViesM3::FromObject(json(R"({"capital":{"vie":{"quant":4,"next":"1700000000","max":5}}})")), 0);
    EXPECT_EQ(ModelViesM3::_dispo, 4);
    EXPECT_EQ(ModelViesM3::prochain, 1700000000);
    EXPECT_EQ(ModelViesM3::max, 5);
    const std::string before = dumpModel();
    for (const char* r : {"{}", R"({"capital":{"gem":3}})", R"({"capital":{"vie":2}})", R"({"vie":{"quant":1}})"}) {
        ASSERT_EQ(ModelViesM3::FromObject(json(r)), 0);
        EXPECT_EQ(dumpModel(), before) << r;
    }
    EXPECT_EQ(ModelViesM3::FromObject(json(R"({"capital":{"vie":{"quant":1,"max":[]}}})")), M::LECTURE_REFUSEE);
    EXPECT_EQ(dumpModel(), before);
}

// The live fields hold the later state, level 7, round 3 and no lives, and infos_old the earlier
// one, level 6, round 2 and 4 lives. The two differ in each value swapped, so one left out would
// show.
class LostGameReplay : public m3test::ModelM3Fixture {
protected:
    void SetUp() override {
        // One cell is enough, but Apply_infos_old() returns false when the plan is empty.
        M::plan = {ModelItemM3::MakeFromCode("121")};
        M::niveau = 7;
        M::round = 3;
        M::partie_dispo = true;
        ModelChampisM3::actif = true;
        ModelViesM3::_dispo = 0;
        ModelViesM3::prochain = 500;
        M::viesRecues = 1;
        InfosOld old;
        old.champi_actif = false;
        old.vie_quant = 4;
        old.vie_next = 100;
        old.niveau = 6;
        old.round = 2;
        M::infos_old = old;
        M::infos_new = InfosOld{};
    }
};

// Accepting the loss also ends the game: partie_dispo becomes false, and NouveauNiveau takes the
// restored level 7, not the 6 that was being shown.
TEST_F(LostGameReplay, ShowingThePreviousStateThenAcceptingTheLossRestoresTheLaterOne) {
    ASSERT_TRUE(M::Apply_infos_old());
    EXPECT_FALSE(ModelChampisM3::actif);
    EXPECT_EQ(ModelViesM3::_dispo, 4);
    EXPECT_EQ(ModelViesM3::prochain, 100);
    EXPECT_EQ(M::niveau, 6);
    EXPECT_EQ(M::round, 2);
    // The stored count is swapped, not the shown one.
    EXPECT_EQ(M::infos_new->vie_quant, 0);

    ControllerM3::_mustShowLooseInit = true;
    M::Apply_infos_new();
    EXPECT_TRUE(ModelChampisM3::actif);
    EXPECT_EQ(ModelViesM3::_dispo, 0);
    EXPECT_EQ(ModelViesM3::prochain, 500);
    EXPECT_EQ(M::niveau, 7);
    EXPECT_EQ(M::round, 3);
    EXPECT_FALSE(M::partie_dispo);
    EXPECT_EQ(ControllerM3::NouveauNiveau, 7);
    EXPECT_FALSE(ControllerM3::_mustShowLooseInit);
    EXPECT_FALSE(M::infos_old);
    EXPECT_FALSE(M::infos_new);
}

// Valide_infos_old() leaves the live fields alone, so level 6 and its 4 lives become the current
// state and there is nothing to go back to.
TEST_F(LostGameReplay, BuyingMovesKeepsThePreviousState) {
    ASSERT_TRUE(M::Apply_infos_old());
    M::Valide_infos_old();
    EXPECT_EQ(M::niveau, 6);
    EXPECT_EQ(ModelViesM3::_dispo, 4);
    EXPECT_FALSE(M::infos_old);
    EXPECT_FALSE(M::infos_new);
    EXPECT_TRUE(M::partie_dispo);
    // With the records gone, accepting changes nothing but the flags.
    ControllerM3::_mustShowLooseInit = true;
    M::Apply_infos_new();
    EXPECT_EQ(M::niveau, 6);
    EXPECT_TRUE(M::partie_dispo);
    EXPECT_EQ(ControllerM3::NouveauNiveau, 0);
    EXPECT_FALSE(ControllerM3::_mustShowLooseInit);
}

// The plan and infos_old are removed in turn, as either one missing is enough to stop the replay
// before it touches a live field.
TEST_F(LostGameReplay, NothingToShowWithoutRecordsOrPlan) {
    M::plan.clear();
    EXPECT_FALSE(M::Apply_infos_old());
    M::plan = {ModelItemM3::MakeFromCode("121")};
    M::infos_old.reset();
    EXPECT_FALSE(M::Apply_infos_old());
    EXPECT_EQ(M::niveau, 7);
    EXPECT_TRUE(ModelChampisM3::actif);
    EXPECT_EQ(ModelViesM3::prochain, 500);
}

TEST_F(LostGameReplay, ReplyThenReplayRoundTrip) {
    // The record made in SetUp is removed so that the one replayed comes from the reply, and the
    // moves are set to 0 because info_old is read only then.
    M::infos_old.reset();
    M::SetMove(0);
    ASSERT_EQ(M::FromObject(json(R"({"info_old":{"champi_actif":"non","niveau":5,"round":1,
                                     "vie":{"quant":2,"next":77}}})")),
              0);
    ASSERT_TRUE(M::Apply_infos_old());
    EXPECT_EQ(M::niveau, 5);
    EXPECT_EQ(ModelViesM3::_dispo, 2);
    M::Apply_infos_new();
    EXPECT_EQ(M::niveau, 7);
    EXPECT_EQ(M::round, 3);
    EXPECT_EQ(ModelViesM3::_dispo, 0);
    EXPECT_EQ(ModelViesM3::prochain, 500);
    EXPECT_TRUE(ModelChampisM3::actif);
}
