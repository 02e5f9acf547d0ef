/*
 * Feeds hand-written server replies through Dispatch, then checks the returned code and the static
 * models each reply should or should not change. Dispatch parses the text and hands it with its
 * action to ModelPrincipal::UpdateModels. Because the models are static, replies sent within one
 * test build on each other and their order matters. Several tests first plant a value unlike the
 * expected one, so that a write, a reset to a default and an untouched field can be told apart.
 */
#include <gtest/gtest.h>

#include "cave/ModelCaverne.h"
#include "home/ModelMessages.h"
#include "home/ModelPopups.h"
#include "net/ModelJoueur.h"
#include "ReplyFixture.h"
#include "shop/ModelPaiements.h"
#include "social/ModelFB.h"
#include "social/ModelRanking.h"
#include "social/ModelSocial.h"

using nettest::ReplyFixture;

namespace {
// The empty subclass only gives the suite its own name. GoogleTest builds a new object per test,
// so the ReplyFixture constructor resets the models before each one.
class FeatureParsersTest : public ReplyFixture {};
}  // namespace

TEST_F(FeatureParsersTest, PaymentValidation) {
    ModelPartieMatch3::MustShowVideo = 1;
    ModelJoueur::NbGems = 10;
    // With no status the reply is still accepted with 0, but the payment is recorded as "FAIL" and
    // the video flag keeps its 1.
    EXPECT_EQ(Dispatch(ActionsServeur::VALIDE_PAIEMENT_MOBILE, R"({"valide_paiement_mobile":{"xml_id":3}})"), 0);
    EXPECT_EQ(ModelPaiements::last_payment_status, "FAIL");
    EXPECT_EQ(ModelPartieMatch3::MustShowVideo, 1);

    // Status "OK" clears the video flag. The reply has no datas, so the 10 gems planted above must
    // survive.
    EXPECT_EQ(Dispatch(ActionsServeur::VALIDE_PAIEMENT_MOBILE, R"({"valide_paiement_mobile":{"xml_id":3,"status":"OK"}})"), 0);
    EXPECT_EQ(ModelPartieMatch3::MustShowVideo, 0);
    EXPECT_EQ(ModelJoueur::NbGems, 10);

    // The datas block is applied even with a status of "REFUSED". Its gem is a new total, not an
    // increment: 10 becomes 30, not 40. The amount received travels separately in gem_recu, and
    // benef_EUR arrives as text and is converted to a float.
    EXPECT_EQ(Dispatch(ActionsServeur::VALIDE_PAIEMENT_MOBILE, R"({"valide_paiement_mobile":{"xml_id":3,"status":"REFUSED",
        "datas":{"gem":30,"pts_fidelite":2,"gem_recu":20,"benef_EUR":"4.99"}}})"),
              0);
    EXPECT_EQ(ModelPaiements::last_payment_status, "REFUSED");
    EXPECT_EQ(ModelJoueur::NbGems, 30);
    EXPECT_EQ(ModelJoueur::PtsFidelite, 2);
    EXPECT_EQ(ModelPaiements::last_payment_gem, 20);
    EXPECT_FLOAT_EQ(ModelPaiements::last_payment_benefEUR, 4.99f);
}

TEST_F(FeatureParsersTest, WalletDefaultsAndOffers) {
    ModelJoueur::Tirelire = 50;
    ModelPopups::hasFreeOffer = true;
    EXPECT_EQ(Dispatch(ActionsServeur::UPDATE_PAYMENTS, R"({"u":{"x":2,"j":{"fid":3,"gems":4}}})"), 0);
    EXPECT_EQ(ModelJoueur::Tirelire, 0) << "a missing t sets the piggy bank to 0";
    // An x of 0 refuses the reply with code 1, so its t of 9 must not reach the piggy bank.
    EXPECT_EQ(Dispatch(ActionsServeur::UPDATE_PAYMENTS, R"({"u":{"x":0,"j":{"t":9}}})"), 1);
    EXPECT_EQ(ModelJoueur::Tirelire, 0);
    // Only welcome_offer is sent, yet the free offer planted as true goes to false: for this flag
    // a missing key means no offer.
    EXPECT_EQ(Dispatch(ActionsServeur::UPDATE_INFOS_PACKS_PAYMENTS, R"({"offres_paiements":{"xml_id":2,"welcome_offer":1}})"), 0);
    EXPECT_FALSE(ModelPopups::hasFreeOffer);
    EXPECT_TRUE(ModelPopups::hasWelcomeOffer);
}

TEST_F(FeatureParsersTest, FacebookLivesAndAccountLink) {
    // Both values are planted to separate a key that is absent from one that is sent empty.
    ModelFB::inviteFilter = {"old"};
    ModelSocial::feed_social = 5;
    EXPECT_EQ(Dispatch(ActionsServeur::FB_VIE, R"({"service_vie":{"xml_id":2,"nb_cadeaux":4}})"), 0);
    EXPECT_EQ(ModelSocial::feed_social, -1) << "nb_cadeaux without feed offers no share";
    EXPECT_EQ(ModelFB::inviteFilter, (std::vector<std::string>{"old"}));
    // An empty array is a real value and empties the filter, whereas the previous reply, with no
    // filtre key, left "old" in place.
    EXPECT_EQ(Dispatch(ActionsServeur::FB_VIE, R"({"service_vie":{"xml_id":2,"filtre":[]}})"), 0);
    EXPECT_TRUE(ModelFB::inviteFilter.empty());
    ModelFB::inviteFilter = {"kept"};
    // A filtre sent as text instead of an array gives code 3 for the whole reply. The feed and
    // nb_cadeaux beside it are readable, but feed_social still stays at -1.
    EXPECT_EQ(Dispatch(ActionsServeur::FB_VIE, R"({"service_vie":{"xml_id":2,"filtre":"12,13","feed":1,"nb_cadeaux":2}})"), 3);
    EXPECT_EQ(ModelFB::inviteFilter, (std::vector<std::string>{"kept"}));
    EXPECT_EQ(ModelSocial::feed_social, -1);

    // The account link needs both xml_id and action. Leaving out either one returns 1, and the
    // action of 4 does not reach cas_connection.
    EXPECT_EQ(Dispatch(ActionsServeur::CONNECT_FB_MOBILE, R"({"link_account_tavra":{"xml_id":5}})"), 1);
    EXPECT_EQ(Dispatch(ActionsServeur::CONNECT_FB_MOBILE, R"({"link_account_tavra":{"action":4}})"), 1);
    EXPECT_EQ(ModelFB::cas_connection, 0);
}

TEST_F(FeatureParsersTest, GameServicesSync) {
    struct Cas {
        const char* reponse;
        std::int32_t code;
    };
    // The status comparison is case-sensitive: "ok" gives 3, just as a missing status does. Once
    // the status is "OK", a missing xml_id or a sync_game_center that is not an object gives 2. An
    // xml_id of 0 is accepted here, unlike in the payment update.
    const Cas cas[] = {
        {R"({"status":"ok","xml_id":3,"sync_game_center":{"action":1}})", 3},
        {R"({"xml_id":3,"sync_game_center":{"action":1}})", 3},
        {R"({"status":"OK","sync_game_center":{"action":1}})", 2},
        {R"({"status":"OK","xml_id":3,"sync_game_center":[1]})", 2},
        {R"({"status":"OK","xml_id":0,"sync_game_center":{}})", 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.reponse);
        // Planted again on every pass, so the check after the loop depends on the last row alone.
        FromSyncGameCenter::action = 7;
        EXPECT_EQ(Dispatch(ActionsServeur::SYNC_GS, c.reponse), c.code);
    }
    // The last row sends an empty sync_game_center, which must turn the planted 7 into 0 rather
    // than leave it.
    EXPECT_EQ(FromSyncGameCenter::action, 0);
    EXPECT_EQ(ModelPrincipal::xml_id, 0);
}

TEST_F(FeatureParsersTest, CaveReply) {
    // One price and one remaining day are sent as text, "6" and "2", to show that numeric strings
    // are converted like numbers.
    const char* bon = R"({"service_cave":{"xml_id":6,"etat":"locked_profile","min_tirelire":25,"pp":40,"tirelire":12,
        "offre_nain":[{"num":1,"prix_tirelire":5,"prix_couronne":2,"pp":10},{"num":2,"prix_tirelire":"6","prix_couronne":3,"pp":20}],
        "jour_restant":[1,"2"],"bouton_caverne":3,"affiche_pre_popup":1,"offre_max":4}})";
    EXPECT_EQ(Dispatch(ActionsServeur::CAVERNE, bon), 0);
    EXPECT_EQ(ModelCaverne::etat_caverne, "locked_profile");
    EXPECT_EQ(ModelCaverne::montant_acces_caverne, 25);
    EXPECT_EQ(ModelCaverne::prize_points, 40);
    EXPECT_EQ(ModelJoueur::Tirelire, 12);
    // These two are assertions that stop the test, because the lines below dereference the pointer
    // and index the second offer.
    ASSERT_TRUE(ModelCaverne::offresPP);
    ASSERT_EQ(ModelCaverne::offresPP->size(), 2u);
    EXPECT_EQ((*ModelCaverne::offresPP)[1].prix_tirelire, 6);
    EXPECT_EQ(ModelCaverne::offresPP_joursRestants, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(ModelJoueur::AccesCaverne, 3);
    EXPECT_TRUE(ModelCaverne::affiche_pre_popup);
    EXPECT_EQ(ModelCaverne::offre_pp_max, 4);

    // A malformed offer refuses the reply, which then changes nothing.
    const char* mauvais = R"({"service_cave":{"xml_id":6,"etat":"opened","pp":99,
        "offre_nain":[{"num":1,"prix_tirelire":5,"prix_couronne":2,"pp":10},{"num":2,"pp":20}]}})";
    // The second offer has no prices. The state "opened" and the 99 points come before the offers
    // in the text, so keeping the old values shows that the offers are checked before any model is
    // written.
    EXPECT_EQ(Dispatch(ActionsServeur::CAVERNE, mauvais), 2);
    EXPECT_EQ(ModelCaverne::etat_caverne, "locked_profile");
    EXPECT_EQ(ModelCaverne::prize_points, 40);
    EXPECT_EQ(ModelCaverne::offresPP->size(), 2u);
    EXPECT_TRUE(log().contains("malformed offre_nain"));
    // The threshold falls back to the info object only without min_tirelire.
    EXPECT_EQ(Dispatch(ActionsServeur::CAVERNE, R"({"service_cave":{"xml_id":6,"info_caverne":{"montant_acces_caverne":70}}})"), 0);
    // The first reply left 25 here, so 70 can only come from info_caverne.
    EXPECT_EQ(ModelCaverne::montant_acces_caverne, 70);
}

TEST_F(FeatureParsersTest, SocialAndRanking) {
    ModelFB::inviteFilter = {"x"};
    // The tokens, gems and mushrooms of data_joueur each go to a different model. The filter is
    // sent as numbers but stored as strings, replacing "x".
    EXPECT_EQ(Dispatch(ActionsServeur::SOCIAL, R"({"service_jackpot":{"xml_id":3,"demande":"lancer","tirage":{"1":4,"2":4,"3":4},
        "data_joueur":{"jeton":2,"gem":11,"champi":5},"param_jeton_max":9,"etat_bouton":1,"feed":{"aide_ami":6},
        "recu_invit":["a","b"],"filtre":[1,2]}})"),
              0);
    EXPECT_EQ(ModelSocial::demande, "lancer");
    ASSERT_TRUE(ModelSocial::tirage);
    // The draw carries keys 1, 2 and 3, and is reported as full.
    EXPECT_TRUE(ModelSocial::tirage_full);
    EXPECT_EQ(ModelSocial::NbJetons(), 2);
    EXPECT_EQ(ModelJoueur::NbGems, 11);
    EXPECT_EQ(ModelChampisM3::quantite, 5);
    EXPECT_EQ(ModelSocial::affichage_bouton, 1);
    // The value comes from aide_ami inside feed.
    EXPECT_EQ(ModelSocial::feed_social, 6);
    EXPECT_EQ(ModelSocial::recu_invite, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(ModelFB::inviteFilter, (std::vector<std::string>{"1", "2"}));
    // A reply without draw or share clears both.
    EXPECT_EQ(Dispatch(ActionsServeur::SOCIAL, R"({"service_jackpot":{"xml_id":3,"jeton":20}})"), 0);
    EXPECT_FALSE(ModelSocial::tirage);
    EXPECT_EQ(ModelSocial::feed_social, -1);
    // This reply sends 20 tokens and no maximum, so the 9 from the first reply still caps the
    // result.
    EXPECT_EQ(ModelSocial::NbJetons(), 9) << "kept within the maximum when read";

    // Planted because the ranking reply sends a tirelire of -1, which must leave the 8 alone.
    ModelJoueur::Tirelire = 8;
    // The reply still carries a quantite of 3 for the friends, but with the action "collecte_ami"
    // the gain ends at 0. The gem total is taken from total_gems.
    EXPECT_EQ(Dispatch(ActionsServeur::RANKING, R"({"service_classement_m3_v3":{"xml_id":4,"action":"collecte_ami","next":900,
        "total_gems":70,"amis":{"quantite":3},"capital":{"cup":12,"tirelire":-1}}})"),
              0);
    EXPECT_EQ(ModelRanking::fin_amis, 900);
    EXPECT_EQ(ModelRanking::gain_amis, 0) << "the collect empties what the friends gave";
    EXPECT_EQ(ModelJoueur::NbGems, 70);
    EXPECT_EQ(ModelRanking::coupes, 12);
    EXPECT_EQ(ModelJoueur::Tirelire, 8) << "-1 is not sent";
}

TEST_F(FeatureParsersTest, MailboxAndLanguage) {
    // The third entry is a bare number, not an object. It is skipped without refusing the reply,
    // so the list ends with two messages.
    EXPECT_EQ(Dispatch(ActionsServeur::GET_MESSAGES, R"({"messages":{"xml_id":2,"liste":[{"num_message":4},{"num_message":5},3]}})"), 0);
    // A reply with a single message and no list keeps the existing list and fills in the body of
    // the entry with the same num_message. Message 5 gets "corps" while message 4 stays empty.
    EXPECT_EQ(Dispatch(ActionsServeur::GET_MESSAGES, R"({"messages":{"xml_id":2,"message":{"num_message":5,"value":"corps"}}})"), 0);
    ASSERT_EQ(ModelMessages::ListeMessages->size(), 2u);
    EXPECT_EQ((*ModelMessages::ListeMessages)[0]->Message, "");
    EXPECT_EQ((*ModelMessages::ListeMessages)[1]->Message, "corps");

    ModelJoueur::Langue = "fr";
    // An unknown language does not make the reply fail: the code is 0, the current language stays
    // and the refusal is only logged.
    EXPECT_EQ(Dispatch(ActionsServeur::CHANGE_LANGE, R"({"changer_lang":{"xml_id":0,"lang":"../../etc"}})"), 0);
    EXPECT_EQ(ModelJoueur::Langue, "fr");
    EXPECT_TRUE(log().contains("not the game's"));
}
