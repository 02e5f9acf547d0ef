// One table over every request class: its action, its form shape and its own
// keys in order, with each conditional key on and off.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "net/ContexteRequetes.h"
#include "net/ControllerExternalData.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/PHP_AchatFidelite.h"
#include "net/PHP_Achat_PP.h"
#include "net/PHP_AppsFlyerConversion.h"
#include "net/PHP_Cadeau_Base.h"
#include "net/PHP_Caverne_Base.h"
#include "net/PHP_Caverne_Init.h"
#include "net/PHP_ChangeLangue.h"
#include "net/PHP_ConnectFB.h"
#include "net/PHP_FB_Feed.h"
#include "net/PHP_GetMessages.h"
#include "net/PHP_GetPaiements.h"
#include "net/PHP_Login_FB.h"
#include "net/PHP_Login_Mobile.h"
#include "net/PHP_Login_Mobile_V2.h"
#include "net/PHP_Login_Site.h"
#include "net/PHP_Match3.h"
#include "net/PHP_Match3_GainObjectif.h"
#include "net/PHP_Match3_Init.h"
#include "net/PHP_Match3_Sauve.h"
#include "net/PHP_Match3_SauveLight.h"
#include "net/PHP_Match3_Vie.h"
#include "net/PHP_PopupNotifs.h"
#include "net/PHP_PreCaverne.h"
#include "home/PHP_Profil.h"
#include "net/PHP_Ranking.h"
#include "net/PHP_Reactivation_Invite.h"
#include "net/PHP_SendMessage.h"
#include "net/PHP_SharedObject.h"
#include "net/PHP_Social_EnvoiJeton.h"
#include "net/PHP_Social_FiltreInvite.h"
#include "net/PHP_Social_Init.h"
#include "net/PHP_Social_Invite.h"
#include "net/PHP_Social_LanceSpin.h"
#include "net/PHP_Social_RecevoirJeton.h"
#include "net/PHP_SyncGameService.h"
#include "net/PHP_UpdateOffresPromo.h"
#include "net/PHP_UpdatePayments.h"
#include "net/PHP_ValidePaiement.h"
#include "net/PHP_Vie_FiltreInvite.h"
#include "net/PHP_Vie_Invite.h"
#include "net/PHP_Vie_Repond.h"
#include "net/PHP_VideoM3.h"
#include "net/Vigenere.h"
#include "net/WebGLInfos.h"
#include "platform/Log.h"

namespace {
using A = ActionsServeur;
using Champs = std::vector<Formulaire::Champ>;

// Switch read by jeton(). The login rows set it in their own setter just before the form is built,
// and SetUp puts it back to false before each test.
bool gJeton = false;
// Stands in for the Facebook session. An empty optional means not connected, and a Login_Mobile
// form then leaves out idfb, langfb, token and fb_lien_profil together.
std::optional<std::string> jeton() { return gJeton ? std::optional<std::string>("FBTOKEN") : std::nullopt; }

// How a request travels. Simple sends each field in clear. Chiffree keeps four fields in clear
// (uid, version_client, plateforme, session) and puts the rest in cr_datas. Mixte sends the whole
// base form in clear and adds cr_datas after it.
enum class Forme { Simple, Chiffree, Mixte };

// One row of the table: how to make the request, then what its form must hold.
struct Cas {
    const char* nom;
    // A factory, not a ready object, so the setter runs inside the test loop, after SetUp and
    // right before ToForm. Rows that write globals such as gJeton depend on that moment.
    std::function<std::unique_ptr<PHP_Base>()> creer;
    A action;
    Forme forme;
    // Order counts, because the finished form is compared as a whole list. A field that is
    // expected empty is still listed, with "" as its value.
    Champs propres;       // plain and mixed: the fields after the base form
    // Written without braces: the loop puts it between the common keys and the closing brace.
    // Simple rows hold nullptr here, and the loop does not read it for them.
    const char* payload;  // ciphered and mixed: the own keys of the payload, as JSON
};

// Makes the factory of a row. R has to be named at the call, since it cannot be deduced from a
// generic lambda; naming it lets [](auto& r) convert to std::function<void(R&)>.
template <class R>
std::function<std::unique_ptr<PHP_Base>()> avec(std::function<void(R&)> regler = {}) {
    // The setter is captured by copy, because the factory stays in the table long after this call
    // has returned.
    return [regler] {
        // Needs a class that can be built without arguments. PHP_Match3 takes its cas in the
        // constructor, so its row writes its own lambda.
        auto r = std::make_unique<R>();
        // An empty std::function tests false, so a row without a setter checks the class with its
        // default values.
        if (regler) regler(*r);
        return std::unique_ptr<PHP_Base>(std::move(r));
    };
}

const std::vector<Cas>& tableau() {
    // Built once, on the first call. The setters do not run here but in the loop, in table order,
    // and the globals they write stay as they are for the rows below. A row that depends on gJeton
    // or SocialPlatform_ID must therefore set it itself.
    static const std::vector<Cas> cas = {
        {"AppsFlyer unset", avec<PHP_AppsFlyerConversion>(), A::SAVE_CONVERSION_DATA, Forme::Simple,
         {{"cost_cents_USD", ""}, {"campagne", ""}, {"media_source", ""}, {"raw", ""}, {"deep_link", ""}}, nullptr},
        {"AppsFlyer set", avec<PHP_AppsFlyerConversion>([](auto& r) {
             r.cost_cents_USD = "12";
             // Two members go out under another key: campaign as campagne, and deep_link_fb as
             // deep_link.
             r.campaign = "c";
             r.media_source = "m";
             r.raw = "{}";
             r.deep_link_fb = "app://x";
         }),
         A::SAVE_CONVERSION_DATA, Forme::Simple,
         {{"cost_cents_USD", "12"}, {"campagne", "c"}, {"media_source", "m"}, {"raw", "{}"}, {"deep_link", "app://x"}},
         nullptr},
        {"ChangeLangue", avec<PHP_ChangeLangue>([](auto& r) { r.langue = "de"; }), A::CHANGE_LANGE, Forme::Simple,
         {{"lang", "de"}}, nullptr},
        {"ConnectFB", avec<PHP_ConnectFB>([](auto& r) {
             r.fb_id = "fb1";
             r.token = "tk";
             // The number is sent as the text "2". The fb_lien_profil of this form is not set by
             // the row; it comes from the LienProfilFacebook hook of the fixture.
             r.etape = 2;
         }),
         A::CONNECT_FB_MOBILE, Forme::Simple,
         {{"fb_id", "fb1"}, {"fb_lien_profil", "https://fb.example/u"}, {"token", "tk"}, {"etape", "2"}}, nullptr},
        {"FB_Feed", avec<PHP_FB_Feed>([](auto& r) { r.type = 6; }), A::FB_FEED, Forme::Simple, {{"type", "6"}}, nullptr},
        {"GetMessages list", avec<PHP_GetMessages>([](auto& r) { r.id = 9; }), A::GET_MESSAGES, Forme::Simple,
         {{"choix", "1"}}, nullptr},
        {"GetMessages open", avec<PHP_GetMessages>([](auto& r) {
             r.choix = PHP_GetMessages::ChoixGetMessage::OuvrirMessage;
             // The id travels with choix 2 and 3. The list row above sets id to 9 as well, yet its
             // form must hold choix alone.
             r.id = 9;
         }),
         A::GET_MESSAGES, Forme::Simple, {{"choix", "2"}, {"id", "9"}}, nullptr},
        {"GetMessages read", avec<PHP_GetMessages>([](auto& r) {
             r.choix = PHP_GetMessages::ChoixGetMessage::MarquerCommeLu;
             r.id = 10;
         }),
         A::GET_MESSAGES, Forme::Simple, {{"choix", "3"}, {"id", "10"}}, nullptr},
        {"GetPaiements", avec<PHP_GetPaiements>(), A::GET_PAIEMENT_MOBILE, Forme::Simple, {}, nullptr},
        {"Login_FB", avec<PHP_Login_FB>([](auto& r) {
             // The height and width expected here are 0, not the 2400 and 1080 of the
             // ContexteRequetes hooks that the mobile logins send.
             r.idfb = "i";
             r.langfb = "fr_FR";
             r.token = "t";
         }),
         A::LOGIN, Forme::Simple,
         {{"idfb", "i"}, {"langfb", "fr_FR"}, {"token", "t"}, {"fb_lien_profil", "https://fb.example/u"},
          {"user_os", "Android OS 14"}, {"fai", ""}, {"hauteur", "0"}, {"largeur", "0"}, {"user_browser_name", ""},
          {"user_browser_version", ""}},
         nullptr},
        {"Login_Mobile without Facebook, gs NULL", avec<PHP_Login_Mobile>([](auto& r) {
             gJeton = false;
             // The text "NULL" counts as no id, so gs_id must be absent although the string is not
             // empty.
             ModelJoueur::SocialPlatform_ID = "NULL";
             r.UID = "dev";
             r.IDFA = "ad";
             r.NOTIF_TOKEN = "push";
         }),
         A::LOGIN, Forme::Simple,
         {{"device_id", "dev"}, {"device_idfa", "ad"}, {"device_lang", "fr"}, {"notifs_id", "push"},
          {"user_os", "Android OS 14"}, {"hauteur", "2400"}, {"largeur", "1080"}, {"deep_link", ""}},
         nullptr},
        {"Login_Mobile with Facebook token and gs id", avec<PHP_Login_Mobile>([](auto& r) {
             // With a token, four Facebook keys come between device_lang and notifs_id, and gs_id
             // follows them. The token value is the one jeton() returns, not a member of the
             // request.
             gJeton = true;
             ModelJoueur::SocialPlatform_ID = "g_123";
             r.UID = "dev";
             r.IDFA = "ad";
             r.FB_ID = "fb9";
             r.FB_LANG = "fr_FR";
             r.DeepLinkFB = "app://go";
         }),
         A::LOGIN, Forme::Simple,
         {{"device_id", "dev"}, {"device_idfa", "ad"}, {"device_lang", "fr"}, {"idfb", "fb9"}, {"langfb", "fr_FR"},
          {"token", "FBTOKEN"}, {"fb_lien_profil", "https://fb.example/u"}, {"gs_id", "g_123"}, {"notifs_id", ""},
          {"user_os", "Android OS 14"}, {"hauteur", "2400"}, {"largeur", "1080"}, {"deep_link", "app://go"}},
         nullptr},
        {"Login_Mobile gs id too short", avec<PHP_Login_Mobile>([](auto&) {
             gJeton = false;
             // Two characters are too few and gs_id is left out, while the five of "g_123" in the
             // row above are enough.
             ModelJoueur::SocialPlatform_ID = "ab";
         }),
         A::LOGIN, Forme::Simple,
         {{"device_id", ""}, {"device_idfa", ""}, {"device_lang", "fr"}, {"notifs_id", ""}, {"user_os", "Android OS 14"},
          {"hauteur", "2400"}, {"largeur", "1080"}, {"deep_link", ""}},
         nullptr},
        {"Login_Mobile_V2 no number", avec<PHP_Login_Mobile_V2>([](auto& r) {
             gJeton = false;
             // A valid id on purpose: the V2 form has no gs_id even when the first version would
             // send one.
             ModelJoueur::SocialPlatform_ID = "g_123";
             r.UID = "dev";
             // Zero means no remembered number, and the key no_joueur_a_decoder is then missing,
             // not sent empty.
             r.no_joueur = 0;
         }),
         A::LOGIN_V2, Forme::Simple,
         {{"device_id", "dev"}, {"device_idfa", ""}, {"device_lang", "fr"}, {"notifs_id", ""},
          {"user_os", "Android OS 14"}, {"hauteur", "2400"}, {"largeur", "1080"}, {"deep_link", ""}},
         nullptr},
        {"Login_Mobile_V2 remembered number", avec<PHP_Login_Mobile_V2>([](auto& r) {
             gJeton = true;
             // FB_LANG is left unset here, and langfb must then go out as the text "null", not as
             // an empty string.
             r.FB_ID = "fb9";
             // Sent in its display form, as the last field: 1234567 becomes "PGW-123-456-7". This
             // holds with UID_ADD at 0, as SetUp leaves it.
             r.no_joueur = 1234567;
         }),
         A::LOGIN_V2, Forme::Simple,
         {{"device_id", ""}, {"device_idfa", ""}, {"device_lang", "fr"}, {"idfb", "fb9"}, {"langfb", "null"},
          {"token", "FBTOKEN"}, {"fb_lien_profil", "https://fb.example/u"}, {"notifs_id", ""},
          {"user_os", "Android OS 14"}, {"hauteur", "2400"}, {"largeur", "1080"}, {"deep_link", ""},
          {"no_joueur_a_decoder", "PGW-123-456-7"}},
         nullptr},
        {"Login_Site", avec<PHP_Login_Site>([](auto& r) {
             // The screen and browser fields of this form come from WebGLInfos, as the last test
             // of the file shows; with nothing loaded there they are "0" and "".
             r.email = "a@b.c";
             r.mdp = "pw";
         }),
         A::LOGIN, Forme::Simple,
         {{"email", "a@b.c"}, {"mdp", "pw"}, {"user_os", "Android OS 14"}, {"fai", ""}, {"hauteur", "0"},
          {"largeur", "0"}, {"user_browser_name", ""}, {"user_browser_version", ""}},
         nullptr},
        {"Match3_Vie", avec<PHP_Match3_Vie>(), A::RECEPTION_VIE, Forme::Simple, {}, nullptr},
        {"PopupNotifs answered", avec<PHP_PopupNotifs>([](auto& r) {
             // device_id is read from ModelJoueur, not from the request, so the global has to be
             // set before ToForm.
             ModelJoueur::UID = "dev7";
             r.cas = 1;
             // Filled in to show that it is dropped: with cas 1 the form has no notif_id. With cas
             // 2, in the next row, the key is sent even when it is empty.
             r.notif_id = "x";
         }),
         A::POPUP_NOTIFS, Forme::Simple, {{"service", "1"}, {"device_id", "dev7"}}, nullptr},
        {"PopupNotifs registration", avec<PHP_PopupNotifs>([](auto& r) {
             ModelJoueur::UID = "dev7";
             r.cas = 2;
         }),
         A::POPUP_NOTIFS, Forme::Simple, {{"service", "2"}, {"device_id", "dev7"}, {"notif_id", ""}}, nullptr},
        {"PreCaverne", avec<PHP_PreCaverne>([](auto& r) {
             // A negative start is passed on unchanged. The count of 30 is not set by the row, so
             // it is the default of the class.
             r.start = -1;
             r.gagnants = 1;
         }),
         A::PRE_CAVERNE, Forme::Simple, {{"start", "-1"}, {"gagnants", "1"}, {"count", "30"}}, nullptr},
        {"Profil page 1", avec<PHP_Profil>([](auto& r) {
             r.choix = PHP_Profil::ChoixProfil::ValidePage1;
             // Filled by position, in the order nom, prenom, email. The accented letter must reach
             // the form unchanged.
             r.page1 = {"Nom", "Prénom", "n@p.fr"};
         }),
         A::PROFIL, Forme::Simple, {{"choix", "2"}, {"nom", "Nom"}, {"prenom", "Prénom"}, {"email", "n@p.fr"}},
         nullptr},
        {"Profil page 2", avec<PHP_Profil>([](auto& r) {
             r.choix = PHP_Profil::ChoixProfil::ValidePage2;
             // The empty second address line is still sent as adresse_2, and the number 33 becomes
             // the text "33".
             r.page2 = {"1 rue", "", "75001", "Paris", 33, "01", "06"};
         }),
         A::PROFIL, Forme::Simple,
         {{"choix", "3"}, {"adresse_1", "1 rue"}, {"adresse_2", ""}, {"cp", "75001"}, {"ville", "Paris"},
          {"pays", "33"}, {"tel_fixe", "01"}, {"tel_mobile", "06"}},
         nullptr},
        {"Profil page 3", avec<PHP_Profil>([](auto& r) {
             r.choix = PHP_Profil::ChoixProfil::ValidePage3;
             r.page3 = {7, 11, 1990, 1};
         }),
         A::PROFIL, Forme::Simple, {{"choix", "4"}, {"jours", "7"}, {"mois", "11"}, {"an", "1990"}, {"genre", "1"}},
         nullptr},
        {"Profil new password", avec<PHP_Profil>([](auto& r) {
             r.choix = PHP_Profil::ChoixProfil::ChangerPass;
             r.pass = "np";
         }),
         A::PROFIL, Forme::Simple, {{"choix", "8"}, {"pass", "np"}}, nullptr},
        {"Profil mail check", avec<PHP_Profil>([](auto& r) {
             r.choix = PHP_Profil::ChoixProfil::ValiderMail;
             // Set although this choice does not use it: the form must carry choix 5 and no pass.
             r.pass = "np";
         }),
         A::PROFIL, Forme::Simple, {{"choix", "5"}}, nullptr},
        {"Ranking affiche", avec<PHP_Ranking>([](auto& r) {
             r.action = PHP_Ranking::ACTION_AFFICHE;
             // The member liste_amis is sent as liste_ami, without the s. The two members set
             // below it belong to other actions and must not appear in this form.
             r.liste_amis = "1,2";
             r.invite_recu = "x";
             r.bouton_demande = 3;
         }),
         A::RANKING, Forme::Simple, {{"action", "affiche"}, {"liste_ami", "1,2"}}, nullptr},
        {"Ranking end of contest", avec<PHP_Ranking>([](auto& r) {
             r.action = PHP_Ranking::ACTION_FIN_CONCOURS;
             // A friend list is present but this action sends no list, so the form ends after
             // action.
             r.liste_amis = "1,2";
         }),
         A::RANKING, Forme::Simple, {{"action", "fin_concours"}}, nullptr},
        {"Ranking invite", avec<PHP_Ranking>([](auto& r) {
             r.action = PHP_Ranking::ACTION_INVITE;
             r.invite_recu = "4,5";
         }),
         A::RANKING, Forme::Simple, {{"action", "invite"}, {"invite_recu", "4,5"}}, nullptr},
        {"Ranking collect friends", avec<PHP_Ranking>([](auto& r) {
             r.action = PHP_Ranking::ACTION_COLLECTE_AMI;
             r.liste_amis = "7";
         }),
         A::RANKING, Forme::Simple, {{"action", "collecte_ami"}, {"liste_ami", "7"}}, nullptr},
        {"Ranking collect solo", avec<PHP_Ranking>([](auto& r) {
             r.action = PHP_Ranking::ACTION_COLLECTE_SOLO;
             // The button number goes with the solo collect; in the affiche row the same value is
             // set and left out.
             r.bouton_demande = 3;
         }),
         A::RANKING, Forme::Simple, {{"action", "collecte_individuelle"}, {"bouton_demande", "3"}}, nullptr},
        {"Reactivation_Invite", avec<PHP_Reactivation_Invite>([](auto& r) { r.invite_recu = "1,2,3"; }), A::RANKING,
         Forme::Simple, {{"type", "2"}, {"action", "invite"}, {"invite_recu", "1,2,3"}}, nullptr},
        {"SendMessage", avec<PHP_SendMessage>([](auto& r) {
             r.sujet = "s";
             r.message = "m";
         }),
         A::SEND_MESSAGES, Forme::Simple, {{"sujet", "s"}, {"message", "m"}}, nullptr},
        {"SharedObject", avec<PHP_SharedObject>([](auto& r) { r.data = R"({"OpenKDO":3})"; }), A::SHARED_OBJECT,
         Forme::Simple, {{"data", R"({"OpenKDO":3})"}}, nullptr},
        {"Social_EnvoiJeton", avec<PHP_Social_EnvoiJeton>([](auto& r) { r.reponse_recu = "8"; }), A::SOCIAL,
         Forme::Simple, {{"cas", "repond"}, {"reponse_recu", "8"}}, nullptr},
        {"Social_FiltreInvite", avec<PHP_Social_FiltreInvite>(), A::SOCIAL, Forme::Simple, {{"cas", "filtre"}}, nullptr},
        {"Social_Init", avec<PHP_Social_Init>(), A::SOCIAL, Forme::Simple, {{"cas", "jackpot_affiche"}}, nullptr},
        {"Social_Invite", avec<PHP_Social_Invite>([](auto& r) { r.invite_recu = "1,2"; }), A::SOCIAL, Forme::Simple,
         {{"type", "1"}, {"cas", "invite"}, {"invite_recu", "1,2"}}, nullptr},
        {"Social_LanceSpin", avec<PHP_Social_LanceSpin>(), A::SOCIAL, Forme::Simple, {{"cas", "jackpot_utilise"}},
         nullptr},
        {"Social_RecevoirJeton", avec<PHP_Social_RecevoirJeton>(), A::SOCIAL, Forme::Simple, {{"cas", "jackpot_lu"}},
         nullptr},
        {"UpdateOffresPromo", avec<PHP_UpdateOffresPromo>(), A::UPDATE_INFOS_PACKS_PAYMENTS, Forme::Simple, {}, nullptr},
        {"UpdatePayments", avec<PHP_UpdatePayments>([](auto& r) { r.liste = "p1,p2"; }), A::UPDATE_PAYMENTS,
         Forme::Simple, {{"payment_ids", "p1,p2"}}, nullptr},
        {"Vie_FiltreInvite", avec<PHP_Vie_FiltreInvite>(), A::FB_VIE, Forme::Simple, {{"cas", "filtre"}}, nullptr},
        {"Vie_Invite", avec<PHP_Vie_Invite>([](auto& r) { r.invite_recu = "5"; }), A::FB_VIE, Forme::Simple,
         {{"type", "0"}, {"cas", "invite"}, {"invite_recu", "5"}}, nullptr},
        {"Vie_Repond", avec<PHP_Vie_Repond>([](auto& r) { r.reponse_recu = "6"; }), A::FB_VIE, Forme::Simple,
         {{"cas", "repond"}, {"reponse_recu", "6"}}, nullptr},

        {"Achat_PP show", avec<PHP_Achat_PP>([](auto& r) {
             r.cas = PHP_Achat_PP::ACHAT_PP_INIT;
             // Ignored when the pop-up is shown: the payload has cas alone. The buy row sets the
             // same 4 and there it is sent, as a JSON number.
             r.choix = 4;
         }),
         A::CAVERNE, Forme::Chiffree, {}, R"("cas":"affiche_popup_nain")"},
        {"Achat_PP buy", avec<PHP_Achat_PP>([](auto& r) {
             r.cas = PHP_Achat_PP::ACHAT_PP_ACHAT;
             r.choix = 4;
         }),
         A::CAVERNE, Forme::Chiffree, {}, R"("cas":"achete_popup_nain","choix":4)"},
        {"AchatFidelite", avec<PHP_AchatFidelite>([](auto& r) { r.offre = 12; }), A::ACHAT_FIDELITE, Forme::Chiffree,
         {}, R"("offre":12)"},
        {"Cadeau_Base", avec<PHP_Cadeau_Base>([](auto& r) {
             r.cas = PHP_Cadeau_Base::CAS_BUY_PIECE;
             // The position set here closes the payload. The onglet_choisi before it is not set by
             // the row, so "pp" comes from the class itself.
             r.position = 3;
         }),
         A::CAVERNE, Forme::Chiffree, {}, R"("cas":"buy_piece","onglet_choisi":"pp","position":3)"},
        {"Caverne_Base", avec<PHP_Caverne_Base>([](auto& r) { r.cas = PHP_Caverne_Base::CAS_DEPENSER_TIRELIRE; }),
         A::CAVERNE, Forme::Chiffree, {}, R"("cas":"tirelire_spend","position":0)"},
        {"Caverne_Init", avec<PHP_Caverne_Init>(), A::CAVERNE, Forme::Chiffree, {}, R"("cas":"affiche_caverne")"},
        {"Match3", [] { return std::unique_ptr<PHP_Base>(std::make_unique<PHP_Match3>("achat_coups")); }, A::MATCH3,
         Forme::Chiffree, {}, R"("cas":"achat_coups")"},
        {"Match3_GainObjectif", avec<PHP_Match3_GainObjectif>([](auto& r) { r.score = "1200"; }), A::MATCH3,
         Forme::Chiffree, {}, R"("cas":"gain_objectif","score":"1200")"},
        {"Match3_Init", avec<PHP_Match3_Init>(), A::MATCH3, Forme::Chiffree, {}, R"("cas":"affiche","init":1)"},
        {"Match3_Sauve", avec<PHP_Match3_Sauve>([](auto& r) { r.partie_client = R"({"etat":"gagne"})"; }), A::MATCH3,
         Forme::Chiffree, {}, R"("cas":"sauve","partie_client":"{\"etat\":\"gagne\"}")"},
        {"Match3_SauveLight", avec<PHP_Match3_SauveLight>([](auto& r) { r.partie_client = "p"; }),
         A::SERVICE_M3_SAVE_EN_COURS, Forme::Chiffree, {}, R"("cas":"sauve_en_cours","partie_client":"p")"},
        {"SyncGameService first", avec<PHP_SyncGameService>([](auto& r) {
             r.gsid = "g";
             r.service_id = 1;
             // With service 1 this number is left out of the payload; with service 2, in the next
             // row, the same 5 is sent after service_demande.
             r.no_sync_demande = 5;
         }),
         A::SYNC_GS, Forme::Mixte, {}, R"("id_game_center":"g","service_demande":1)"},
        {"SyncGameService second", avec<PHP_SyncGameService>([](auto& r) {
             r.gsid = "g";
             r.service_id = 2;
             r.no_sync_demande = 5;
         }),
         A::SYNC_GS, Forme::Mixte, {}, R"("id_game_center":"g","service_demande":2,"no_sync_demande":5)"},
        {"ValidePaiement", avec<PHP_ValidePaiement>([](auto& r) {
             r.id_paiement = "gems_100";
             r.receipt = "rcpt";
             r.code_devise = "EUR";
             // Must be written as the bare number 4.99, without quotes or extra digits, because
             // the payload is compared as text.
             r.prix_devise = 4.99;
         }),
         A::VALIDE_PAIEMENT_MOBILE, Forme::Chiffree, {},
         R"("id_paiement":"gems_100","receipt":"rcpt","code_devise":"EUR","prix_devise":4.99)"},
        {"VideoM3", avec<PHP_VideoM3>(), A::SERVICE_VIDEOS_M3, Forme::Chiffree, {}, R"("cas":"pub_video_vue_ok")"},
    };
    return cas;
}

// Fills the global state that the requests read. Hooks and sessions are static, so they outlive a
// test in the same process and TearDown has to undo them.
class RequetesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Becomes the session field, which is expected both in the clear fields and in the common
        // keys of the payload.
        PHP_Base::static_session = "S1";
        ContexteRequetes::DeviceLang = [] { return std::string("fr"); };
        ContexteRequetes::UserOS = [] { return std::string("Android OS 14"); };
        ContexteRequetes::HauteurEcran = [] { return 2400; };
        ContexteRequetes::LargeurEcran = [] { return 1080; };
        // The function is installed once, and it looks at gJeton each time it is called. A row can
        // therefore connect or disconnect Facebook without touching the hook.
        ContexteRequetes::JetonFacebook = &jeton;
        ContexteRequetes::LienProfilFacebook = [] { return std::string("https://fb.example/u"); };
        // This offset is added to a player number before display, so any other value would change
        // the expected "PGW-123-456-7".
        ModelPrincipal::UID_ADD = 0;
        ModelJoueur::Init();
        gJeton = false;
    }
    void TearDown() override {
        PHP_Base::static_session.reset();
        ContexteRequetes::Reinitialiser();
        ModelJoueur::Init();
    }
};
}  // namespace

// Builds each row's request under the same identity, then compares the whole form. A missing,
// extra or misplaced field fails the row just as a wrong value does.
TEST_F(RequetesTest, EveryClassBuildsItsForm) {
    const Champs base = {{"xml_id", "4242"}, {"uid", "777"},     {"lid", "3"},
                         {"version_client", "3.2"}, {"plateforme", "android"}, {"session", "S1"}};
    // Left open on purpose: a comma, the payload of the row and the closing brace are added later.
    // The order differs from the clear form, with lid before uid, and xml_id and lid are numbers
    // while uid is a string.
    const std::string communs =
        R"({"xml_id":4242,"lid":3,"uid":"777","version_client":"3.2","plateforme":"android","session":"S1")";
    // The cipher key comes from this earlier id, not from the xml_id of the request. With 123456
    // against 4242, a payload ciphered with the wrong one would not decrypt to the expected text.
    const std::int32_t old_xml = 123456;
    for (const auto& c : tableau()) {
        // Adds the name of the row to a failure message; without it the failures of all the rows
        // would look alike.
        SCOPED_TRACE(c.nom);
        auto r = c.creer();
        r->xml_id = 4242;
        r->uid = "777";
        r->lid = 3;
        EXPECT_EQ(r->num_action, c.action);
        // The controller keeps its own answer on which actions are ciphered. It must agree with
        // the form built: false for Simple, true for Chiffree and Mixte.
        EXPECT_EQ(ControllerExternalData::EstCryptee(c.action), c.forme != Forme::Simple);
        const Formulaire f = r->ToForm(old_xml);
        Champs attendu;
        if (c.forme == Forme::Chiffree) {
            // xml_id and lid are missing from the clear fields here; they travel inside the
            // payload.
            attendu = {{"uid", "777"}, {"version_client", "3.2"}, {"plateforme", "android"}, {"session", "S1"}};
        } else {
            attendu = base;
            attendu.insert(attendu.end(), c.propres.begin(), c.propres.end());
        }
        if (c.forme != Forme::Simple) {
            // Stops the test before the value is dereferenced below. The rows after a failing one
            // are then not checked.
            ASSERT_TRUE(f.Contient("cr_datas"));
            const std::string json =
                Vigenere::DecrypteVigenere(*f.Valeur("cr_datas"), ControllerExternalData::GetSecureKey(old_xml), false);
            // A comparison of text, so the order of the keys counts too. For AchatFidelite the end
            // must read "session":"S1","offre":12}.
            EXPECT_EQ(json, communs + "," + c.payload + "}");
            // The ciphertext is taken from the form itself, as its content has just been checked.
            // What the next comparison adds is that cr_datas stands last and alone after the clear
            // fields.
            attendu.push_back({"cr_datas", *f.Valeur("cr_datas")});
        }
        EXPECT_EQ(f.Champs(), attendu);
    }
}

TEST_F(RequetesTest, DeepLinkOfTheFirstLoginIsReportedToTheServerLog) {
    // Static, so the lambda below can use it without a capture. It is cleared first because it
    // keeps its content if the test is repeated in the same process.
    static std::vector<std::string> rapports;
    rapports.clear();
    ContexteRequetes::RapportServeur = [](std::string_view m) { rapports.emplace_back(m); };
    PHP_Login_Mobile v1;
    // A login with no deep link must report nothing.
    v1.ToForm(0);
    v1.DeepLinkFB = "app://promo";
    v1.ToForm(0);
    PHP_Login_Mobile_V2 v2;
    v2.DeepLinkFB = "app://promo";
    // The V2 login carries the same link but must not report it, so one line is expected from the
    // three forms.
    v2.ToForm(0);
    EXPECT_EQ(rapports, (std::vector<std::string>{"[Login] AppOpenURL, app://promo"}));
}

TEST_F(RequetesTest, PlayerNumberDisplayForm) {
    // Hides the Cas of the table inside this test.
    struct Cas {
        std::int32_t numero;
        std::int32_t ajout;
        const char* attendu;
    };
    // Check letters computed apart from the client: first three symbols of the
    // grouped number ciphered with itself over the limited alphabet, in capitals.
    const Cas cas[] = {
        {1234567, 0, "PGW-123-456-7"},
        {1234000, 567, "PGW-123-456-7"},
    };
    for (const auto& c : cas) {
        // The offset is added before the number is grouped and ciphered: 1234000 + 567 gives the
        // same text as 1234567 with no offset.
        ModelPrincipal::UID_ADD = c.ajout;
        EXPECT_EQ(ModelPrincipal::GetIDJ_Crypt(c.numero), c.attendu);
    }
    ModelPrincipal::UID_ADD = 0;
    // substr(3) skips the check letters, so this looks at the grouping alone: threes from the
    // left, each group after a dash.
    EXPECT_EQ(ModelPrincipal::GetIDJ_Crypt(123456).substr(3), "-123-456");  // no dash at the end
    EXPECT_EQ(ModelPrincipal::GetIDJ_Crypt(123).substr(3), "-123");
    // The three characters are one check letter, the dash and the digit.
    EXPECT_EQ(ModelPrincipal::GetIDJ_Crypt(5).size(), 3u);  // one check letter for one digit
    // GetIDJ takes its number from ModelJoueur and must give the same display form as
    // GetIDJ_Crypt.
    ModelJoueur::IDJoueur = 1234567;
    EXPECT_EQ(ModelPrincipal::GetIDJ(), "PGW-123-456-7");
}

TEST_F(RequetesTest, ClientIdIsDrawnAnewAtEveryInit) {
    ModelPrincipal::Init();
    const std::string premier = ModelPrincipal::game_id;
    ModelPrincipal::Init();
    EXPECT_NE(ModelPrincipal::game_id, premier);
    // Read as long long, so that a value above the upper bound is still parsed and then fails on
    // the check below.
    const long long v = std::stoll(ModelPrincipal::game_id);
    EXPECT_GE(v, 1);
    EXPECT_LT(v, 1999999999);
    // stoll would accept leading zeros, so a padded id needs a check of its own.
    EXPECT_NE(ModelPrincipal::game_id.front(), '0');
}

TEST_F(RequetesTest, WebLoginsReadTheLaunchParameters) {
    // Types are mixed on purpose: the width is a string and the height a number, one flag is 1 and
    // the other "0", the browser version is a number and session_id is null. Each must still be
    // read into the type of its field.
    const auto d = platform::Json::parse(
        R"({"isp":"Orange","screen_width":"1280","screen_height":720,"browser_name":"Fx","browser_version":99,)"
        R"("forceSocial":1,"forceConnectFB":"0","session_id":null})");
    // A leftover value whose key is missing from the JSON: reading must reset it to "", not keep
    // it.
    WebGLInfos::forceFBID = "x";
    WebGLInfos::FromDatas(&d);
    EXPECT_EQ(WebGLInfos::maxWidth, 1280);
    EXPECT_TRUE(WebGLInfos::forceSocial);
    EXPECT_FALSE(WebGLInfos::forceConnectFB);
    EXPECT_EQ(WebGLInfos::forceFBID, "");
    EXPECT_EQ(WebGLInfos::session_id, "");
    WebGLInfos::FromDatas(nullptr);  // nothing to read, nothing changes
    PHP_Login_Site r;
    const Formulaire f = r.ToForm(0);
    EXPECT_EQ(*f.Valeur("fai"), "Orange");
    // 720 comes from the launch parameters; the 2400 of the HauteurEcran hook is not used by this
    // login.
    EXPECT_EQ(*f.Valeur("hauteur"), "720");
    EXPECT_EQ(*f.Valeur("largeur"), "1280");
    EXPECT_EQ(*f.Valeur("user_browser_name"), "Fx");
    EXPECT_EQ(*f.Valeur("user_browser_version"), "99");
    // An empty object resets the fields, whereas nullptr above left them alone. It also leaves the
    // statics empty for the web login rows of the table, which expect "" and 0 if they run later
    // in the same process.
    const auto vide = platform::Json::object();
    WebGLInfos::FromDatas(&vide);
    EXPECT_EQ(WebGLInfos::isp, "");
    EXPECT_EQ(WebGLInfos::maxHeight, 0);
}
