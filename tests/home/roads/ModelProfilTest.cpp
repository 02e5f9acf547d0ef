/*
 * Feeds profile data to the static model by its three ways in: the login JSON, a PROFIL server
 * reply sent through Dispatch, and the profile page's own message. The routes differ in what a
 * missing field does, so the tests first set the fields whose survival they check, then read them
 * back. ModelProfil and ModelJoueur hold static state, so inside a test each step starts from what
 * the previous one left and the order of the steps matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "home/ModelProfil.h"
#include "net/ModelJoueur.h"
#include "net/roads/ReplyFixture.h"
#include "platform/StandInDeviceServices.h"

using platform::Json;

namespace {
class ModelProfilTest : public nettest::ReplyFixture {
protected:
    // Splices corps in after xml_id, inside the "profil" object. It must be bare JSON members
    // without outer braces, and not empty, because the comma before it is already written. The
    // result is Dispatch's code, which the tests expect to be 0 even when a field cannot be read.
    static std::int32_t Profil(const std::string& corps) {
        return Dispatch(ActionsServeur::PROFIL, R"({"profil":{"xml_id":5,)" + corps + "}}");
    }
};
}  // namespace

TEST_F(ModelProfilTest, LoginProfileWithItsDefaults) {
    // Set beforehand so that the last check can tell a kept e-mail from an emptied one.
    ModelProfil::Email = "kept@example.org";
    // The country comes as the text "33" and is still read as the number 33.
    ModelProfil::FromLogin(Json::parse(R"({"info_joueur":{"profil":{"nom":"Doe","ad1":"1 rue","pays":"33",
        "sexe":1,"eligible":1,"info_valide":1}}})"));
    EXPECT_EQ(ModelProfil::Nom, "Doe");
    EXPECT_EQ(ModelProfil::Prenom, "") << "a missing text reads as empty";
    EXPECT_EQ(ModelProfil::Adresse1, "1 rue");
    EXPECT_EQ(ModelProfil::Pays, 33);
    EXPECT_EQ(ModelProfil::Genre, 1);
    EXPECT_EQ(ModelProfil::typeEligible, 1);
    EXPECT_TRUE(ModelProfil::profilValide);
    EXPECT_EQ(ModelProfil::Naissance_J, 1);
    EXPECT_EQ(ModelProfil::Naissance_M, 1);
    EXPECT_EQ(ModelProfil::Naissance_A, 1970) << "no birth date gives 1/1/1970";
    EXPECT_EQ(ModelProfil::Email, "kept@example.org") << "the login does not carry the e-mail";

    ModelProfil::FromLogin(Json::parse(R"({"info_joueur":{}})"));
    EXPECT_EQ(ModelProfil::Nom, "Doe") << "no profile object, no change";
}

TEST_F(ModelProfilTest, ChangesKeepWhatTheyLackButThePlayerRecordDoesNot) {
    ModelProfil::Nom = "Avant";
    ModelProfil::majCas = 3;
    // The reply carries the currency twice: "d" with "tc" gives EUR at 1.5, then "taux_de_change"
    // with "devise_new" gives CHF at 0.9. In the second pair the code sits under "taux_de_change"
    // and the rate, as text, under "devise_new".
    ASSERT_EQ(Profil(R"("maj":{"prenom":"Ann","pv":0,"bonus_recu":"20","naissance":{"y":1990},
        "d":"EUR","tc":1.5,"taux_de_change":"CHF","devise_new":"0.9","cav":2,"tirelire_new":7,"type":1})"), 0);
    EXPECT_EQ(ModelProfil::Nom, "Avant") << "a change without the name keeps it";
    EXPECT_EQ(ModelProfil::Prenom, "Ann");
    EXPECT_EQ(ModelProfil::majCas, 3) << "a reply without a code keeps the last one";
    EXPECT_TRUE(ModelProfil::profilValide) << "pv 0 is a valid profile";
    EXPECT_EQ(ModelProfil::BonusRecu, 20);
    EXPECT_FALSE(ModelProfil::mail_sent);
    EXPECT_EQ(ModelProfil::Naissance_J, 1);
    EXPECT_EQ(ModelProfil::Naissance_A, 1990);
    EXPECT_EQ(ModelJoueur::Devise, "CHF") << "the later pair wins";
    EXPECT_FLOAT_EQ(ModelJoueur::TauxChange, 0.9f);
    EXPECT_EQ(ModelJoueur::AccesCaverne, 2);
    EXPECT_EQ(ModelJoueur::Tirelire, 7);
    EXPECT_EQ(ModelProfil::typeEligible, 1);

    // Here pv is 1, which makes the profile invalid: the flag is the reverse of the login's
    // "info_valide", where 1 means valid.
    ASSERT_EQ(Profil(R"("maj":{"pv":1,"cas":4,"mail_sent":true,"devise_new":{"x":1},"taux_de_change":[1]})"), 0)
        << "a mistyped currency pair is passed over";
    EXPECT_FALSE(ModelProfil::profilValide);
    EXPECT_EQ(ModelProfil::majCas, 4);
    EXPECT_TRUE(ModelProfil::mail_sent);
    EXPECT_EQ(ModelJoueur::Devise, "CHF");

    // A "joueur" object is a whole record, not a change, so texts it lacks are emptied. Its
    // missing birth year becomes 1, where the login gives 1970.
    ASSERT_EQ(Profil(R"("joueur":{"imel":"a@b.c","imel_valide":1,"prenom":"Bo","popupProfil":30})"), 0);
    EXPECT_EQ(ModelProfil::Nom, "") << "the player record without the name empties it";
    EXPECT_EQ(ModelProfil::Prenom, "Bo");
    EXPECT_EQ(ModelProfil::Email, "a@b.c");
    EXPECT_TRUE(ModelProfil::emailValide);
    EXPECT_EQ(ModelProfil::bonusProfil, 30);
    EXPECT_EQ(ModelProfil::Naissance_A, 1) << "the record's birth date defaults to 1";
    EXPECT_EQ(ModelProfil::typeEligible, 1) << "no sw_eligible, no change";

    // Read now and compared later, since no step of this test sets the country itself.
    const auto pays = ModelProfil::Pays;
    EXPECT_EQ(Profil(R"("maj":{"nom":"X","pays":"abc"})"), 0) << "an unreadable field never refuses the reply";
    EXPECT_EQ(ModelProfil::Nom, "X");
    EXPECT_EQ(ModelProfil::Pays, pays) << "the unreadable one is passed over";
    EXPECT_EQ(ModelProfil::Prenom, "Bo");
}

TEST_F(ModelProfilTest, CountryListWithStates) {
    // PaysName tells two cases apart: an empty string while no list has come, and nullopt (checked
    // below with 99) once a list is there but lacks the id.
    EXPECT_EQ(ModelProfil::PaysName(), std::string()) << "no list yet";
    ModelProfil::Pays = 2;
    // States nest inside states: 21 holds 22, which holds 23, which holds 24. Names are taken down
    // to 23, the third level under the country, and 24 is dropped. The bare 7 and "x" stand for
    // items that are not objects.
    ASSERT_EQ(Profil(R"("liste_pays":[{"data":1,"label":"France"},7,{"data":2,"label":"USA","object":{"states":[
        {"data":1,"label":"Alabama"},"x",{"data":21,"label":"Texas","object":{"states":[{"data":22,"label":"Deep",
        "object":{"states":[{"data":23,"label":"Deeper","object":{"states":[{"data":24,"label":"Deepest"}]}}]}}]}}]}}])"),
              0);
    ASSERT_EQ(ModelProfil::listPays.size(), 2u);
    EXPECT_FALSE(ModelProfil::listPays[0].Etats);
    ASSERT_TRUE(ModelProfil::listPays[1].Etats);
    EXPECT_EQ(ModelProfil::listPays[1].Etats->size(), 2u) << "items that are not objects are skipped";
    // Countries and states share one map of names, so Alabama, read after France with the same id
    // 1, replaces it.
    EXPECT_EQ(ModelProfil::PaysNames->at(1), "Alabama") << "a state with a country's id overwrites its name";
    EXPECT_EQ(ModelProfil::PaysName(), std::string("USA"));
    EXPECT_EQ(ModelProfil::PaysNames->count(23), 1u);
    EXPECT_EQ(ModelProfil::PaysNames->count(24), 0u) << "nesting is bounded";
    ModelProfil::Pays = 99;
    EXPECT_EQ(ModelProfil::PaysName(), std::nullopt);

    // A new list replaces listPays but only adds to PaysNames: one country is left in the list,
    // while id 2 still has its name.
    ASSERT_EQ(Profil(R"("liste_pays":[{"data":5,"label":"Italia"}])"), 0);
    EXPECT_EQ(ModelProfil::listPays.size(), 1u);
    EXPECT_EQ(ModelProfil::PaysNames->at(2), "USA") << "older ids are kept";
}

TEST_F(ModelProfilTest, PageMessageChangesWhatItCarriesAndReportsToAnalytics) {
    platform::DeviceEventLog::Clear();
    // The message below carries none of these three, so the analytics entries must come from the
    // values already in the model.
    ModelProfil::Nom = "Doe";
    ModelProfil::Genre = 1;
    ModelProfil::DOB = 631152000;  // 1990-01-01
    ModelProfil::FromProfilHTMLValide(Json::parse(R"({"maj":{"adresse_2":"Bat B"}})"));
    EXPECT_EQ(ModelProfil::Adresse2, "Bat B");
    EXPECT_EQ(ModelProfil::Nom, "Doe");
    EXPECT_EQ(platform::DeviceEventLog::Count("analytics.gender male"), 1u);
    EXPECT_EQ(platform::DeviceEventLog::Count("analytics.birth_year 1990"), 1u);

    // The page sends the birth date as seconds in a text, not as an object with a year: 946684800
    // is 2000-01-01. The log is not cleared since the first message, so each count is for a value
    // that has not been reported before.
    ModelProfil::FromProfilHTMLValide(Json::parse(R"({"maj":{"genre":2,"naissance":"946684800","type":1}})"));
    EXPECT_EQ(ModelProfil::typeEligible, 1);
    EXPECT_EQ(platform::DeviceEventLog::Count("analytics.gender female"), 1u);
    EXPECT_EQ(platform::DeviceEventLog::Count("analytics.birth_year 2000"), 1u);

    // Emptied so that the size check sees only what the next message records. That message has a
    // text for "maj" and its name outside it, so nothing is applied or reported.
    platform::DeviceEventLog::Clear();
    ModelProfil::FromProfilHTMLValide(Json::parse(R"({"maj":"x","nom":"Y"})"));
    EXPECT_EQ(ModelProfil::Nom, "Doe") << "no object changes nothing";
    EXPECT_EQ(platform::DeviceEventLog::Entries().size(), 0u);
    const auto pays = ModelProfil::Pays;
    ModelProfil::FromProfilHTMLValide(Json::parse(R"({"maj":{"nom":"Y","pays":"abc"}})"));
    EXPECT_EQ(ModelProfil::Nom, "Y") << "an unreadable field is passed over, the others taken";
    EXPECT_EQ(ModelProfil::Pays, pays);
}
