// The shop catalogue: pack records, both forms of a pack's id, the welcome
// pack by its exact id, and replies that change only what they carry.
#include <gtest/gtest.h>

#include <string>

#include "foundation/ConversionError.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/ParamServeur.h"
#include "shop/ModelPaiements.h"

namespace {

using platform::Json;

// The catalogue is static, so it is emptied on both sides of each test. The built-in server
// settings are restored as well, because a test here changes the address of the pictures.
class ModelPaiementsTest : public ::testing::Test {
protected:
    void SetUp() override { ModelPaiements::Reset(); }
    void TearDown() override {
        ModelPaiements::Reset();
        ParamServeur::RestaurerValeursIntegrees();
    }
    // The default record is worth 100 + 10 = 110 gems. In promotion it adds 30 - 10 = 20 more, the
    // gap between the two bonuses.
    static Json pack(const std::string& id, int promo = 0) {
        return {{"payment_id", id}, {"gem_payant", 100}, {"gem_offert_normal", 10}, {"gem_offert_promo", 30},
                {"is_promo", promo}};
    }
};

// The total counts the normal bonus even in promotion, and the extra is the gap between the two
// bonuses. The third record gives 40 + 9 = 49 and 4 - 9 = -5, so the extra may be negative. Its id
// loses "promo" at both places where it stands.
TEST_F(ModelPaiementsTest, PackRecordsDeriveTheirAmountsAndStrippedId) {
    struct Cas {
        Json objet;
        int gem, enPlus;
        std::string stripped;
        bool promo;
    } cas[] = {
        {pack("gems10promo", 1), 110, 20, "gems10", true},
        {pack("gems10", 2), 110, 0, "gems10", false},  // only 1 is a promotion
        {{{"payment_id", "promogems5promo"}, {"gem_payant", "40"}, {"gem_offert_normal", 9}, {"gem_offert_promo", 4},
          {"is_promo", "1"}},
         49, -5, "gems5", true},  // numbers as text; a smaller promotional bonus
        {Json::object(), 0, 0, "", false},
    };
    for (const auto& c : cas) {
        auto p = ModelPaiement::FromObject(c.objet);
        EXPECT_EQ(p->Gem(), c.gem) << c.objet.dump();
        EXPECT_EQ(p->GemEnPlus(), c.enPlus) << c.objet.dump();
        EXPECT_EQ(p->id_paiement_stripped(), c.stripped) << c.objet.dump();
        EXPECT_EQ(p->is_promo, c.promo) << c.objet.dump();
    }
    // An amount written as text is read as a number, as "40" is above, but text that is no number
    // throws instead of counting as 0.
    EXPECT_THROW(ModelPaiement::FromObject({{"gem_payant", "many"}}), Utilities::ConversionError);
}

TEST_F(ModelPaiementsTest, ThePictureAddressTakesTheEscapedName) {
    ParamServeur::URL_IMAGES_PAIEMENTS = "https://img.example/packs/{id}.png";
    EXPECT_EQ(ModelPaiement::FromObject({{"image", "pack_1"}})->image, "https://img.example/packs/pack_1.png");
    // The slash, the question mark and the equals sign become %2F, %3F and %3D while the dots
    // stay, so the name remains one part of the path and cannot add a query.
    EXPECT_EQ(ModelPaiement::FromObject({{"image", "../x?y=1"}})->image, "https://img.example/packs/..%2Fx%3Fy%3D1.png");
}

TEST_F(ModelPaiementsTest, WithIdFindsEitherFormOfAPackAndTheWelcomePackOnlyExactly) {
    ModelPaiements::FromServeur({{"paiements", {pack("gems10promo", 1), pack("gems25")}},
                                 {"welcome_pack", pack("welcome")}});
    // The records themselves are kept, so the comparisons below ask for the same object and not
    // merely for equal contents.
    auto promo = ModelPaiements::paiements[0];
    auto normal = ModelPaiements::paiements[1];
    struct Cas {
        std::string id;
        std::shared_ptr<ModelPaiement> attendu;
    } cas[] = {
        {"gems10", promo},       {"gems10promo", promo}, {"gems25", normal}, {"gems25promo", normal},
        {"welcome", ModelPaiements::welcome_pack},       {"welcomepromo", nullptr},
        {"gems", nullptr},       {"", nullptr},
    };
    for (const auto& c : cas) EXPECT_EQ(ModelPaiements::WithID(c.id), c.attendu) << c.id;

    // Completing from the store takes the exact id only, the welcome pack first.
    platform::StoreProductMetadata m{"0,99 €", "Gems", "A bag", "EUR", 0.99};
    // A lookup accepts either form of an id, but a completion does not. "gems10" finds the
    // promotional pack through WithID and still leaves its price unset here.
    ModelPaiements::UpdatePaiement("gems10", m);
    EXPECT_EQ(promo->prix, "") << "the stripped form completes no record";
    ModelPaiements::UpdatePaiement("gems10promo", m);
    EXPECT_EQ(promo->prix, "0,99 €");
    EXPECT_EQ(promo->currency, "EUR");
    EXPECT_DOUBLE_EQ(promo->prix_currency, 0.99);

    // Both places now hold the same id. The welcome pack wins the lookup and receives the price,
    // and the ordinary pack stays without one.
    ModelPaiements::FromServeur({{"paiements", {pack("shared")}}, {"welcome_pack", pack("shared")}});
    EXPECT_EQ(ModelPaiements::WithID("shared"), ModelPaiements::welcome_pack);
    ModelPaiements::UpdatePaiement("shared", m);
    EXPECT_EQ(ModelPaiements::welcome_pack->prix, "0,99 €");
    EXPECT_EQ(ModelPaiements::paiements[0]->prix, "");
}

TEST_F(ModelPaiementsTest, AReplyChangesOnlyWhatItCarries) {
    // Read once, so that the ends set an hour ahead or 10 seconds back lie clearly on one side of
    // the present.
    const int maintenant = ModelPrincipal::GetTimeStamp();
    Json six = Json::array();
    for (int i = 0; i < 6; ++i) six.push_back(pack("gems" + std::to_string(i)));
    ModelPaiements::FromServeur({{"paiements", six},
                                 {"fidelite", {{{"points", 50}, {"gem", 10}}, {{"points", 120}, {"gem", 30}}}},
                                 {"isPromo", 1},
                                 {"fin", maintenant + 3600},
                                 {"pts_fidelite", 7}});
    EXPECT_EQ(ModelPaiements::paiements.size(), 6u);
    ASSERT_EQ(ModelPaiements::offres_fidelite.size(), 2u);
    EXPECT_EQ(ModelPaiements::offres_fidelite[1].points, 120);
    EXPECT_EQ(ModelPaiements::offres_fidelite[1].gems, 30);
    EXPECT_TRUE(ModelPaiements::isPromo);
    EXPECT_EQ(ModelJoueur::PtsFidelite, 7);
    EXPECT_TRUE(ModelPaiements::EstValide());

    // Two packs, no "fidelite", offers of the wrong kind: the loyalty offers stay.
    ModelPaiements::FromServeur({{"paiements", {pack("a"), pack("b")}}, {"welcome_pack", "none"}, {"isPromo", 2}});
    EXPECT_EQ(ModelPaiements::paiements.size(), 2u);
    EXPECT_EQ(ModelPaiements::offres_fidelite.size(), 2u);
    EXPECT_FALSE(ModelPaiements::welcome_pack);
    EXPECT_FALSE(ModelPaiements::isPromo) << "only 1 is true";
    // The object without known fields still makes a pack and the number 5 is passed over, which
    // leaves one pack. The count is checked after the next reply.
    ModelPaiements::FromServeur({{"fidelite", "none"}, {"paiements", Json::array({Json{{"x", 1}}, 5})}});
    EXPECT_EQ(ModelPaiements::offres_fidelite.size(), 2u);

    // A balance that cannot be read refuses the whole reply; the offers' end
    // only shows, and an unreadable one is passed over.
    EXPECT_THROW(ModelPaiements::FromServeur({{"paiements", Json::array()}, {"pts_fidelite", "many"}}),
                 Utilities::ConversionError);
    // The refused reply carried an empty list of packs, yet the one pack is still there. The
    // balance must therefore be read before anything else is changed.
    EXPECT_EQ(ModelPaiements::paiements.size(), 1u);
    const auto fin = ModelPaiements::fin;
    ModelPaiements::FromServeur({{"fin", "soon"}});
    EXPECT_EQ(ModelPaiements::fin, fin);

    // Usable before "fin" with at least one pack.
    ModelPaiements::FromServeur({{"fin", maintenant - 10}});
    EXPECT_FALSE(ModelPaiements::EstValide());
    ModelPaiements::FromServeur({{"fin", maintenant + 3600}, {"paiements", Json::array()}});
    EXPECT_FALSE(ModelPaiements::EstValide());
    // The first reply put a balance of 7 into the player's model, which TearDown does not reset.
    ModelJoueur::Init();
}

}  // namespace
