/*
 * Sends a reply for every server action through the common dispatch and checks the return code,
 * the stored reply id and, where a model is filled, some of its fields. The later tests cover what
 * the parsers share: accepted shapes, the clock and event read from any reply, refusal without
 * partial writes, odd values that are passed over, and the reset between accounts. The models are
 * static, so within a test a check also sees what earlier replies left. Code 0 means taken, 1 an
 * id or required key missing or too low, 2 no usable object or no reader, and 3 a value that
 * cannot be converted.
 */
#include <gtest/gtest.h>

#include <functional>

#include "cave/ModelCaverne.h"
#include "cave/ModelPreCaverne.h"
#include "foundation/SetTimeout.h"
#include "home/ActionEnvoiMessage.h"
#include "home/ModelMessages.h"
#include "home/ModelPopups.h"
#include "home/ModelProfil.h"
#include "net/FromLogin.h"
#include "net/ModelJoueur.h"
#include "net/PHP_Base.h"
#include "net/ReplyReaders.h"
#include "ReplyFixture.h"
#include "net/SharedObjects.h"
#include "shop/ModelPaiements.h"
#include "social/ModelFB.h"
#include "social/ModelFBFeed.h"
#include "social/ModelRanking.h"
#include "social/ModelSocial.h"

using nettest::ReplyFixture;

namespace {

// One row of the dispatch table. verifier runs right after the code and the id are compared and
// reads the static models directly, so it takes no argument. It must hold a callable even when
// there is nothing to look at, because calling an empty std::function throws; such rows use an
// empty lambda.
struct Cas {
    ActionsServeur action;
    const char* reponse;
    std::int32_t code;
    std::int32_t xml;  // the echoed id stored, -1 when none
    std::function<void()> verifier;
};

class UpdateModelsTest : public ReplyFixture {};

}  // namespace

// Every action through the dispatch, each with a reply of its own shape.
TEST_F(UpdateModelsTest, EveryActionReachesItsParser) {
    using A = ActionsServeur;
    // The rows follow the order of the enum, which the loop checks by index. The ids run from 11
    // to 44, one per row, so an id left by an earlier row cannot pass for the right one. The
    // object's key changes with the action, and the id's key is x, xml or xml_id.
    const std::vector<Cas> cas = {
        {A::INIT, R"({"ij":{"x":11,"uid":1000,"session":"tok","la":"de"}})", 0, 11,
         [] {
             EXPECT_EQ(ModelPrincipal::UID_ADD, 1000);
             EXPECT_EQ(PHP_Base::static_session, "tok");
             EXPECT_EQ(ModelJoueur::Langue, "de");
         }},
        {A::LOGIN, R"({"login":{"xml_id":12,"etat_joueur":1,"etat":{"jeu":2}}})", 0, 12,
         [] {
             EXPECT_EQ(ModelPrincipal::EtatJoueur, 1);
             EXPECT_EQ(ModelPrincipal::EtatJeu, 2);
         }},
        {A::MATCH3, R"({"service_m3":{"xml_id":13,"capital":{"gem":40}}})", 0, 13,
         [] { EXPECT_EQ(ModelJoueur::NbGems, 40); }},
        {A::CAVERNE, R"({"service_cave":{"xml_id":14,"etat":"opened","couronne":6}})", 0, 14,
         [] {
             EXPECT_EQ(ModelCaverne::etat_caverne, "opened");
             // couronne lands in the same field as nbPoints of the ACHAT_FIDELITE row, where 4
             // replaces this 6. That is why each row is verified before the next reply is sent.
             EXPECT_EQ(ModelJoueur::PtsFidelite, 6);
         }},
        {A::SOCIAL, R"({"service_jackpot":{"xml_id":15,"data_joueur":{"jeton":3},"param_jeton_max":5}})", 0, 15,
         [] { EXPECT_EQ(ModelSocial::NbJetons(), 3); }},
        {A::DAILY_BONUS, R"({"validerBonus":{"xml":16,"maj":{"gem":7,"fric":8,"jetons":2}}})", 0, 16,
         [] {
             EXPECT_EQ(ModelJoueur::NbGems, 7);
             EXPECT_EQ(ModelJoueur::Tirelire, 8);
         }},
        {A::DECO, R"({"deco":{"xml_id":17}})", 2, -1, [] {}},
        {A::GET_PAIEMENT_MOBILE, R"({"get_paiements_mobile":{"xml":18,"infos_paiements":{"fin":900,"paiements":[]}}})", 0, 18,
         [] { EXPECT_EQ(ModelPaiements::fin, 900); }},
        {A::VALIDE_PAIEMENT_MOBILE, R"({"valide_paiement_mobile":{"xml_id":19,"status":"OK","datas":{"gem_recu":50}}})", 0,
         19, [] {
             EXPECT_EQ(ModelPaiements::last_payment_status, "OK");
             EXPECT_EQ(ModelPaiements::last_payment_gem, 50);
         }},
        {A::ACHAT_FIDELITE, R"({"achat_fidelite":{"xml_id":20,"cas":1,"nbPoints":4,"nbGems":9}})", 0, 20,
         [] {
             EXPECT_EQ(ModelPaiements::last_fidelite_status, 1);
             EXPECT_EQ(ModelJoueur::PtsFidelite, 4);
         }},
        {A::CHANGE_LANGE, R"({"changer_lang":{"xml_id":21,"lang":"it"}})", 0, 21,
         [] { EXPECT_EQ(ModelJoueur::Langue, "it"); }},
        {A::LOGOUT, R"({"logout":{"xml_id":22}})", 2, -1, [] {}},
        {A::SHARED_OBJECT, R"({"shared_objects":{"x":23}})", 0, 23, [] {}},
        {A::FB_VIE, R"({"service_vie":{"xml_id":24,"filtre":["a",7],"feed":1,"nb_cadeaux":3}})", 0, 24,
         [] {
             // The list mixes a text and a number; the number 7 is kept as the text "7" and not
             // dropped.
             EXPECT_EQ(ModelFB::inviteFilter, (std::vector<std::string>{"a", "7"}));
             // The result is the 3 of nb_cadeaux, not the 1 of feed.
             EXPECT_EQ(ModelSocial::feed_social, 3);
         }},
        {A::RANKING, R"({"service_classement_m3_v3":{"xml_id":25,"mondial":{"param":{"fin":5000,"cagnotte":70}}}})", 0, 25,
         [] {
             // The end of the contest is given 10 earlier than the server sent it: 5000 - 10 =
             // 4990.
             EXPECT_EQ(ModelRanking::fin_concours(), 4990);
             EXPECT_EQ(ModelRanking::cagnotte, 70);
         }},
        {A::CONNECT_FB_MOBILE, R"({"link_account_tavra":{"xml_id":26,"action":3}})", 0, 26,
         [] { EXPECT_EQ(ModelFB::cas_connection, 3); }},
        {A::FB_FEED, R"({"feed":{"x":27,"gain_jeton":2,"total_jeton":4}})", 0, 27,
         [] { EXPECT_EQ(ModelFBFeed::gain_jetons, 2); }},
        {A::RECEPTION_VIE, R"({"service_m3":{"xml_id":28,"social":{"recu_vie":[1,2]}}})", 0, 28,
         [] { EXPECT_EQ(ModelPartieMatch3::viesRecues, 2); }},
        {A::PRE_CAVERNE, R"({"pre_caverne":{"xml_id":29,"datas":{"startActu":30,"total":90,"data":[{}]}}})", 0, 29,
         [] {
             // The reply says startActu 30 and start still reads 0, so the value is not copied as
             // sent, unlike total.
             EXPECT_EQ(ModelPreCaverne::start, 0);
             EXPECT_EQ(ModelPreCaverne::total, 90);
         }},
        {A::GET_MESSAGES, R"({"messages":{"xml_id":30,"liste":[{"num_message":4,"sujet":"s"}],"maj":{"nouveau_mail":2}}})",
         0, 30, [] {
             // A failing ASSERT_TRUE returns from this lambda only: the list is then not
             // dereferenced, and the loop still goes on to the next row.
             ASSERT_TRUE(ModelMessages::ListeMessages);
             EXPECT_EQ(ModelMessages::ListeMessages->size(), 1u);
             EXPECT_EQ(ModelJoueur::NewMail, 2);
         }},
        {A::SEND_MESSAGES, R"({"messagerie":{"xml_id":31,"etat":{"autorise":"1"}}})", 0, 31,
         [] { EXPECT_TRUE(ActionEnvoiMessage::AutoriseLast); }},
        {A::PROFIL, R"({"profil":{"xml_id":32,"maj":{"nom":"X"},"joueur":{"nom":"N","maj":{"d":"EUR","tc":0.9}}}})", 0, 32,
         [] {
             // The reply holds two names. The one in joueur wins over the X of the outer maj, and
             // the currency and rate come from the maj inside joueur.
             EXPECT_EQ(ModelProfil::Nom, "N");
             EXPECT_EQ(ModelJoueur::Devise, "EUR");
             EXPECT_FLOAT_EQ(ModelJoueur::TauxChange, 0.9f);
         }},
        {A::UPDATE_PAYMENTS, R"({"u":{"x":33,"j":{"t":5,"fid":6,"gems":7}}})", 0, 33,
         [] { EXPECT_EQ(ModelJoueur::NbGems, 7); }},
        {A::UPDATE_INFOS_PACKS_PAYMENTS, R"({"offres_paiements":{"xml_id":34,"free_offer":1}})", 0, 34,
         [] {
             EXPECT_TRUE(ModelPopups::hasFreeOffer);
             EXPECT_FALSE(ModelPopups::hasWelcomeOffer);
         }},
        {A::POPUP_NOTIFS, R"({"fonctions_notif":{"xml_id":35}})", 0, 35, [] {}},
        {A::LIVRAISON_TICKETS, R"({"ticket":{"x":36,"datas":{"prix_total":12}}})", 0, 36,
         [] { EXPECT_FLOAT_EQ(ModelPreCaverne::prix_total, 12); }},
        {A::SAVE_CONVERSION_DATA, R"({"appsflyer_pushapi":{"xml_id":37}})", 0, 37, [] {}},
        {A::ERROR_LOGGER, R"({"x":38})", 2, -1, [] {}},
        {A::OUVERTURE_BOUTIQUE_FB, R"({"blocage_session_boutique_fb":{"xml_id":39}})", 0, 39, [] {}},
        {A::LOGIN_V2, R"({"login":{"xml_id":40,"status":"idj_invalide"}})", 0, 40,
         [] { EXPECT_TRUE(FromLogin::must_reset_and_relog); }},
        {A::SYNC_GS, R"({"status":"OK","xml_id":41,"sync_game_center":{"action":2,"gem_sync":9}})", 0, 41,
         [] {
             // This reply carries its id at the top level, next to the object, while the other
             // accepted rows have it inside their object.
             EXPECT_EQ(FromSyncGameCenter::action, 2);
             EXPECT_EQ(FromSyncGameCenter::gem_joueur_sync, 9);
         }},
        {A::ERROR_LOGGER_2, R"({"x":42})", 2, -1, [] {}},
        {A::SERVICE_M3_SAVE_EN_COURS, R"({"service_m3_light":{"xml_id":43,"status":1,"champi_mort":777}})", 0, 43,
         [] {
             EXPECT_EQ(FromMatch3::ResultServiceLight, 1);
             EXPECT_EQ(ModelChampisM3::next_mort, 777);
         }},
        {A::SERVICE_VIDEOS_M3, R"({"service_video":{"xml_id":44,"gem_gagne":3,"gem_total":60}})", 0, 44,
         [] {
             // The gain per video and the wallet are set apart: the wallet takes gem_total, 60, as
             // it is, and the 3 is not added to it.
             EXPECT_EQ(ModelPartieMatch3::GemParVideo, 3);
             EXPECT_EQ(ModelJoueur::NbGems, 60);
         }},
    };
    // An action added to the enum without a row here stops the test at this point.
    ASSERT_EQ(cas.size(), static_cast<std::size_t>(NB_ACTIONS_SERVEUR));
    for (std::size_t i = 0; i < cas.size(); ++i) {
        const auto& c = cas[i];
        SCOPED_TRACE(std::string(NomAction(c.action)));
        ASSERT_EQ(static_cast<std::size_t>(c.action), i) << "one row per action, in order";
        EXPECT_EQ(Dispatch(c.action, c.reponse), c.code);
        // The DECO row expects -1 although the row before it stored 16. The id is thus cleared on
        // each dispatch, and a refused reply cannot show the id of the previous one.
        EXPECT_EQ(ModelPrincipal::xml_id, c.xml);
        c.verifier();
    }
}

TEST_F(UpdateModelsTest, ValuesOutsideTheActionsGiveTwo) {
    // -1 lies just below the first action, 34 is the number of actions and so the first value past
    // the last one, and 1000 is far outside. The reply has the shape INIT accepts, so the refusal
    // comes from the number alone.
    for (int n : {-1, 34, 1000}) {
        EXPECT_EQ(ModelPrincipal::UpdateModels(n, J(R"({"ij":{"x":5}})")), 2);
        EXPECT_EQ(ModelPrincipal::xml_id, -1);
    }
}

// A feature's reply arriving in a binary where that feature registered no
// reader (or before it did) is refused with the invalid-action code, leaves
// every model as it was, and is told in the log once; the actions whose reply
// carries nothing are refused silently.
TEST_F(UpdateModelsTest, AReplyNoFeatureReadsIsRefusedAndToldOnce) {
    // With the readers gone, a PROFIL reply that is otherwise valid has nobody to take it.
    ReplyReaders::Reset();
    const std::string profil = R"({"profil":{"xml_id":32,"joueur":{"nom":"N","maj":{"d":"EUR","tc":0.9}}}})";
    // Repeating both actions shows two things at once in the log: PROFIL is refused three times
    // but told once, and the three refusals of DECO add no line.
    for (int fois = 0; fois < 3; ++fois) {
        EXPECT_EQ(Dispatch(ActionsServeur::PROFIL, profil), ModelPrincipal::RETOUR_ACTION_NON_VALIDE);
        EXPECT_EQ(Dispatch(ActionsServeur::DECO, R"({"deco":{"xml_id":17}})"), ModelPrincipal::RETOUR_ACTION_NON_VALIDE);
    }
    EXPECT_EQ(ModelProfil::Nom, "");
    EXPECT_EQ(ModelJoueur::Devise, "USD");
    EXPECT_EQ(ModelPrincipal::xml_id, -1);
    std::size_t dits = 0;
    // The comparison is evaluated before the +=, so each matching line adds 1 and the others add
    // 0.
    for (const auto& e : log().entries) dits += e.line.find("no reader for the reply of") != std::string::npos;
    EXPECT_EQ(dits, 1u);
    EXPECT_TRUE(log().contains("no reader for the reply of PROFIL"));

    // The boot's registration brings the reader back.
    AppBoot::InstallReplyReaders();
    // The very same text is now taken, so the refusals above were due to the absent reader and not
    // to the reply.
    EXPECT_EQ(Dispatch(ActionsServeur::PROFIL, profil), 0);
    EXPECT_EQ(ModelProfil::Nom, "N");
}

// The opening every parser shares, for a parser that refuses an id below 1
// and one that accepts it.
TEST_F(UpdateModelsTest, CommonShapeOfTheParsers) {
    struct Ligne {
        ActionsServeur action;
        const char* reponse;
        std::int32_t code;
        std::int32_t xml;
    };
    using A = ActionsServeur;
    // An absent id leaves -1, but an id of 0 is stored even by the parser that refuses it, and an
    // id written as text is read as a number. CONNECT_FB_MOBILE is refused for its missing action,
    // and then its good id of 9 is not kept either.
    const Ligne lignes[] = {
        {A::MATCH3, R"({})", 2, -1},
        {A::MATCH3, R"({"service_m3":[1,2]})", 2, -1},
        {A::MATCH3, R"({"service_m3":null})", 2, -1},
        {A::MATCH3, R"({"service_m3":"texte"})", 2, -1},
        {A::MATCH3, R"({"service_m3":{"capital":{"gem":5}}})", 1, -1},
        {A::MATCH3, R"({"service_m3":{"xml_id":0,"capital":{"gem":5}}})", 1, 0},
        {A::MATCH3, R"({"service_m3":{"xml_id":"12"}})", 0, 12},
        {A::DAILY_BONUS, R"({"validerBonus":{"xml":0,"maj":{"gem":5}}})", 0, 0},
        {A::CONNECT_FB_MOBILE, R"({"link_account_tavra":{"xml_id":9}})", 1, -1},
        {A::CAVERNE, R"({"service_cave":{"etat":"locked"}})", 1, -1},
    };
    ModelJoueur::NbGems = 0;
    for (const auto& l : lignes) {
        SCOPED_TRACE(l.reponse);
        EXPECT_EQ(Dispatch(l.action, l.reponse), l.code);
        EXPECT_EQ(ModelPrincipal::xml_id, l.xml);
    }
    // The accepting parser filled the wallet although its id was 0; the refusing one did not.
    EXPECT_EQ(ModelJoueur::NbGems, 5);
    // The refused cave reply did carry an etat, so the id is judged before the state is stored.
    EXPECT_FALSE(ModelCaverne::etat_caverne.has_value());
}

TEST_F(UpdateModelsTest, ServerClockAndAttributionEventOfAnyReply) {
    const auto now = ModelPrincipal::GetTimeStampDevice();
    // heure is sent as text here and as a number further down; both move the clock.
    Dispatch(ActionsServeur::SHARED_OBJECT, R"({"heure":")" + std::to_string(now + 1000) + R"(","shared_objects":{"x":1}})");
    EXPECT_NEAR(ModelPrincipal::_deltaTime, 1000, 2);
    // 0 and below leave it; a failed reply has still moved the clock and sent its event.
    Dispatch(ActionsServeur::SHARED_OBJECT, R"({"heure":0,"shared_objects":{"x":1}})");
    Dispatch(ActionsServeur::SHARED_OBJECT, R"({"heure":-5,"shared_objects":{"x":1}})");
    // Had the 0 or the -5 been taken as a time, the offset would be about minus the whole device
    // time, so a value still near 1000 shows that both were passed over.
    EXPECT_NEAR(ModelPrincipal::_deltaTime, 1000, 2);
    // What must be above 0 is heure, not the offset: a server clock 50 s behind the device is
    // accepted and gives -50. DECO has no parser that takes its reply, yet the clock and the event
    // are handled before the refusal with 2.
    EXPECT_EQ(Dispatch(ActionsServeur::DECO, R"({"heure":)" + std::to_string(now - 50) + R"(,"appsflyer_event":12})"), 2);
    EXPECT_NEAR(ModelPrincipal::_deltaTime, -50, 2);
    // One event in all, with the number 12 turned into text.
    EXPECT_EQ(events, (std::vector<std::string>{"12"}));
}

// A value that cannot be converted fails the reply as unusable data, with the
// models as they were: nothing of the reply is half taken.
TEST_F(UpdateModelsTest, UnconvertibleValueGivesDecodeFailureWithoutPartialWrite) {
    ModelJoueur::NbGems = 3;
    ModelJoueur::Devise = "USD";
    const char* login = R"({"login":{"xml_id":5,"etat_joueur":1,
        "info_joueur":{"tirelire":{"devise":"EUR"},"consommable":{"gem":"beaucoup"}}}})";
    EXPECT_EQ(Dispatch(ActionsServeur::LOGIN, login), 3);
    // The currency stands before the bad gem value and is readable, yet it is not taken. All
    // values have to be converted before the first is stored; writing while reading would leave
    // EUR beside the old 3 gems.
    EXPECT_EQ(ModelJoueur::Devise, "USD");
    EXPECT_EQ(ModelJoueur::NbGems, 3);
    EXPECT_EQ(ModelPrincipal::EtatJoueur, -1);
    // The request for the texts belongs to a login that was taken, so a failed one must not send
    // it.
    EXPECT_TRUE(textesDemandes().empty());
    EXPECT_TRUE(log().contains("unreadable reply"));

    // An id that is no number: the same failure, the id unset.
    EXPECT_EQ(Dispatch(ActionsServeur::POPUP_NOTIFS, R"({"fonctions_notif":{"xml_id":"abc"}})"), 3);
    EXPECT_EQ(ModelPrincipal::xml_id, -1);

    // A text key holding another kind is no text.
    EXPECT_EQ(Dispatch(ActionsServeur::VALIDE_PAIEMENT_MOBILE, R"({"valide_paiement_mobile":{"xml_id":2,"status":[1]}})"), 3);
    EXPECT_EQ(ModelPaiements::last_payment_status, "");
}

TEST_F(UpdateModelsTest, OddShownValuesOfAMailKeepTheMailbox) {
    // The mail's odd values cost only themselves: a subject that is a list becomes an empty text,
    // where the same kind in a payment's status fails the whole reply with 3.
    ModelJoueur::NewMail = 4;
    EXPECT_EQ(Dispatch(ActionsServeur::GET_MESSAGES,
                       R"({"messages":{"xml_id":30,"liste":[{"num_message":5,"sujet":["s"],"etat":"lu",
                           "heure_gain":{},"contenu":[1]}],"maj":{"nouveau_mail":"some"}}})"),
              0);
    ASSERT_TRUE(ModelMessages::ListeMessages);
    ASSERT_EQ(ModelMessages::ListeMessages->size(), 1u);
    const auto& m = *ModelMessages::ListeMessages->front();
    EXPECT_EQ(m.ID, 5);
    EXPECT_EQ(m.Sujet, "");
    EXPECT_EQ(m.Etat, ModelMessage::LU);
    EXPECT_EQ(m.Heure, "");
    EXPECT_EQ(ModelJoueur::NewMail, 4) << "an unreadable count leaves the one shown";
}

TEST_F(UpdateModelsTest, OddShownValuesOfTheLoginKeepTheLogin) {
    // The two start values separate two treatments of an unreadable number: max_invites keeps its
    // 50, while Pays falls from 3 to 0.
    ModelFB::max_invites = 50;
    ModelProfil::Pays = 3;
    const char* login = R"({"login":{"xml_id":6,"etat_joueur":1,"popup_autorisation_notif":"oui","ad":[1],
        "bonus_profil":"some","boutons":{"spin":"shown"},
        "info_fb":{"max_invites":"many","reset_time":{},"gem_offert_link_fb":"30 gems"},
        "info_joueur":{"profil":{"nom":["x"],"prenom":"Ana","zip":75001,"pays":"France","dob":{"d":"first","m":2},
                                 "info_valide":"yes"}}}})";
    EXPECT_EQ(Dispatch(ActionsServeur::LOGIN, login), 0);
    EXPECT_EQ(ModelPrincipal::EtatJoueur, 1) << "the rest of the login is taken";
    EXPECT_FALSE(ModelPrincipal::must_show_popup_notif) << "anything but 1 is off";
    EXPECT_FALSE(ModelPrincipal::mode_review);
    EXPECT_EQ(ModelFB::max_invites, 50) << "an unreadable limit keeps its value";
    EXPECT_EQ(ModelProfil::Nom, "");
    EXPECT_EQ(ModelProfil::Prenom, "Ana");
    // The postal code comes as a number and is kept as text.
    EXPECT_EQ(ModelProfil::CodePostal, "75001");
    EXPECT_EQ(ModelProfil::Pays, 0) << "an unreadable profile field reads as an absent one";
    // An unreadable day falls back to 1, not to 0, and the month from the same object is still
    // taken.
    EXPECT_EQ(ModelProfil::Naissance_J, 1);
    EXPECT_EQ(ModelProfil::Naissance_M, 2);
    EXPECT_FALSE(ModelProfil::profilValide);

    // The hub's state beyond the draw and the balances: passed over, never a refusal.
    ModelSocial::next_reponse = 9;
    EXPECT_EQ(Dispatch(ActionsServeur::SOCIAL, R"({"service_jackpot":{"xml_id":7,"etat_bouton":"on","next_reponse":"soon",
        "param_jeton_max":[5],"feed":{"aide_ami":"x"}}})"),
              0);
    EXPECT_EQ(ModelSocial::next_reponse, 9);
    EXPECT_EQ(ModelSocial::feed_social, -1);
}

TEST_F(UpdateModelsTest, ResetLeavesNothingOfThePreviousAccount) {
    Dispatch(ActionsServeur::INIT, R"({"ij":{"x":1,"session":"secret-token","uid":7}})");
    Dispatch(ActionsServeur::LOGIN, R"({"login":{"xml_id":2,"etat_joueur":1,"ad":1,"bonus_du_jour":{"gems":4},
        "shared":{"OpenKDO":3},"info_joueur":{"id":{"idj":42},"consommable":{"gem":9},"commercial":{"jours_visites":5}},
        "boutons":{"vip":2}}})");
    SharedObjects::SetOpenFB(5);
    // Without a send really pending here, the empty remis at the end would prove nothing about the
    // reset cancelling it.
    ASSERT_TRUE(SetTimeout::IsScheduled(platform::Callback::bindStatic<&SharedObjects::_flush>()));

    ModelPrincipal::Init();
    EXPECT_FALSE(PHP_Base::static_session.has_value());
    // The player state goes back to -1 while the game state goes back to 0; the two do not share
    // one unset value.
    EXPECT_EQ(ModelPrincipal::EtatJoueur, -1);
    EXPECT_EQ(ModelPrincipal::EtatJeu, 0);
    EXPECT_FALSE(ModelPrincipal::mode_review);
    EXPECT_FALSE(ModelPrincipal::bonus_du_jour.has_value());
    EXPECT_FALSE(SharedObjects::data.has_value());
    EXPECT_EQ(ModelJoueur::IDJoueur, 0);
    EXPECT_EQ(ModelJoueur::NbGems, 0);
    EXPECT_EQ(ModelJoueur::JoursVisite, 0);
    EXPECT_EQ(ModelJoueur::type_acces_vip, 0);
    // The pending send of the old dictionary is gone with it.
    frames(120);
    EXPECT_TRUE(remis.empty());
    // Server settings and the language are not the account's.
    EXPECT_EQ(ModelPrincipal::UID_ADD, 7);
    EXPECT_EQ(ModelJoueur::Langue, "fr");
}

TEST_F(UpdateModelsTest, UnknownCodesTakeTheGenericServerError) {
    // 0 answers true as well, so a true result does not by itself mean that something failed. A
    // code nobody listed, such as 4711 or -1, takes the generic error, and of the values tried
    // only 6 to 9 do not.
    for (std::int32_t code : {0, 1, 2, 3, 4, 5, -1, 10, 4711}) EXPECT_TRUE(EstErreurServeurGenerique(code)) << code;
    for (std::int32_t code : {6, 7, 8, 9}) EXPECT_FALSE(EstErreurServeurGenerique(code)) << code;
}
