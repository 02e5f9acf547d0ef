#include <gtest/gtest.h>

#include "Fixtures.h"
#include "LocalServerFixture.h"

namespace localserver::testing {
namespace {

using platform::Json;

constexpr const char* kInit = "coinFacebook/services/tavra/init_tavra.php";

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
        EXPECT_EQ(res->body.rfind(c.head, 0), 0u) << c.path;
    }
    auto missing = client.Get("/textes/xx.txt");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
}

TEST_F(LocalServerTest, TextFilesHoldEveryFixtureIdInEveryLanguage) {
    httplib::Client client("127.0.0.1", server_->port());
    std::vector<std::string> ids;
    for (const char* lang : {"fr", "en", "de", "it"}) {
        auto res = client.Get((std::string("/textes/") + lang + ".txt").c_str());
        ASSERT_TRUE(res);
        std::vector<std::string> found;
        for (std::size_t at = res->body.find("<|>texte\n"); at != std::string::npos;
             at = res->body.find("<|>texte\n", at + 1)) {
            auto eq = res->body.find('=', at);
            found.push_back(res->body.substr(at + 9, eq - at - 9));
        }
        EXPECT_GE(found.size(), 10u) << lang;
        if (ids.empty()) ids = found;
        EXPECT_EQ(found, ids) << lang << " lacks texts the others have";
    }
}

TEST_F(LocalServerTest, InitCarriesEveryAddressKey) {
    auto reply = postJson(kInit, base(321));
    ASSERT_TRUE(reply["ij"].is_object());
    const auto& ij = reply["ij"];
    EXPECT_EQ(ij["x"], 321);
    EXPECT_GE(ij["ts"].get<long long>(), 1);
    EXPECT_EQ(ij["la"].get<std::string>().size(), 2u);
    EXPECT_FALSE(ij["session"].get<std::string>().empty());
    const auto& v = ij["v"];
    const char* texts[] = {"f1", "f8", "f9", "f10", "f11", "f12", "f13"};
    const char* lists[] = {"f2", "f3", "f4", "f14"};
    const char* keys[] = {"a57", "a56", "a31", "a35", "a15", "a58", "a59", "a60", "a7",  "a3",  "a13",
                          "a36", "a24", "a62", "a37", "a38", "a63", "a8",  "a9",  "a6",  "a34", "a66",
                          "a67", "a48", "a68", "a69", "a70", "a71", "a72", "a27", "a73", "a74", "a26",
                          "a23", "a42", "a30", "a29", "a28", "a55", "a40", "a18", "a52", "a12", "a43",
                          "a39", "a64", "a65"};
    for (const char* k : texts) EXPECT_TRUE(v[k].is_string()) << k;
    for (const char* k : keys) {
        ASSERT_TRUE(v[k].is_string()) << k;
        EXPECT_EQ(v[k].get<std::string>().find("http"), std::string::npos) << k << " must be relative";
    }
    for (const char* k : lists) EXPECT_TRUE(v[k].is_array()) << k;
    EXPECT_LE(v["f14"].size(), 23u);
    EXPECT_EQ(v["f3"].size(), 23u);  // the root and the 22 tracks
    EXPECT_NE(v["f13"].get<std::string>().find("{lang}"), std::string::npos);
    // Every INIT opens a new session.
    auto again = postJson(kInit, base(322));
    EXPECT_NE(again["ij"]["session"], ij["session"]);
}

TEST_F(LocalServerTest, LoginNewThenReturningPlayer) {
    auto first = initAndLogin(true);
    const auto& login = first["login"];
    EXPECT_EQ(login["etat"]["jeu"], 2);
    EXPECT_EQ(login["etat_joueur"], 1);
    EXPECT_TRUE(login["info_joueur"]["id"]["isFBuser"].is_boolean());
    EXPECT_TRUE(login["boutons"]["message_clignote"].is_boolean());
    EXPECT_EQ(login["popup"].size(), 1u);  // the welcome message, for a new player only
    const long long idj = login["info_joueur"]["id"]["idj"].get<long long>();
    ASSERT_GT(idj, 0);
    EXPECT_TRUE(platform::parseJson(login["shared"]["datas"].get<std::string>()).has_value());

    // The client sends back its number as "abc-" then the visible digits in groups.
    const long long visible = idj + 1000000;
    std::string digits = std::to_string(visible);
    std::string coded = "K7Q-" + digits.substr(0, 3) + "-" + digits.substr(3);
    auto second = initAndLogin(true, {{"no_joueur_a_decoder", coded}});
    EXPECT_EQ(second["login"]["info_joueur"]["id"]["idj"], idj);
    EXPECT_TRUE(second["login"]["popup"].empty());
    EXPECT_EQ(second["login"]["info_joueur"]["commercial"]["jours_visites"], 2);

    auto unknown = initAndLogin(true, {{"no_joueur_a_decoder", "K7Q-999-999-999"}});
    EXPECT_EQ(unknown["login"]["status"], "idj_invalide");
    EXPECT_EQ(unknown["login"]["xml_id"], nextXml_ - 1);

    // The first login flow finds the player by device.
    auto v1 = initAndLogin(false);
    EXPECT_EQ(v1["login"]["info_joueur"]["id"]["idj"], idj);
}

TEST_F(LocalServerTest, Match3DisplayLoadsAValidBoard) {
    initAndLogin(true);
    auto reply = postJson(endpoint("a56"), base(501, {{"cas", "affiche"}, {"init", "1"}}));
    const auto& m = reply["service_m3"];
    EXPECT_EQ(m["xml_id"], 501);
    EXPECT_EQ(m["init"], 1);
    EXPECT_EQ(m["cas"], "affiche");
    EXPECT_TRUE(m.contains("temps_max") && m.contains("temps_min"));
    const auto& p = m["partie"];
    EXPECT_EQ(p["etat"], "en_cours");
    std::string why;
    EXPECT_TRUE(isValidPlan(p["plan"], p["ligne"].get<int>(), p["colonne"].get<int>(), &why)) << why;
    EXPECT_EQ(p["info_niv"]["niveau"], 1);
    EXPECT_EQ(m["niv_affiche"]["niveau"], 1);
    EXPECT_EQ(m["capital"]["vie"]["quant"], 5);
}

TEST_F(LocalServerTest, ActionWithoutSessionIsDisconnected) {
    auto res = post(endpoint("a56"), base(7, {{"cas", "affiche"}, {"init", "1"}}));
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body, "ERREUR SITE DECO");
}

TEST_F(LocalServerTest, LightSaveResumesAfterRestart) {
    initAndLogin(true);
    Json plan = Json::array();
    for (int r = 0; r < 5; ++r) plan.push_back(Json::array({"131", "141", "121", "131", "141"}));
    Json record = {{"etat", "en_cours"}, {"move", 4},        {"final_move", -1}, {"score", "A1_1234_FF"},
                   {"plan", plan},       {"cdsi", "x"},      {"cdsi_o", "y"},    {"gid", uid_}};
    auto saved = postJson(endpoint("a73"), base(601, {{"cas", "sauve_en_cours"},
                                                        {"partie_client", platform::toCompactJson(record)}}));
    EXPECT_EQ(saved["service_m3_light"]["status"], 1);
    EXPECT_EQ(saved["service_m3_light"]["xml_id"], 601);

    Json bad = record;
    bad["plan"][0] = Json::array({"1x1"});
    auto refused = postJson(endpoint("a73"), base(602, {{"cas", "sauve_en_cours"},
                                                          {"partie_client", platform::toCompactJson(bad)}}));
    EXPECT_EQ(refused["service_m3_light"]["status"], 0);

    restartServer();
    auto back = initAndLogin(false);  // same device, same account
    auto m = postJson(endpoint("a56"), base(603, {{"cas", "affiche"}, {"init", "1"}}))["service_m3"];
    EXPECT_EQ(m["partie"]["plan"], plan);
    EXPECT_EQ(m["partie"]["coup"], 4);
    EXPECT_EQ(m["partie"]["score"], 1234);
}

TEST_F(LocalServerTest, WinAdvancesOnceEvenWhenResent) {
    auto login = initAndLogin(true);
    const int gems = login["login"]["info_joueur"]["consommable"]["gem"].get<int>();
    Json win = {{"etat", "gagne"}, {"move", 3}, {"final_move", -1}, {"score", "1_500_2"}, {"plan", Json::array()}};
    Fields form = base(701, {{"cas", "sauve"}, {"partie_client", platform::toCompactJson(win)}});
    auto first = post(endpoint("a56"), form);
    auto resent = post(endpoint("a56"), form);
    ASSERT_TRUE(first && resent);
    EXPECT_EQ(first->body, resent->body);
    auto m = platform::parseJson(first->body).value()["service_m3"];
    EXPECT_EQ(m["partie"]["etat"], "gagne");
    EXPECT_TRUE(m["objectif"]["gagne"].get<bool>());

    auto next = postJson(endpoint("a56"), base(702, {{"cas", "affiche"}, {"init", "1"}}))["service_m3"];
    EXPECT_EQ(next["partie"]["info_niv"]["niveau"], 2);
    EXPECT_EQ(next["capital"]["gem"], gems + 10);  // the reward, once

    Json loss = {{"etat", "perdu"}, {"move", 0}, {"score", "1_0_2"}, {"plan", Json::array()}};
    auto lost = postJson(endpoint("a56"), base(703, {{"cas", "sauve"}, {"partie_client", platform::toCompactJson(loss)}}));
    EXPECT_EQ(lost["service_m3"]["partie"]["etat"], "perdu");
    EXPECT_EQ(lost["service_m3"]["capital"]["vie"]["quant"], 4);
}

TEST_F(LocalServerTest, SmallActionsEchoTheirIdUnderTheirKey) {
    initAndLogin(true);
    struct Case {
        const char* key;
        Fields own;
        const char* service;
        const char* id;
    } cases[] = {
        {"a13", {{"data", "{\"OpenKDO\":\"1\"}"}}, "shared_objects", "x"},
        {"a7", {{"lang", "de"}}, "changer_lang", "xml_id"},
        {"a58", {}, "get_paiements_mobile", "xml"},
        {"a48", {}, "ticket", "x"},
        {"a15", {}, "validerBonus", "xml"},
        {"a68", {}, "appsflyer_pushapi", "xml_id"},
        {"a67", {{"service", "1"}}, "fonctions_notif", "xml_id"},
        {"a66", {}, "offres_paiements", "xml_id"},
        {"a38", {}, "service_m3", "xml_id"},
    };
    long long id = 800;
    for (const auto& c : cases) {
        auto reply = postJson(endpoint(c.key), base(++id, c.own));
        EXPECT_EQ(reply[c.service][c.id], id) << c.key;
    }
    auto sync = postJson(endpoint("a72"), base(++id));
    EXPECT_EQ(sync["status"], "OK");
    EXPECT_EQ(sync["xml_id"], id);
    // The stored preferences come back at the next login.
    auto again = initAndLogin(false);
    auto shared = platform::parseJson(again["login"]["shared"]["datas"].get<std::string>());
    ASSERT_TRUE(shared);
    EXPECT_EQ((*shared)["OpenKDO"], "1");
    EXPECT_EQ(again["login"]["info_joueur"]["id"]["lang"], "de");
}

TEST_F(LocalServerTest, ReportsAreLoggedRedacted) {
    postJson(kInit, base(1));
    for (const char* path : {"coinFacebook/services/log_errors_from_game.php"}) {
        auto res = post(path, {{"device_id", "d"}, {"message", "boom"}, {"token", "SECRET1"}});
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
    }
    auto res = post(endpoint("a27"), {{"force", "1"}, {"file", "erreur_echange_serveur"}, {"erreur", "idj:5\nx"},
                                      {"session", "SECRET2"}});
    ASSERT_TRUE(res);
    auto reports = server_->reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[0].find("boom"), std::string::npos);
    EXPECT_NE(reports[1].find("erreur_echange_serveur"), std::string::npos);
    for (const auto& r : reports) EXPECT_EQ(r.find("SECRET"), std::string::npos) << r;
}

// Each switch, and what the client side observes on the wire.
TEST_F(LocalServerTest, FaultSwitches) {
    initAndLogin(true);
    const std::string path = endpoint("a56");
    struct Case {
        Fields fault;
        int timeoutMs;
        bool transportError;
        int status;
        std::string bodyHas;  // part of the body, or "" when none is checked
    } cases[] = {
        {{{"kind", "http500"}}, 3000, false, 500, ""},
        {{{"kind", "garbage"}}, 3000, false, 200, "{not json"},
        {{{"kind", "marker"}, {"marker", "ERREUR SITE DECO"}}, 3000, false, 200, "ERREUR SITE DECO"},
        {{{"kind", "marker"}}, 3000, false, 200, "ERREUR SITE FERME"},
        {{{"kind", "refused_version"}}, 3000, false, 200, "INVALID VERSION"},
        {{{"kind", "close"}}, 3000, true, 0, ""},
        {{{"kind", "hang"}}, 300, true, 0, ""},
        {{{"kind", "delay"}, {"ms", "20"}}, 3000, false, 200, "\"service_m3\""},
        {{{"kind", "wrong_id"}}, 3000, false, 200, "\"xml_id\":"},
        {{{"kind", "retry"}, {"xml_id", "9999"}}, 3000, false, 200, "{\"erreur_xml_must_retry\":{\"xml_id\":9999}}"},
        {{{"kind", "browser_conflict"}}, 3000, false, 200, "\"err_navigateur\":1"},
    };
    long long id = 900;
    for (const auto& c : cases) {
        Fields fault = c.fault;
        fault.emplace_back("target", "MATCH3");
        arm(fault);
        auto res = post(path, base(++id, {{"cas", "affiche"}, {"init", "1"}}), c.timeoutMs);
        const std::string label = c.fault[0].second;
        if (c.transportError) {
            EXPECT_FALSE(res) << label;
            continue;
        }
        ASSERT_TRUE(res) << label;
        EXPECT_EQ(res->status, c.status) << label;
        EXPECT_NE(res->body.find(c.bodyHas), std::string::npos) << label << ": " << res->body;
        if (label == "wrong_id") {
            EXPECT_EQ(platform::parseJson(res->body).value()["service_m3"]["xml_id"], id + 1);
        }
    }
    // A switch is used up: the next request is served normally, and a faulted reply
    // is not kept as the answer to a resend.
    auto normal = postJson(path, base(id, {{"cas", "affiche"}, {"init", "1"}}));
    EXPECT_EQ(normal["service_m3"]["xml_id"], id);
}

TEST_F(LocalServerTest, FaultCountsAndTargets) {
    postJson(kInit, base(1));
    arm({{"target", "ping"}, {"kind", "http500"}, {"count", "2"}});
    arm({{"target", "*"}, {"kind", "refused_version"}});
    httplib::Client client("127.0.0.1", server_->port());
    EXPECT_EQ(client.Get("/coinFacebook/services/ping.php")->status, 500);
    EXPECT_EQ(client.Get("/coinFacebook/services/ping.php")->status, 500);
    EXPECT_EQ(client.Get("/coinFacebook/services/ping.php")->status, 200);
    EXPECT_EQ(post(kInit, base(2))->body, "INVALID VERSION");  // "*" takes any action
    EXPECT_TRUE(postJson(kInit, base(3))["ij"].is_object());

    auto bad = post("__control/fault", {{"target", "MATCH3"}, {"kind", "nonsense"}});
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->status, 400);
    httplib::Headers fromPage{{"Origin", "http://127.0.0.1"}};
    auto page = client.Post("/__control/clear", fromPage, "", "application/x-www-form-urlencoded");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 403);
}

TEST(GameServerStart, RefusesNonLoopbackHosts) {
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

TEST(GameServerStart, RefusesMissingFixtures) {
    ServerOptions options;
    options.fixtures = "/nonexistent/fixtures";
    options.quiet = true;
    GameServer server(options);
    std::string error;
    EXPECT_FALSE(server.start(&error));
    EXPECT_NE(error.find("init.json"), std::string::npos) << error;
}

}  // namespace
}  // namespace localserver::testing
