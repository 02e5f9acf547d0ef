/*
 * Checks the commercial offer and the pop-up list taken from the login reply, and the rule that
 * decides whether the offer may be shown. FromLogin stores the offer in the statics of
 * ModelPopups, a separate promotions reply can turn free offers or welcome packs on and off, and
 * HasPopupCommercial combines the two with the current time. Since this state is static, the order
 * of login, promotions reply and clock change matters in each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "home/HomeModelsFixture.h"
#include "home/ModelPopups.h"
#include "home/FromUpdateOffresPromo.h"

using platform::Json;

namespace {
class ModelPopupsTest : public hometest::HomeModelsFixture {
protected:
    // Puts the given JSON in as the one entry of popup_commercial.
    static void Login(const std::string& offre) {
        ModelPopups::FromLogin(Json::parse(R"({"popup_commercial":[)" + offre + "]}"));
    }
    // Sends the two server switches as a promotions reply of its own; 1 turns a kind of offer on
    // and 0 turns it off.
    static void Promotions(int free, int welcome) {
        FromUpdateOffresPromo::PaseDatas(Json::parse(R"({"offres_paiements":{"xml_id":4,"free_offer":)" +
                                                     std::to_string(free) + R"(,"welcome_offer":)" +
                                                     std::to_string(welcome) + "}}"));
    }
};
}  // namespace

TEST_F(ModelPopupsTest, OfferReadsEveryFieldAndRaisesItsFlags) {
    Login(R"({"type":"welcome_offer","base":"100","promo":50,"id_pay":"pack_1","reste":2,"prix":"4,99 €",
              "from":10,"to":20,"url":"https://img.example/welcome"})");
    ASSERT_TRUE(ModelPopups::PopupCommercial);
    const auto& p = *ModelPopups::PopupCommercial;
    EXPECT_EQ(p.type, "welcome_offer");
    EXPECT_EQ(p.gain_base, 100) << "numbers read leniently";
    EXPECT_EQ(p.gain_promo, 50);
    EXPECT_EQ(p.id_pay, "pack_1");
    EXPECT_EQ(p.reste, 2);
    EXPECT_EQ(p.prix, "4,99 €");
    EXPECT_EQ(p.from, 10);
    EXPECT_EQ(p.to, 20);
    EXPECT_EQ(p.url, "https://img.example/welcome");
    EXPECT_TRUE(ModelPopups::hasWelcomeOffer);
    EXPECT_EQ(ModelPopups::welcome_reste, 2);

    // Only the first entry counts; a list whose first entry is not an object gives none.
    ModelPopups::FromLogin(Json::parse(R"({"popup_commercial":[3,{"type":"free_offer"}],"popup":"x"})"));
    EXPECT_FALSE(ModelPopups::PopupCommercial);
    EXPECT_FALSE(ModelPopups::ListePopups);
    EXPECT_EQ(ModelPopups::welcome_reste, 0) << "each login starts without welcome packs left";
    EXPECT_TRUE(ModelPopups::hasWelcomeOffer) << "the server's switch is kept";
}

TEST_F(ModelPopupsTest, AMistypedValueIsPassedOverAndTheLoginTakesTheRest) {
    // Fills the pop-up list first. The second reply carries an empty list, so finding it empty
    // shows that the reply was read and the old list did not stay.
    ModelPopups::FromLogin(Json::parse(R"({"popup":[{"type":"message"}]})"));
    EXPECT_NO_THROW(ModelPopups::FromLogin(Json::parse(
        R"({"popup":[],"popup_commercial":[{"type":"welcome_offer","prix":[1],"base":"lots","reste":"3","url":null}]})")));
    EXPECT_TRUE(ModelPopups::ListePopups && ModelPopups::ListePopups->empty()) << "the rest of the reply is taken";
    ASSERT_TRUE(ModelPopups::PopupCommercial);
    const auto& p = *ModelPopups::PopupCommercial;
    EXPECT_EQ(p.prix, "");
    // The word "lots" cannot be read as a number and leaves 0, while the text "3" just below is
    // read as 3.
    EXPECT_EQ(p.gain_base, 0);
    EXPECT_EQ(p.reste, 3);
    EXPECT_EQ(ModelPopups::welcome_reste, 3);
}

TEST_F(ModelPopupsTest, HasPopupCommercialTable) {
    struct Cas {
        const char* nom;
        std::string offre;
        int promotions;  // -1: no promotions reply; else free*2 + welcome
        std::int32_t decalage;  // seconds after the login
        bool attendu;
    };
    const std::string t = std::to_string(Now());
    // The promotion runs from now to 100 s later with both ends excluded: 0 and 100 give false, 1
    // and 99 give true.
    const std::string promo = R"({"type":"promo_offer","from":)" + t + R"(,"to":)" + std::to_string(Now() + 100) + "}";
    const Cas cas[] = {
        {"promotion at its start", promo, -1, 0, false},
        {"promotion one second later", promo, -1, 1, true},
        {"promotion one second before its end", promo, -1, 99, true},
        {"promotion at its end", promo, -1, 100, false},
        {"welcome pack with one left", R"({"type":"welcome_offer","reste":1})", -1, 0, true},
        {"welcome pack with none left", R"({"type":"welcome_offer","reste":0})", -1, 0, false},
        {"welcome packs turned off", R"({"type":"welcome_offer","reste":1})", 2, 0, false},
        {"free offer", R"({"type":"free_offer"})", -1, 0, true},
        {"free offer while free offers are on", R"({"type":"free_offer"})", 2, 0, true},
        {"free offers turned off", R"({"type":"free_offer"})", 1, 0, false},
        {"unknown type", R"({"type":"other"})", -1, 0, false},
        {"no type", R"({"from":1})", -1, 0, false},
    };
    for (const auto& c : cas) {
        // The framework runs SetUp once per test, so it is called again here to give each row a
        // fresh state. The promotion's dates were worked out before the loop, hence the clock must
        // be back at its first value too.
        SetUp();
        Login(c.offre);
        // Splits the code into its two switches: 2 gives free 1 and welcome 0, 1 gives free 0 and
        // welcome 1. With -1 no reply is sent and the switches keep their starting state.
        if (c.promotions >= 0) Promotions(c.promotions / 2, c.promotions % 2);
        Avancer(c.decalage);
        EXPECT_EQ(ModelPopups::HasPopupCommercial(), c.attendu) << c.nom;
    }
}
