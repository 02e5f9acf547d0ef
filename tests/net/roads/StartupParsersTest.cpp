/*
 * Runs INIT, LOGIN, LOGIN_V2 and PROFIL replies through their parsers and compares the static
 * models with what the reply held. INIT replies are handed to UpdateModels as built JSON, the
 * others go as text through Dispatch. Within a test each reply acts on what the previous one left,
 * which is how an absent key that keeps a value is told from one that clears it. The codes met
 * here are 0 for a reply taken, 1 for an id missing or below 1, 2 for a missing or unreadable
 * object, and 3 for a value of the wrong kind.
 */
#include <gtest/gtest.h>

#include "home/ModelNotifs.h"
#include "home/ModelPopups.h"
#include "home/ModelProfil.h"
#include "net/FromLogin.h"
#include "net/ModelJoueur.h"
#include "net/PHP_Base.h"
#include "ReplyFixture.h"
#include "net/SharedObjects.h"
#include "social/ModelFB.h"
#include "social/ModelSocial.h"

using nettest::ReplyFixture;

namespace {

// An INIT address object with every key.
platform::Json adresses() {
    platform::Json v = platform::Json::object();
    for (const char* k : {"f1", "f8", "f9", "f10", "f11", "f12", "f13"}) v[k] = std::string("txt/") + k + "/";
    // The parser wants all 74 of these: a test below erases a57 alone and the whole reply is
    // refused.
    for (int i = 1; i <= 74; ++i) v["a" + std::to_string(i)] = "svc/a" + std::to_string(i) + ".php";
    v["f2"] = {"https://cdn.example/m3/", "1.png"};
    v["f3"] = {"https://cdn.example/mus/"};
    v["f4"] = {"feed.png"};
    return v;
}

class StartupParsersTest : public ReplyFixture {
protected:
    std::int32_t init(platform::Json ij) {
        platform::Json r = platform::Json::object();
        r["ij"] = std::move(ij);
        return ModelPrincipal::UpdateModels(ActionsServeur::INIT, r);
    }
};

}  // namespace

TEST_F(StartupParsersTest, InitReplyFillsTheSession) {
    const auto now = ModelPrincipal::GetTimeStampDevice();
    // uid and force_login_v2 are given as text, force_login_v1 as a number. Both spellings are
    // read alike, as the 1200 and the two true flags below show.
    platform::Json ij = {{"x", 8},
                         {"ts", now + 300},
                         {"uid", "1200"},
                         {"url_google", "https://store.example/zf"},
                         {"force_login_v1", 1},
                         {"force_login_v2", "1"},
                         {"la", "en"},
                         {"session", "abc"},
                         {"v", adresses()},
                         {"url_apple", "ignored"}};
    // The two clocks disagree, heure by 9000 s and ts by 300 s, so an offset near 300 can only
    // come from ts.
    platform::Json r = {{"heure", now + 9000}, {"ij", ij}};
    EXPECT_EQ(ModelPrincipal::UpdateModels(ActionsServeur::INIT, r), 0);
    EXPECT_EQ(ModelPrincipal::xml_id, 8);
    EXPECT_NEAR(ModelPrincipal::_deltaTime, 300, 2) << "ts wins over heure";
    EXPECT_EQ(ModelPrincipal::UID_ADD, 1200);
    EXPECT_EQ(ModelPrincipal::url_google_store, "https://store.example/zf");
    EXPECT_TRUE(ModelPrincipal::force_login_v1);
    EXPECT_TRUE(ModelPrincipal::force_login_v2);
    EXPECT_EQ(ModelJoueur::Langue, "en");
    EXPECT_EQ(PHP_Base::static_session, "abc");
    EXPECT_EQ(ParamServeur::URL_TEXTES, "txt/f1/");

    // Absent keys leave what is there; "ts" 0 keeps the offset of "heure".
    EXPECT_EQ(ModelPrincipal::UpdateModels(ActionsServeur::INIT,
                                           {{"heure", now + 60}, {"ij", {{"x", 9}, {"ts", 0}, {"force_login_v2", 2}}}}),
              0);
    EXPECT_NEAR(ModelPrincipal::_deltaTime, 60, 2);
    EXPECT_TRUE(ModelPrincipal::force_login_v1);
    // The flag was true and a 2 turns it off: it is compared with 1, not tested for being
    // non-zero. The absent force_login_v1 keeps its true.
    EXPECT_FALSE(ModelPrincipal::force_login_v2);
    EXPECT_EQ(ParamServeur::URL_TEXTES, "txt/f1/");
    EXPECT_EQ(PHP_Base::static_session, "abc");
}

TEST_F(StartupParsersTest, InitLanguageMustBeOneOfTheGames) {
    const std::pair<platform::Json, std::string> cas[] = {
        {"de", "de"}, {"fra", "fr"}, {12, "fr"}, {"xx", "fr"}, {"../", "fr"}, {"it", "it"},
    };
    // Every row starts again from fr, so a language taken by one row cannot leak into the next. A
    // value that names no language of the game, be it a number or a path, leaves fr in place and
    // does not fail the reply: the code stays 0.
    for (const auto& [la, attendu] : cas) {
        SCOPED_TRACE(la.dump());
        ModelJoueur::Langue = "fr";
        EXPECT_EQ(init({{"x", 1}, {"la", la}}), 0);
        EXPECT_EQ(ModelJoueur::Langue, attendu);
    }
}

TEST_F(StartupParsersTest, InitWithAnUnreadableAddressObjectTakesNothing) {
    platform::Json v = adresses();
    v.erase("a57");
    const auto avant = ParamServeur::ACTIONS_URLS;
    // uid and session are readable here, yet neither is stored. The address object must therefore
    // be read in full before the first value is written; storing uid on the way would leave 55
    // behind a reply that returned 2.
    EXPECT_EQ(init({{"x", 3}, {"uid", 55}, {"session", "s"}, {"v", v}}), 2);
    EXPECT_EQ(ParamServeur::ACTIONS_URLS, avant);
    EXPECT_EQ(ModelPrincipal::UID_ADD, 0);
    EXPECT_FALSE(PHP_Base::static_session.has_value());
    // Without "v" the table stays and the reply is fine.
    EXPECT_EQ(init({{"x", 3}}), 0);
    EXPECT_EQ(init({{"x", 0}}), 1);
}

TEST_F(StartupParsersTest, LoginReplyFillsAccountAndModels) {
    // The kinds are mixed: the bonus tirelire and the rate are numbers written as text, and the
    // shared dictionary is JSON text inside the JSON, so it is decoded a second time. The 9 jetons
    // exceed max_jetons, which is why 5 is read back.
    const char* reply = R"({"login":{
        "xml_id":21,"gem_par_video":4,"popup_autorisation_notif":1,"ad":1,
        "etat":{"jeu":2},"etat_joueur":1,
        "bonus_du_jour":{"gems":3,"tirelire":"2","jetons":1},
        "shared":{"datas":"{\"OpenKDO\":12,\"OpenFB\":\"4\"}"},
        "bonus_profil":150,
        "info_joueur":{
            "tirelire":{"devise":"EUR","taux":"0.92","montant_usd":17},
            "id":{"idj":4321,"lang":"de","isFBuser":true,"passe":"never-read"},
            "consommable":{"gem":80,"pts_fidelite":6,"jetons":9,"max_jetons":5},
            "commercial":{"idpx":77,"idpsx":"px2","jours_visites":14},
            "profil":{"nom":"Doe","prenom":"Jo","dob":{"d":3,"m":4,"y":1990},"pays":33}},
        "boutons":{"bouton_caverne":2,"message_clignote":true,"vip":3,"spin":1},
        "notif":[{"titre":5},7],
        "popup":[{"type":"message","titre":"t","message":"m"}],
        "popup_commercial":[{"type":"promo_offer","from":1,"to":2,"url":"u"}],
        "info_fb":{"max_invites":40,"gem_offert_link_fb":25}}})";
    EXPECT_EQ(Dispatch(ActionsServeur::LOGIN, reply), 0);
    EXPECT_EQ(ModelPrincipal::xml_id, 21);
    EXPECT_EQ(ModelPartieMatch3::GemParVideo, 4);
    EXPECT_TRUE(ModelPrincipal::must_show_popup_notif);
    EXPECT_TRUE(ModelPrincipal::mode_review);
    EXPECT_EQ(ModelPrincipal::EtatJeu, 2);
    EXPECT_EQ(ModelPrincipal::EtatJoueur, 1);
    EXPECT_EQ(ModelPrincipal::bonus_du_jour, (BonusDuJour{3, 2, 1}));
    EXPECT_EQ(SharedObjects::OpenKDO(), 12);
    EXPECT_EQ(SharedObjects::OpenFB(), 4);
    EXPECT_EQ(ModelProfil::bonusProfil, 150);
    EXPECT_EQ(ModelJoueur::Devise, "EUR");
    EXPECT_FLOAT_EQ(ModelJoueur::TauxChange, 0.92f);
    // The amount is montant_usd as sent. It is not multiplied by the rate of 0.92, which is only
    // kept beside it.
    EXPECT_EQ(ModelJoueur::Tirelire, 17);
    EXPECT_EQ(ModelJoueur::IDJoueur, 4321);
    EXPECT_EQ(ModelJoueur::Langue, "de");
    EXPECT_TRUE(ModelJoueur::IsFBuser);
    EXPECT_EQ(ModelJoueur::NbGems, 80);
    EXPECT_EQ(ModelJoueur::PtsFidelite, 6);
    EXPECT_EQ(ModelSocial::NbJetons(), 5) << "read within the maximum";
    EXPECT_EQ(ModelSocial::max_jetons, 5);
    EXPECT_EQ(ModelJoueur::IDPX, 77);
    EXPECT_EQ(ModelJoueur::IDPSX, "px2");
    EXPECT_EQ(ModelJoueur::JoursVisite, 14);
    EXPECT_EQ(ModelJoueur::AccesCaverne, 2);
    EXPECT_EQ(ModelJoueur::NewMail, 1);
    EXPECT_EQ(ModelJoueur::type_acces_vip, 3);
    EXPECT_EQ(ModelSocial::affichage_bouton, 1);
    ASSERT_TRUE(ModelNotifs::notifications);
    ASSERT_EQ(ModelNotifs::notifications->size(), 1u) << "an entry that is not an object is left out";
    EXPECT_EQ((*ModelNotifs::notifications)[0]->titre, 5);
    ASSERT_TRUE(ModelPopups::ListePopups);
    EXPECT_EQ(ModelPopups::ListePopups->size(), 1u);
    ASSERT_TRUE(ModelPopups::PopupCommercial);
    EXPECT_EQ(ModelPopups::PopupCommercial->type, "promo_offer");
    EXPECT_EQ(ModelFB::max_invites, 40);
    EXPECT_EQ(ModelFB::gem_offert_link_fb, 25);
    EXPECT_EQ(ModelProfil::Nom, "Doe");
    EXPECT_EQ(ModelProfil::Naissance_A, 1990);
    // The texts of the player's language are asked for, forced.
    EXPECT_EQ(textesDemandes(), (std::vector<std::string>{ParamServeur::URL_TEXTES + "de.txt"}));
    EXPECT_FALSE(FromLogin::must_reset_and_relog);
}

TEST_F(StartupParsersTest, LoginReplyAbsentKeys) {
    // These start values show the three ways an absent key can act: the bonus is removed,
    // GemParVideo goes from 7 to 1, and the visit days stay at 9.
    ModelPrincipal::bonus_du_jour = BonusDuJour{1, 1, 1};
    ModelJoueur::JoursVisite = 9;
    ModelPartieMatch3::GemParVideo = 7;
    // A volume of 0.5 matches no switched-on state, so an untouched volume can be recognised: it
    // reads 0.5 * 0.4 = 0.2, whereas effects turned back on read 0.4 at the end of the test.
    SFXManager::SetVolume(0.5f);
    prefs.SetString("EtatSon", "false");
    EXPECT_EQ(Dispatch(ActionsServeur::LOGIN_V2, R"({"login":{"xml_id":3}})"), 0);
    EXPECT_FALSE(ModelPrincipal::bonus_du_jour.has_value()) << "no bonus in the reply removes the old one";
    EXPECT_EQ(ModelPartieMatch3::GemParVideo, 1);
    EXPECT_EQ(ModelJoueur::JoursVisite, 9) << "no commercial object keeps the visit days";
    // The effects volume reads as the switch value times 0.4.
    EXPECT_FLOAT_EQ(SFXManager::Volume(), 0.5f * 0.4f) << "no shared object leaves the volumes";
    EXPECT_EQ(textesDemandes().size(), 1u) << "the texts are reloaded even without info_joueur";

    EXPECT_EQ(Dispatch(ActionsServeur::LOGIN, R"({"login":{"xml_id":4,"bonus_du_jour":{},
        "info_joueur":{"commercial":{}},"shared":{}}})"),
              0);
    // An empty object is not an absent one: it gives a bonus made of zeros instead of none, and an
    // empty commercial sets the visit days to 0 instead of keeping 9.
    EXPECT_EQ(ModelPrincipal::bonus_du_jour, (BonusDuJour{0, 0, 0}));
    EXPECT_EQ(ModelJoueur::JoursVisite, 0);
    // The switches were never stamped (0 is more than 9 days ago): the login
    // with preferences turns both back on.
    EXPECT_FLOAT_EQ(SFXManager::Volume(), 0.4f);
    EXPECT_TRUE(SharedObjects::EtatSon());
}

TEST_F(StartupParsersTest, LoginLanguageOfAnotherKindOrOutsideTheGame) {
    // A text that is no language of the game is passed over and the login goes on with fr. A list
    // in the same place is of the wrong kind and fails the reply with 3.
    EXPECT_EQ(Dispatch(ActionsServeur::LOGIN, R"({"login":{"xml_id":3,"info_joueur":{"id":{"lang":"zz/../x"}}}})"), 0);
    EXPECT_EQ(ModelJoueur::Langue, "fr");
    EXPECT_EQ(Dispatch(ActionsServeur::LOGIN, R"({"login":{"xml_id":3,"info_joueur":{"id":{"lang":["fr"]}}}})"), 3);
    EXPECT_EQ(Dispatch(ActionsServeur::LOGIN, R"({"login":{"xml_id":0,"etat_joueur":1}})"), 1);
    EXPECT_EQ(ModelPrincipal::EtatJoueur, -1);
    EXPECT_EQ(Dispatch(ActionsServeur::LOGIN, R"({"login":{"etat_joueur":1}})"), 1);
    EXPECT_EQ(Dispatch(ActionsServeur::LOGIN, R"({"connexion":{"xml_id":1}})"), 2);
}

TEST_F(StartupParsersTest, ProfileCorrectsTheWallet) {
    ModelJoueur::TauxChange = 1.5f;
    EXPECT_EQ(Dispatch(ActionsServeur::PROFIL, R"({"profil":{"xml_id":2,"joueur":{"maj":{"tirelire_new":40,"cav":1}}}})"), 0);
    EXPECT_FLOAT_EQ(ModelJoueur::TauxChange, 1.5f) << "no tc keeps the rate";
    EXPECT_EQ(ModelJoueur::Tirelire, 40);
    EXPECT_EQ(ModelJoueur::AccesCaverne, 1);
    // Presence decides, not the value: a tc that is there but null is read as 0, while the reply
    // above, without tc, kept 1.5.
    EXPECT_EQ(Dispatch(ActionsServeur::PROFIL, R"({"profil":{"xml_id":2,"joueur":{"maj":{"tc":null}}}})"), 0);
    EXPECT_FLOAT_EQ(ModelJoueur::TauxChange, 0.f);
}
