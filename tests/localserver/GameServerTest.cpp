/*
 * Runs the local game server over loopback HTTP and checks its answers, mostly through the
 * client's own request classes so that both sides of the protocol are exercised. The fixture's
 * login opens a session, which later actions carry, and oldXml_ holds the id that keys the next
 * ciphered payload, so a test that leaves the normal order has to adjust it by hand. Tests that
 * need time to pass install their own clock and restart the server. The start-up tests build their
 * servers directly, without the fixture.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "Fixtures.h"
#include "TextFiles.h"
#include "net/ModelTexte.h"
#include "support/road/LocalServerFixture.h"
#include "net/ModelPrincipal.h"
#include "net/PHP_AppsFlyerConversion.h"
#include "net/PHP_ChangeLangue.h"
#include "net/Vigenere.h"
#include "net/PHP_GetPaiements.h"
#include "net/PHP_Match3_Init.h"
#include "net/PHP_Match3_Sauve.h"
#include "net/PHP_Match3_SauveLight.h"
#include "net/PHP_Match3_Vie.h"
#include "net/PHP_PopupNotifs.h"
#include "net/PHP_SharedObject.h"
#include "net/PHP_SyncGameService.h"
#include "net/PHP_UpdateOffresPromo.h"
#include "net/PHP_VideoM3.h"
#include "net/ParamServeur.h"

namespace localserver::testing {
namespace {

using platform::Json;

TEST_F(LocalServerTest, PingAndStaticFiles) {
    httplib::Client client("127.0.0.1", server_->port());
    struct Case {
        const char* path;
        const char* type;
        const char* head;  // first bytes of the body
    } cases[] = {
        {"/coinFacebook/services/ping.php", "text/plain", "OK"},
        {"/textes/fr.txt", "text/plain; charset=utf-8", "## "},
        {"/textes/it.txt", "text/plain; charset=utf-8", "## "},
        {"/images/tavra/levels/level_1.png", "image/png", "\x89PNG"},
        {"/images/tavra_sd/levels/level_2.png", "image/png", "\x89PNG"},
        {"/musiques/cbr/track_15.wav", "audio/wav", "RIFF"},
        {"/pages/profil.html", "text/html; charset=utf-8", "<!doctype html>"},
    };
    for (const auto& c : cases) {
        auto res = client.Get(c.path);
        ASSERT_TRUE(res) << c.path;
        EXPECT_EQ(res->status, 200) << c.path;
        EXPECT_EQ(res->get_header_value("Content-Type"), c.type) << c.path;
        // rfind from position 0 can match only at the very start, so this is a "begins with" test
        // that does not scan the whole file.
        EXPECT_EQ(res->body.rfind(c.head, 0), 0u) << c.path;
    }
    auto profil = client.Get("/pages/profil.html");
    ASSERT_TRUE(profil);
    // The profile and mailbox pages carry an answer for their closing, each with its own name; the
    // help page has none.
    EXPECT_NE(profil->body.find("<meta name=\"stub-close-answer\" content=\"close_profil\">"), std::string::npos);
    EXPECT_NE(client.Get("/pages/messagerie.html")->body.find("close_messagerie"), std::string::npos);
    EXPECT_EQ(client.Get("/pages/aide.html")->body.find("stub-close-answer"), std::string::npos);
    // The two escaped names decode to a script tag and to a name holding a double quote. They get
    // a plain 404 like any unknown page.
    for (const char* path : {"/textes/xx.txt", "/pages/%3Cscript%3E.html", "/pages/a%22b.html", "/nowhere"}) {
        auto missing = client.Get(path);
        ASSERT_TRUE(missing) << path;
        EXPECT_EQ(missing->status, 404) << path;
    }
}

// The shop's legal text: the INIT's address with "{lang}" gives each language its own page.
TEST_F(LocalServerTest, TheShopsLegalTextComesInEachLanguage) {
    httplib::Client client("127.0.0.1", server_->port());
    const std::string modele = "/pages/legal_boutique_{lang}.html";
    std::map<std::string, std::string> titres{
        {"en", "Shop terms"}, {"fr", "Conditions de la boutique"}, {"de", "Shop-Bedingungen"}, {"it", "Condizioni del negozio"}};
    for (const auto& [lang, titre] : titres) {
        std::string chemin = modele;
        // 6 is the length of "{lang}", so for French the path becomes
        // /pages/legal_boutique_fr.html.
        chemin.replace(chemin.find("{lang}"), 6, lang);
        auto res = client.Get(chemin.c_str());
        ASSERT_TRUE(res) << lang;
        EXPECT_EQ(res->status, 200) << lang;
        EXPECT_NE(res->body.find("<h1>" + titre + "</h1>"), std::string::npos) << lang;
        EXPECT_NE(res->body.find("lang=\"" + lang + "\""), std::string::npos) << lang;
    }
}

// The account pages follow the language the player plays in, and a page asked
// for in a language ("?lang=") comes in it when it is written in it.
TEST_F(LocalServerTest, TheAccountPagesAndTheCaveHelpComeInThePlayersLanguage) {
    login(false);
    ASSERT_TRUE(PHP_Base::static_session);
    httplib::Client client("127.0.0.1", server_->port());
    // The pages are opened outside the exchange service, so the session travels in the address to
    // tell the server which player is reading.
    const std::string session = "?session=" + *PHP_Base::static_session;
    struct Case {
        const char* lang;
        const char* profil;
        const char* ecrire;
        const char* tropCourt;  // the refusal of a message too short
        const char* caverne;
    } cases[] = {
        {"en", "<h1>My profile</h1>", "<h1>Write to us</h1>", "a message of 10 at least", "<h1>The gift cave</h1>"},
        {"fr", "<h1>Mon profil</h1>", "<h1>Nous écrire</h1>", "un message de 10 au moins", "<h1>La caverne aux cadeaux</h1>"},
        {"de", "<h1>Mein Profil</h1>", "<h1>Schreib uns</h1>", "eine Nachricht mit mindestens 10", "<h1>Die Geschenkhöhle</h1>"},
        {"it", "<h1>Il mio profilo</h1>", "<h1>Scrivici</h1>", "un messaggio di almeno 10", "<h1>La caverna dei regali</h1>"},
    };
    for (const auto& c : cases) {
        PHP_ChangeLangue langue;
        langue.langue = c.lang;
        // The two account pages below are asked for without a language; this change, stored with
        // the player, is what decides theirs.
        send(langue);
        auto profil = client.Get(("/pages/profil.html" + session).c_str());
        ASSERT_TRUE(profil) << c.lang;
        EXPECT_NE(profil->body.find(c.profil), std::string::npos) << c.lang << ": " << profil->body;
        auto ecrire = client.Get(("/pages/messagerie.html" + session).c_str());
        ASSERT_TRUE(ecrire) << c.lang;
        EXPECT_NE(ecrire->body.find(c.ecrire), std::string::npos) << c.lang;
        // "court" has 5 characters, under the minimum of 10, so the page comes back with its
        // refusal in the player's language.
        auto refus = client.Post(("/pages/messagerie.html" + session).c_str(), "sujet=ab&message=court",
                                 "application/x-www-form-urlencoded");
        ASSERT_TRUE(refus) << c.lang;
        EXPECT_NE(refus->body.find(c.tropCourt), std::string::npos) << c.lang << ": " << refus->body;
        // The help page is fetched without a session, so its language comes from the address
        // alone.
        auto caverne = client.Get((std::string("/pages/aide_caverne.html?lang=") + c.lang).c_str());
        ASSERT_TRUE(caverne) << c.lang;
        EXPECT_NE(caverne->body.find(c.caverne), std::string::npos) << c.lang;
    }
    // A language no page is written in reads the English page.
    EXPECT_NE(client.Get("/pages/aide_caverne.html?lang=es")->body.find("<h1>The gift cave</h1>"), std::string::npos);
    // A value shaped like a path is treated as one more unknown language and gets the English
    // page.
    EXPECT_NE(client.Get("/pages/aide_caverne.html?lang=../x")->body.find("<h1>The gift cave</h1>"), std::string::npos);
}

// The gems the locked cave promises for a completed profile: granted once, on
// the save that completes it, and announced to the game in the answer page.
TEST_F(LocalServerTest, TheProfileBonusIsGrantedOnceWhenTheProfileIsComplete) {
    auto premier = login(false);
    ASSERT_TRUE(PHP_Base::static_session);
    // The amount is taken from the login reply, so the test follows the fixture if the promised
    // bonus changes.
    const int promis = premier["login"]["bonus_profil"].get<int>();
    ASSERT_GT(promis, 0);
    const int avant = premier["login"]["info_joueur"]["consommable"]["gem"].get<int>();
    httplib::Client client("127.0.0.1", server_->port());
    const std::string page = "/pages/profil.html?session=" + *PHP_Base::static_session;
    const auto envoyer = [&](const std::string& form) {
        auto r = client.Post(page.c_str(), form, "application/x-www-form-urlencoded");
        return r ? r->body : std::string();
    };
    // The name and e-mail only: saved, no gems yet.
    const std::string nom = "prenom=Marie&nom=Curie&email=marie%40example.com";
    EXPECT_EQ(envoyer(nom).find("bonus_recu"), std::string::npos);
    // The address completes it: the gems come with the answer, and only once.
    const std::string complet = nom + "&adresse_1=1+rue+Pierre&cp=75005&ville=Paris";
    // The answer sits percent-encoded in the page: %22 is a double quote and %3A a colon, so this
    // looks for "bonus_recu": followed by the promised amount.
    EXPECT_NE(envoyer(complet).find("%22bonus_recu%22%3A" + std::to_string(promis)), std::string::npos);
    // The same complete form once more: the profile is still complete, but the passage from
    // incomplete to complete is already behind it.
    EXPECT_EQ(envoyer(complet).find("bonus_recu"), std::string::npos);
    auto ensuite = login(false);
    // A new login reads the wallet from the server, which shows the gems were stored and not just
    // announced. They are added once for three saves.
    EXPECT_EQ(ensuite["login"]["info_joueur"]["consommable"]["gem"].get<int>(), avant + promis);
    EXPECT_EQ(ensuite["login"]["bonus_profil"], 0) << "a bonus granted is promised no more";
}

TEST_F(LocalServerTest, TextFilesHoldEveryTextIdOfTheClientInEveryLanguage) {
    httplib::Client client("127.0.0.1", server_->port());
    std::map<std::string, std::string> files;
    for (const char* lang : {"fr", "en", "de", "it"}) {
        auto res = client.Get((std::string("/textes/") + lang + ".txt").c_str());
        ASSERT_TRUE(res);
        files[lang] = res->body;
        auto ids = textIdsIn(res->body);
        for (const auto& id : ModelTexte::Ids()) EXPECT_TRUE(ids.count(id.id)) << lang << " lacks " << id.nom;
        for (int id : ModelTexte::LEVEL_NAMES) {
            // Negative entries in the level name table stand for no text, so there is nothing to
            // find in the files.
            if (id < 0) continue;
            EXPECT_TRUE(ids.count(id)) << lang << " lacks level name " << id;
        }
    }
    // The project's own wording stays ahead of the generated texts.
    EXPECT_NE(files["fr"].find("2215=Connexion perdue"), std::string::npos);
    EXPECT_NE(files["de"].find("2215=Verbindung verloren"), std::string::npos);
    EXPECT_EQ(files["fr"].find("2215=Popup"), std::string::npos);
}

TEST(TextFilesTest, IdsOfAFile) {
    // A text counts when the line after the separator is a number followed by "=". Both line
    // endings are accepted, and "7=b=c" counts because only the first "=" divides. "x=no" has no
    // number and "9" has no "=", which leaves 7 and 12.
    EXPECT_EQ(textIdsIn("## note\n<|>texte\n12=a\n<|>texte\r\n7=b=c\n<|>texte\nx=no\n<|>texte\n9\n"),
              (std::set<int>{7, 12}));
    auto done = completeTextFile("<|>texte\n2215=Mine", "de");
    // The input ends without a line break, so one has to be added before further texts are
    // appended, or the next separator would run into "Mine".
    EXPECT_NE(done.find("2215=Mine\n"), std::string::npos);
    EXPECT_EQ(textIdsIn(done).count(2216), 1u);
    // A missing text reads as a sentence of the file's language, never as an id's name.
    EXPECT_NE(done.find("\n2216=Dieser Text (Nr. 2216) folgt bald.\n"), std::string::npos);
    EXPECT_EQ(done.find("Popup"), std::string::npos);
    // A language without a sentence of its own falls back to the English one.
    EXPECT_EQ(standInText("xx", 7), "This text (no. 7) is coming soon.");
}

TEST_F(LocalServerTest, InitCarriesEveryAddressKeyTheClientTakes) {
    auto reply = init();
    ASSERT_TRUE(reply["ij"].is_object());
    const auto& ij = reply["ij"];
    // nextXml_ is the number the next request will take, so the one just sent had nextXml_ - 1.
    EXPECT_EQ(ij["x"], nextXml_ - 1);
    EXPECT_GE(ij["ts"].get<long long>(), 1);
    EXPECT_EQ(ij["la"].get<std::string>().size(), 2u);
    EXPECT_FALSE(ij["session"].get<std::string>().empty());
    const auto& v = ij["v"];
    EXPECT_LE(v["f14"].size(), 23u);
    EXPECT_EQ(v["f3"].size(), 23u);  // the root and the 22 tracks
    EXPECT_NE(v["f13"].get<std::string>().find("{lang}"), std::string::npos);
    // The client's table took every action but DECO, all under the local server.
    for (int n = 0; n < NB_ACTIONS_SERVEUR; ++n) {
        // Walks the whole enumeration instead of a list, so an action added later without an
        // address in the INIT reply fails here by name.
        auto action = static_cast<ActionsServeur>(n);
        std::string url = ParamServeur::GetURL(action);
        if (action == ActionsServeur::DECO) {
            EXPECT_EQ(url, "");
            continue;
        }
        EXPECT_EQ(url.rfind(server_->baseUrl(), 0), 0u) << NomAction(action) << ": " << url;
    }
    // Every INIT opens a new session.
    auto again = init();
    // The first session is compared with that of a second INIT sent by the same client.
    EXPECT_NE(again["ij"]["session"], ij["session"]);
}

TEST_F(LocalServerTest, LoginNewThenReturningPlayer) {
    auto first = login(true);
    const auto& l = first["login"];
    EXPECT_EQ(l["xml_id"], nextXml_ - 1);
    EXPECT_EQ(l["etat"]["jeu"], 2);
    EXPECT_EQ(l["etat_joueur"], 1);
    EXPECT_TRUE(l["info_joueur"]["id"]["isFBuser"].is_boolean());
    EXPECT_TRUE(l["boutons"]["message_clignote"].is_boolean());
    EXPECT_EQ(l["popup"].size(), 1u);  // the welcome message, for a new player only
    // The number given to the new player is the thread through the rest of the test: both later
    // logins must lead back to it.
    const auto idj = l["info_joueur"]["id"]["idj"].get<std::int32_t>();
    ASSERT_GT(idj, 0);
    EXPECT_TRUE(platform::parseJson(l["shared"]["datas"].get<std::string>()).has_value());

    // The second flow sends back the number the client shows, check letters first.
    auto second = login(true, idj);
    EXPECT_EQ(second["login"]["info_joueur"]["id"]["idj"], idj);
    EXPECT_TRUE(second["login"]["popup"].empty());
    // The count goes up with each login in this test, though nothing here moves the clock: 2 on
    // this login and 3 on the next.
    EXPECT_EQ(second["login"]["info_joueur"]["commercial"]["jours_visites"], 2);

    // The first flow finds the player by device.
    auto v1 = login(false);
    EXPECT_EQ(v1["login"]["info_joueur"]["id"]["idj"], idj);
    EXPECT_EQ(v1["login"]["info_joueur"]["commercial"]["jours_visites"], 3);
}

TEST_F(LocalServerTest, LoginRefusesUnknownOrAlteredNumbers) {
    auto first = login(true);
    const auto idj = first["login"]["info_joueur"]["id"]["idj"].get<std::int32_t>();
    // No player was created that far above the first one, so the number is well formed but belongs
    // to nobody. The refusal is still a normal login reply that echoes the request's id.
    auto unknown = login(true, idj + 5000);
    EXPECT_EQ(unknown["login"]["status"], "idj_invalide");
    EXPECT_EQ(unknown["login"]["xml_id"], nextXml_ - 1);

    // Right digits, wrong check letters.
    std::string coded = ModelPrincipal::GetIDJ_Crypt(idj);
    // The check letters lead the coded number, so changing the first character leaves the digits
    // intact. The choice between Y and Z makes sure the letter really differs.
    coded[0] = coded[0] == 'Z' ? 'Y' : 'Z';
    // Written out field by field, because the altered code has to reach the server exactly as it
    // stands.
    auto altered = post(pathOf(ActionsServeur::LOGIN_V2),
                        {{"xml_id", "77"}, {"uid", uid_}, {"lid", "9"}, {"version_client", "3.2"},
                         {"plateforme", "android"}, {"session", *PHP_Base::static_session},
                         {"device_id", "x"}, {"no_joueur_a_decoder", coded}});
    ASSERT_TRUE(altered);
    EXPECT_NE(altered->body.find("idj_invalide"), std::string::npos) << altered->body;
}

TEST_F(LocalServerTest, Match3DisplayLoadsAValidBoardInACipheredReply) {
    login(true);
    PHP_Match3_Init request;
    auto raw = sendRaw(request);
    ASSERT_TRUE(raw);
    ASSERT_FALSE(raw->body.empty());
    // Readable JSON would begin with a brace. The reply is therefore put through readable, with
    // its own request, before it is parsed.
    EXPECT_NE(raw->body[0], '{');  // ciphered on the wire
    auto reply = platform::parseJson(readable(request, raw->body));
    ASSERT_TRUE(reply);
    const auto& m = (*reply)["service_m3"];
    EXPECT_EQ(m["xml_id"], request.xml_id);
    EXPECT_EQ(m["init"], 1);
    EXPECT_EQ(m["cas"], "affiche");
    EXPECT_TRUE(m.contains("temps_max") && m.contains("temps_min"));
    const auto& p = m["partie"];
    EXPECT_EQ(p["etat"], "en_cours");
    std::string why;
    // The board is judged by the same check the fixtures must pass, using the size given in the
    // reply.
    EXPECT_TRUE(isValidPlan(p["plan"], p["ligne"].get<int>(), p["colonne"].get<int>(), &why)) << why;
    EXPECT_EQ(p["info_niv"]["niveau"], 1);
    EXPECT_EQ(m["niv_affiche"]["niveau"], 1);
    EXPECT_EQ(m["capital"]["vie"]["quant"], 5);

    // The payload was read: the server saw the case inside cr_datas.
    auto seen = server_->requests().back();
    // The server records what it deciphered, so this proves the request direction; the checks
    // above prove the reply direction.
    EXPECT_EQ(seen.action, "MATCH3");
    EXPECT_EQ(seen.payload["cas"], "affiche");
    EXPECT_EQ(seen.payload["init"], 1);
}

TEST_F(LocalServerTest, CipheredPayloadKeyedByARetryIdIsRead) {
    login(true);
    // The fault answers the first display with an order to retry that names id 777, in place of
    // the level.
    arm({{"target", "MATCH3"}, {"kind", "retry"}, {"xml_id", "777"}});
    PHP_Match3_Init first;
    auto asked = send(first);
    ASSERT_TRUE(asked["erreur_xml_must_retry"].is_object());
    // The client keys its next payload with the id the server named.
    oldXml_ = asked["erreur_xml_must_retry"]["xml_id"].get<std::int32_t>();
    PHP_Match3_Init again;
    auto reply = send(again);
    EXPECT_EQ(reply["service_m3"]["xml_id"], again.xml_id);
}

TEST_F(LocalServerTest, UnreadablePayloadIsRefused) {
    login(true);
    // The session is valid here, so the refusal comes from the payload alone: it cannot be
    // deciphered with any key the server tries.
    oldXml_ = 123456;  // a key the server never handed out
    PHP_Match3_Init request;
    auto res = sendRaw(request);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body, "WRONG DATAS XML");
}

TEST_F(LocalServerTest, ActionWithoutSessionIsDisconnected) {
    init();
    PHP_Base::static_session = "not-a-session";
    PHP_Match3_Init request;
    // The payload reads (key 0 is always tried) but no player is behind the session.
    oldXml_ = 0;
    // The refusal differs from that of an unreadable payload, so the client can tell a lost
    // session from a wrong key.
    auto res = sendRaw(request);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body, "ERREUR SITE DECO");
}

namespace {
// A record as the client writes it: its integrity pair from the level texts
// ("1".."5", the fixture levels) picked by the digits of the moves count.
std::string saveRecord(const char* etat, int move, const std::string& score, const Json& plan) {
    // Each digit below 5 picks the level text one above it: a move count of 4 gives "5" and 10
    // gives "21". Digits from 5 to 9 are skipped, as there are only five texts.
    std::string clair;
    for (char c : std::to_string(move))
        if (c >= '0' && c <= '9' && c - '0' < 5) clair += std::to_string(c - '0' + 1);
    // The pair is the picked text twice, once enciphered with the record's gid as key and once in
    // clear. The two must agree, so the gid and the key have to be changed together.
    return platform::toCompactJson(Json{{"etat", etat},
                                        {"move", move},
                                        {"final_move", -1},
                                        {"score", score},
                                        {"plan", plan},
                                        {"cdsi", Vigenere::CrypteVigenere(clair, "424242", false)},
                                        {"cdsi_o", clair},
                                        {"gid", "424242"}});
}
}  // namespace

TEST_F(LocalServerTest, LightSaveResumesAfterRestart) {
    login(true);
    Json plan = Json::array();
    // The rows match the 5 by 5 board of the first level and hold well-formed codes, so the save
    // is accepted.
    for (int r = 0; r < 5; ++r) plan.push_back(Json::array({"131", "141", "121", "131", "141"}));
    PHP_Match3_SauveLight save;
    // The score is the middle part between the underscores: "A1_1234_FF" comes back as 1234 once
    // the level is displayed again.
    save.partie_client = saveRecord("en_cours", 4, "A1_1234_FF", plan);
    auto saved = send(save);
    EXPECT_EQ(saved["service_m3_light"]["status"], 1);
    EXPECT_EQ(saved["service_m3_light"]["xml_id"], save.xml_id);

    Json badPlan = plan;
    // A row that is too short and holds a letter in its code. The save is answered with status 0
    // and must not replace the good one: after the restart the moves are still 4, not 3.
    badPlan[0] = Json::array({"1x1"});
    PHP_Match3_SauveLight bad;
    bad.partie_client = saveRecord("en_cours", 3, "A1_1_FF", badPlan);
    EXPECT_EQ(send(bad)["service_m3_light"]["status"], 0);

    restartServer();
    // No reply has been read in the new run, so there is no earlier id to key a payload with and
    // the client begins again from 0.
    oldXml_ = 0;  // a new run of the client
    login(false);  // same device, same account
    PHP_Match3_Init display;
    auto m = send(display)["service_m3"];
    EXPECT_EQ(m["partie"]["plan"], plan);
    EXPECT_EQ(m["partie"]["coup"], 4);
    EXPECT_EQ(m["partie"]["score"], 1234);

    // A forced save goes through the level action with the same record.
    plan[1][1] = "251";
    // One cell, the moves and the score all differ from the light save, so the checks below cannot
    // pass on the older record.
    PHP_Match3_Sauve forced;
    forced.partie_client = saveRecord("en_cours", 2, "B_77_C", plan);
    send(forced);
    PHP_Match3_Init again;
    m = send(again)["service_m3"];
    EXPECT_EQ(m["partie"]["plan"], plan);
    EXPECT_EQ(m["partie"]["coup"], 2);
    EXPECT_EQ(m["partie"]["score"], 77);
}

TEST_F(LocalServerTest, WinAdvancesOnceEvenWhenResent) {
    auto l = login(true);
    const int gems = l["login"]["info_joueur"]["consommable"]["gem"].get<int>();
    PHP_Match3_Sauve win;
    win.partie_client = saveRecord("gagne", 3, "1_500_2", Json::array());
    auto first = sendRaw(win);
    // A resend after a time-out carries the same id and key.
    --nextXml_;
    // Both counters step back, so the second sending takes the same id and key as the first and
    // looks to the server like a repeat.
    --lid_;
    auto resent = sendRaw(win);
    ASSERT_TRUE(first && resent);
    // The repeat gets the first reply again, byte for byte; the win is not played a second time.
    EXPECT_EQ(first->body, resent->body);
    auto m = platform::parseJson(readable(win, first->body)).value()["service_m3"];
    // The reply was deciphered by hand, so the id for the next payload is moved on by hand too.
    oldXml_ = win.xml_id;
    EXPECT_EQ(m["partie"]["etat"], "gagne");
    EXPECT_TRUE(m["objectif"]["gagne"].get<bool>());

    PHP_Match3_Init display;
    auto next = send(display)["service_m3"];
    EXPECT_EQ(next["partie"]["info_niv"]["niveau"], 2);
    // Two sendings of one win add 10 gems, not 20, and the level went from 1 to 2, not to 3.
    EXPECT_EQ(next["capital"]["gem"], gems + 10);  // the reward, once

    PHP_Match3_Sauve loss;
    // No moves left gives the digit 0 and so the text "1" in the integrity pair. The loss takes
    // one of the five lives.
    loss.partie_client = saveRecord("perdu", 0, "1_0_2", Json::array());
    auto lost = send(loss)["service_m3"];
    EXPECT_EQ(lost["partie"]["etat"], "perdu");
    EXPECT_EQ(lost["capital"]["vie"]["quant"], 4);
}

// Each won board fills the bonus gauge by a quarter; the full gauge raises the
// mode for an hour with the gauge empty again, and the mode ends on its time.
TEST_F(LocalServerTest, WonBoardsFillTheBonusGaugeAndAFullOneRaisesTheModeForAnHour) {
    auto now = std::make_shared<long long>(2'000'000'000);
    // The server's clock and the test share one number through the pointer, so a later change to
    // it moves the server's time at once. The restart after this line is what makes the server
    // take the new clock.
    clock_ = [now] { return *now; };
    restartServer();
    login(true);
    struct Attendu {
        int multiplicateur, jauge;
        long long fin;
    };
    // Four wins make 4 x 25 = 100, which raises the multiplier to 2, empties the gauge and sets
    // the end 3,600 seconds after the start. The fifth win fills the gauge to 25 again and leaves
    // that end where it was.
    const Attendu attendus[] = {{1, 25, 0}, {1, 50, 0}, {1, 75, 0}, {2, 0, 2'000'003'600}, {2, 25, 2'000'003'600}};
    for (const auto& a : attendus) {
        // The level is displayed before each win, in the order the game itself follows.
        PHP_Match3_Init display;
        send(display);
        PHP_Match3_Sauve win;
        win.partie_client = saveRecord("gagne", 3, "1_500_2", Json::array());
        const Json b = send(win)["service_m3"]["bonus"];
        EXPECT_EQ(b["multiplicateur"], a.multiplicateur) << b.dump();
        EXPECT_EQ(b["jauge_pourcif"], a.jauge) << b.dump();
        EXPECT_EQ(b["next_fin"], a.fin) << b.dump();
    }
    *now += 3601;
    PHP_Match3_Init display;
    // One second past the end the multiplier is back to 1, and the 25 gathered while the mode ran
    // is gone with it. Reading the level is enough to see this; no win is needed.
    const Json b = send(display)["service_m3"]["bonus"];
    EXPECT_EQ(b["multiplicateur"], 1);
    EXPECT_EQ(b["jauge_pourcif"], 0);
}

TEST_F(LocalServerTest, LivesComeBackWithTime) {
    auto now = std::make_shared<long long>(2'000'000'000);
    clock_ = [now] { return *now; };
    restartServer();
    login(true);
    // Loses one level and returns the lives block of the reply, which holds the count and the time
    // the next life is due.
    auto lose = [&] {
        PHP_Match3_Sauve loss;
        loss.partie_client = saveRecord("perdu", 0, "1_0_2", Json::array());
        return send(loss)["service_m3"]["capital"]["vie"];
    };
    // Reads the same block through a display, which costs no life, so the effect of time can be
    // seen alone.
    auto lives = [&] {
        PHP_Match3_Init display;
        return send(display)["service_m3"]["capital"]["vie"];
    };
    auto v = lose();
    EXPECT_EQ(v["quant"], 4);
    // next is a point in time, not a duration: a life comes back 1,800 seconds after the loss.
    EXPECT_EQ(v["next"], *now + 1800);
    lose();
    *now += 1799;
    // Two losses leave 3 lives, and one second before the due time there are still 3.
    EXPECT_EQ(lives()["quant"], 3);
    *now += 1;
    // At exactly 1,800 seconds the life is there, and the wait for the following one starts from
    // this moment.
    v = lives();
    EXPECT_EQ(v["quant"], 4);
    EXPECT_EQ(v["next"], *now + 1800);
    *now += 10 * 1800;  // never past the maximum
    v = lives();
    // Ten more periods would make 14 lives, but the count stops at 5. With nothing left to wait
    // for, next is 0.
    EXPECT_EQ(v["quant"], 5);
    EXPECT_EQ(v["next"], 0);
}

TEST_F(LocalServerTest, SmallActionsEchoTheirIdUnderTheirKey) {
    login(true);
    PHP_SharedObject shared;
    shared.data = "{\"OpenKDO\":\"1\"}";
    PHP_ChangeLangue langue;
    langue.langue = "de";
    PHP_GetPaiements paiements;
    PHP_Base tickets(ActionsServeur::LIVRAISON_TICKETS);
    PHP_Base bonus(ActionsServeur::DAILY_BONUS);
    PHP_AppsFlyerConversion conversion;
    PHP_PopupNotifs notifs;
    PHP_UpdateOffresPromo offres;
    PHP_Match3_Vie vies;
    PHP_VideoM3 video;
    // The replies do not agree on the name of the echoed id, which is x, xml or xml_id, so every
    // row gives the service key and the id field to read.
    struct Case {
        PHP_Base* request;
        const char* service;
        const char* id;
    } cases[] = {
        {&shared, "shared_objects", "x"},   {&langue, "changer_lang", "xml_id"},
        {&paiements, "get_paiements_mobile", "xml"}, {&tickets, "ticket", "x"},
        {&bonus, "validerBonus", "xml"},    {&conversion, "appsflyer_pushapi", "xml_id"},
        {&notifs, "fonctions_notif", "xml_id"}, {&offres, "offres_paiements", "xml_id"},
        {&vies, "service_m3", "xml_id"}, {&video, "service_video", "xml_id"},
    };
    for (const auto& c : cases) {
        auto reply = send(*c.request);
        // The id is compared after the sending, through the pointer, because a request receives
        // its number when it is sent.
        EXPECT_EQ(reply[c.service][c.id], c.request->xml_id) << NomAction(c.request->num_action);
    }
    // Kept out of the table because this reply has its status and id at the top level, with no
    // service key around them.
    PHP_SyncGameService sync;
    sync.gsid = "gs-1";
    sync.service_id = 1;
    auto synced = send(sync);
    EXPECT_EQ(synced["status"], "OK");
    EXPECT_EQ(synced["xml_id"], sync.xml_id);
    // The stored preferences and the language come back at the next login.
    auto again = login(false);
    auto data = platform::parseJson(again["login"]["shared"]["datas"].get<std::string>());
    ASSERT_TRUE(data);
    EXPECT_EQ((*data)["OpenKDO"], "1");
    EXPECT_EQ(again["login"]["info_joueur"]["id"]["lang"], "de");
}

TEST_F(LocalServerTest, ReportsAreLoggedRedacted) {
    auto res = post("coinFacebook/services/log_errors_from_game.php",
                    {{"device_id", "d"}, {"message", "boom"}, {"token", "SECRET1"}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    init();
    // Together with the direct post above, the two logger actions bring the total to three
    // reports, kept in the order they arrived.
    for (auto action : {ActionsServeur::ERROR_LOGGER, ActionsServeur::ERROR_LOGGER_2}) {
        auto sent = post(pathOf(action), {{"force", "1"}, {"file", "erreur_echange_serveur"},
                                          {"erreur", "idj:5\nx"}, {"session", "SECRET2"}});
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->status, 200);
    }
    auto reports = server_->reports();
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_NE(reports[0].find("boom"), std::string::npos);
    EXPECT_NE(reports[2].find("erreur_echange_serveur"), std::string::npos);
    // Both hidden values begin with SECRET, so one search covers the token and the sessions.
    for (const auto& r : reports) EXPECT_EQ(r.find("SECRET"), std::string::npos) << r;
}

// Each switch, and what the client side sees of it.
TEST_F(LocalServerTest, FaultSwitches) {
    login(true);
    struct Case {
        Fields fault;
        // The hang case waits 300 ms and not 3,000, since its time-out always runs to the end and
        // would hold up the whole test.
        int timeoutMs;
        bool transportError;
        int status;
        std::string bodyHas;  // part of the raw or the deciphered body
    } cases[] = {
        {{{"kind", "http500"}}, 3000, false, 500, ""},
        {{{"kind", "garbage"}}, 3000, false, 200, "{not json"},
        {{{"kind", "marker"}, {"marker", "ERREUR SITE DECO"}}, 3000, false, 200, "ERREUR SITE DECO"},
        {{{"kind", "marker"}}, 3000, false, 200, "ERREUR SITE FERME"},
        {{{"kind", "refused_version"}}, 3000, false, 200, "INVALID VERSION"},
        {{{"kind", "close"}}, 3000, true, 0, ""},
        {{{"kind", "hang"}}, 300, true, 0, ""},
        {{{"kind", "delay"}, {"ms", "20"}}, 3000, false, 200, "\"service_m3\""},
        {{{"kind", "wrong_id"}}, 3000, false, 200, "\"service_m3\""},
        {{{"kind", "retry"}, {"xml_id", "9999"}}, 3000, false, 200, "{\"erreur_xml_must_retry\":{\"xml_id\":9999}}"},
        {{{"kind", "browser_conflict"}}, 3000, false, 200, "\"err_navigateur\":1"},
    };
    for (const auto& c : cases) {
        Fields fault = c.fault;
        // Added to a copy, so the table lists just what differs between the cases and every rule
        // aims at the level action.
        fault.emplace_back("target", "MATCH3");
        arm(fault);
        PHP_Match3_Init request;
        auto res = sendRaw(request, c.timeoutMs);
        // The kind, followed by the value of its second setting if it has one, as in "retry 9999".
        // Two checks below pick out their case by this text.
        const std::string label = c.fault[0].second + (c.fault.size() > 1 ? " " + c.fault[1].second : "");
        if (c.transportError) {
            // A closed or hanging connection yields no reply at all, so there is no status or body
            // to look at.
            EXPECT_FALSE(res) << label;
            continue;
        }
        ASSERT_TRUE(res) << label;
        EXPECT_EQ(res->status, c.status) << label;
        // Markers are read on the raw body, JSON after deciphering, as the client does.
        const std::string body = readable(request, res->body);
        EXPECT_TRUE(res->body.find(c.bodyHas) != std::string::npos || body.find(c.bodyHas) != std::string::npos)
            << label << ": " << body;
        if (label == "wrong_id") {
            // The reply is a complete, readable level whose id is one above the request's; only
            // the comparison of ids gives it away.
            EXPECT_EQ(platform::parseJson(body).value()["service_m3"]["xml_id"], request.xml_id + 1);
        }
        // The server now expects payloads keyed with the id it named, so without this the
        // following case would be refused as unreadable.
        if (label == "retry 9999") oldXml_ = 9999;
    }
    // A switch is used up, and a spoiled reply is not what a resend gets.
    PHP_Match3_Init normal;
    // Also shows that no rule is left over from the table: each was armed for one use and spent by
    // its own request.
    auto reply = send(normal);
    EXPECT_EQ(reply["service_m3"]["xml_id"], normal.xml_id);
}

TEST_F(LocalServerTest, FaultCountsAndTargets) {
    // after lets one ping pass and count then spoils two, which gives 200, 500, 500 and 200 again.
    arm({{"target", "ping"}, {"kind", "http500"}, {"count", "2"}, {"after", "1"}});
    // Armed before the pings, yet the last of them is answered normally: "*" covers the game
    // actions and leaves the ping alone, so the rule is still there for the INIT below.
    arm({{"target", "*"}, {"kind", "refused_version"}});
    httplib::Client client("127.0.0.1", server_->port());
    EXPECT_EQ(client.Get("/coinFacebook/services/ping.php")->status, 200);  // the one let through
    EXPECT_EQ(client.Get("/coinFacebook/services/ping.php")->status, 500);
    EXPECT_EQ(client.Get("/coinFacebook/services/ping.php")->status, 500);
    EXPECT_EQ(client.Get("/coinFacebook/services/ping.php")->status, 200);
    PHP_Base first(ActionsServeur::INIT);
    EXPECT_EQ(sendRaw(first)->body, "INVALID VERSION");  // "*" takes any action
    // The rule for "*" was good for one request, so the next INIT is served.
    EXPECT_TRUE(init()["ij"].is_object());

    auto bad = post("__control/fault", {{"target", "MATCH3"}, {"kind", "nonsense"}});
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->status, 400);
    // Browsers add an Origin header to posts made by a page. The control address refuses such a
    // request with 403, even when the origin is the loopback host itself.
    httplib::Headers fromPage{{"Origin", "http://127.0.0.1"}};
    auto page = client.Post("/__control/clear", fromPage, "", "application/x-www-form-urlencoded");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 403);
}

TEST(GameServerStart, RefusesNonLoopbackHosts) {
    // The list covers the two "all interfaces" addresses, a private network address and a host
    // name; each must fail with an error that speaks of loopback.
    for (const char* host : {"0.0.0.0", "192.168.1.2", "::", "example.com"}) {
        ServerOptions options;
        options.host = host;
        options.quiet = true;
        GameServer server(options);
        std::string error;
        EXPECT_FALSE(server.start(&error)) << host;
        EXPECT_NE(error.find("loopback"), std::string::npos) << error;
    }
}

TEST(GameServerStart, APortInUseFailsCleanly) {
    ServerOptions options;
    options.quiet = true;
    GameServer first(options);
    std::string error;
    ASSERT_TRUE(first.start(&error)) << error;
    // The port is read back after the start, when the first server really holds it.
    options.port = first.port();
    GameServer second(options);
    EXPECT_FALSE(second.start(&error));
    EXPECT_NE(error.find("cannot bind"), std::string::npos) << error;
    // stop has to cope with a server whose start failed, where no listening thread is there to
    // wait for.
    second.stop();  // nothing to stop, and no hang
}

TEST(GameServerStart, AnUnreadablePlayerFileIsKeptAsideAndTheServerStarts) {
    // The process number in the name keeps test runs on the same machine out of each other's
    // directory.
    const auto dir = std::filesystem::path(::testing::TempDir()) / ("zf_badplayers_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        // The stream is a temporary and closes with this statement, so the server meets a finished
        // file whose JSON breaks off in the middle.
        std::ofstream(dir / "players.json") << "{\"players\": [ truncated";
    }
    ServerOptions options;
    options.dataDir = dir;
    options.quiet = true;
    GameServer server(options);
    std::string error;
    ASSERT_TRUE(server.start(&error)) << error;
    // The server starts with no players instead of refusing to start or taking over part of the
    // broken file.
    EXPECT_EQ(server.players().size(), 0u);
    auto read = [](const std::filesystem::path& p) {
        std::ifstream in(p);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    std::filesystem::path aside;
    // The end of the new name varies, so the file is found by its beginning.
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().rfind("players.json.unreadable-", 0) == 0) aside = e.path();
    ASSERT_FALSE(aside.empty()) << "kept under another name";
    EXPECT_EQ(read(aside), "{\"players\": [ truncated");  // never overwritten
    // The log lies beside the player file and tells whoever runs the server why the accounts are
    // missing.
    EXPECT_NE(read(dir / "server.log").find("unreadable player file"), std::string::npos);
    // Stopped before the directory is removed, so the server is no longer using the files there.
    server.stop();
    std::filesystem::remove_all(dir);
}

TEST(GameServerStart, RefusesMissingFixtures) {
    ServerOptions options;
    options.fixtures = "/nonexistent/fixtures";
    options.quiet = true;
    GameServer server(options);
    std::string error;
    EXPECT_FALSE(server.start(&error));
    // The error names the file that could not be found, which tells a wrong fixtures path from the
    // other start failures.
    EXPECT_NE(error.find("init.json"), std::string::npos) << error;
}

}  // namespace
}  // namespace localserver::testing
