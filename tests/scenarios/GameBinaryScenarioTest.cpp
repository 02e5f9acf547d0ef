// Every scenario of tools/scenarios played by the game binary itself, as a
// developer runs it (`zanfora --scenario FILE`), against the local server
// binary on the shipped fixtures; a scenario needing a server switch gets it
// through the server's fixture flags or control address first. The game must
// end each script without a problem, and its log must hold none of the lines
// a player would pay for.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Json.h"
#include "support/road/ForbiddenLogLines.h"
#include "support/road/GameProcess.h"
#include "support/road/GameRoadFixture.h"

namespace {

using localserver::testing::ForbiddenLogLines;
using localserver::testing::GameProcess;
using localserver::testing::GameRoadFixture;

struct Road {
    const char* name = "";
    std::vector<const char*> files{};  // played in turn on one device
    bool paced = true;               // false: the long waits run as fast as frames draw
    const char* deviceProfile = nullptr;
    // Fixture flags switched before the server starts (file, JSON pointer, value),
    // and controls posted once it runs.
    struct Flag {
        const char* file;
        const char* pointer;
        platform::Json value;
    };
    std::vector<Flag> flags{};
    std::vector<std::pair<const char*, const char*>> controls{};
    std::vector<std::string> serverArgs{};
    // What the server must have seen once the scripts end: lines of its log,
    // and web pages it served (paths under pages/).
    std::vector<const char*> serverLog{};
    std::vector<const char*> pagesServed{};
    // Level actions (MATCH3's "cas") the server must have answered at least that often.
    std::vector<std::pair<const char*, int>> levelActions{};
    // Levels played frame by frame for minutes: a sanitizer build would take
    // longer than the server's life, so only the plain build plays it.
    bool plainBuildOnly = false;
};

void PrintTo(const Road& road, std::ostream* out) { *out << road.name; }

// A level of mushrooms won by one swap, (0,2) with (1,2): it lines three up
// along row 0 through the only cell left to colour, and three mushrooms along row 1.
#define ZF_NIVEAU_A_CHAMPIS(n)                                                                                   \
    R"({"niveau":)" #n R"(,"round_max":1,"ligne":5,"colonne":5,"coup":10,"quant_couleur":4,"pourcif_champi":15,)" \
    R"("plan":[["231","231","111","241","231"],["211","211","231","231","241"],["241","231","241","221","221"],)"  \
    R"(["221","221","231","241","231"],["231","241","221","231","241"]]})"
constexpr const char* kNiveauAChampis2 = ZF_NIVEAU_A_CHAMPIS(2);
constexpr const char* kNiveauAChampis3 = ZF_NIVEAU_A_CHAMPIS(3);
constexpr const char* kNiveauAChampis4 = ZF_NIVEAU_A_CHAMPIS(4);
#undef ZF_NIVEAU_A_CHAMPIS

const std::vector<Road>& Roads() {
    static const std::vector<Road> roads = {
        {.name = "HelpPage", .files = {"page_aide.json"}},
        {.name = "PlayAsksForPush", .files = {"jouer_notifs.json"}},
        {.name = "PlayWithoutPush", .files = {"jouer_notifs_non.json"}},
        {.name = "PlayWithASilentPushService",
         .files = {"jouer_notifs_muet.json"},
         .deviceProfile = "pousse_muette.profil.json"},
        {.name = "TappedPushNotifications", .files = {"pousses_tapees.json"}},
        {.name = "Shop", .files = {"boutique.json"}},
        {.name = "SocialLinkThenColdStart", .files = {"social_connexion.json", "social_retour.json"}},
        {.name = "SocialInvitation", .files = {"social_invitation.json"}},
        {.name = "SocialTokenRequests",
         .files = {"social_demandes.json"},
         .controls = {{"token_requests",
                       "demandes=100002,100003,100004&recus=100005,100006&premiere_reponse=-10&gain=2&partage=1"}}},
        {.name = "SocialHub",
         .files = {"social_hub.json"},
         .controls = {{"social_draw", "draw=1,3,1"}, {"social_draw", "draw=none"}}},
        // Noon on the server: the chest's "once a day" never meets a midnight mid-run.
        {.name = "DailyChest",
         .files = {"coffre_du_jour.json"},
         .paced = false,
         .serverArgs = {"--start-time", "1800014400"}},
        {.name = "NewsCarousel", .files = {"carrousel_notifs.json"}},
        {.name = "ShopFromAPromotionCard", .files = {"carrousel_boutique.json"}},
        {.name = "ProfileSaved",
         .files = {"profil.json"},
         .serverLog = {"PROFIL page saved: prenom,nom,email,adresse_1,adresse_2,cp,ville,tel_mobile, bonus 20"},
         .pagesServed = {"pages/profil.html"}},
        {.name = "MailWritten",
         .files = {"courrier_ecrit.json"},
         .serverLog = {"SEND_MESSAGES taken (written on the page)"},
         .pagesServed = {"pages/messagerie.html"}},
        {.name = "CaveHelp", .files = {"caverne_aide.json"}, .pagesServed = {"pages/aide_caverne.html"}},
        // A first level of two moves that cannot be won, whose moves cost more
        // than a new player's 50 gems.
        {.name = "NotEnoughGemsThroughTheShop",
         .files = {"niveau_sans_gemmes.json"},
         .flags = {{"levels/level_1.json", "/coup", 2},
                   {"levels/level_1.json", "/plan",
                    platform::Json::parse(R"([["121","121","131","141","131"],["131","141","121","131","141"],)"
                                          R"(["141","131","141","121","121"],["121","121","131","141","131"],)"
                                          R"(["131","141","121","131","141"]])")},
                   {"match3.json", "/service_m3/achat_coup/prix", 60}}},
        {.name = "Mailbox", .files = {"courrier.json"}, .flags = {{"home.json", "/mail", 1}}},
        {.name = "Settings", .files = {"reglages.json"}},
        {.name = "LockedCave", .files = {"caverne.json"}},
        {.name = "PPExchangeWithoutMoney",
         .files = {"caverne_sans_argent.json"},
         .controls = {{"cave_mode", "mode=tirelire_vide"}}},
        {.name = "Showcase", .files = {"vitrine.json"}, .paced = false},
        {.name = "OpenCave", .files = {"caverne_ouverte.json"}, .flags = {{"cave_open.json", "/active", true}}},
        {.name = "OpenedGiftBoard", .files = {"cadeau_pp.json"}, .flags = {{"cave_open.json", "/active", true}}},
        {.name = "OpenCaveScrolled", .files = {"caverne_defilee.json"}, .flags = {{"cave_open.json", "/active", true}}},
        {.name = "LongMail", .files = {"courrier_long.json"}, .flags = {{"home.json", "/mail", 1}}},
        {.name = "LanguageEverywhere", .files = {"langue_partout.json"}},
        {.name = "HostileTexts", .files = {"textes_hostiles.json"}, .flags = {{"hostile_texts.json", "/active", true}}},
        {.name = "HostileNames",
         .files = {"noms_hostiles.json"},
         .flags = {{"hostile_names.json", "/active", true}},
         .controls = {{"token_requests", "demandes=100002,100003,100004&recus=100005,100006&premiere_reponse=-10&gain=2&partage=1"}}},
        {.name = "PPExchangeWithoutCrowns", .files = {"echange_sans_couronnes.json"}},
        {.name = "ContestEnd", .files = {"fin_concours.json"}, .controls = {{"contest_mode", "mode=fin&dans=12&bascule=0"}}},
        {.name = "LevelsInARow", .files = {"niveaux_enchaines.json"}},
        // A welcome level of two rounds, each won by its one swap.
        {.name = "TwoRounds", .files = {"manches.json"}, .flags = {{"levels/level_1.json", "/round_max", 2}}},
        {.name = "FirstRoundWon", .files = {"manche_gagnee.json"}, .flags = {{"levels/level_1.json", "/round_max", 2}}},
        // Four levels won, each harvest paying the piggy bank and each win filling
        // a quarter of the bonus gauge: the fifth is played in double mode, its
        // hint's help opened, and lost with the player's one life; a life bought
        // with gems, it is played again. Levels 2 to 4 carry mushrooms and are
        // won by the welcome level's swap.
        {.name = "PiggyBankAndBonusOverFiveLevels",
         .files = {"tirelire_et_bonus.json"},
         .paced = false,
         .flags = {{"match3.json", "/service_m3/objectif/champi", 3},
                   {"match3.json", "/service_m3/objectif/tirelire", 10},
                   {"match3.json", "/service_m3/capital/vie/quant", 1},
                   {"levels/level_5.json", "/coup", 2},
                   {"levels/level_2.json", "", platform::Json::parse(kNiveauAChampis2)},
                   {"levels/level_3.json", "", platform::Json::parse(kNiveauAChampis3)},
                   {"levels/level_4.json", "", platform::Json::parse(kNiveauAChampis4)}},
         .levelActions = {{"gain_objectif", 4}, {"perdu", 1}, {"achat_vie", 1}},
         .plainBuildOnly = true},
        {.name = "LivesSpentThenOneBought", .files = {"vie_achetee.json"}, .paced = false, .plainBuildOnly = true},
        {.name = "Inactivity", .files = {"inactivite.json"}, .paced = false},
        {.name = "TicketsAndPauses", .files = {"tickets_et_pauses.json"}, .paced = false},
        {.name = "SilentServer",
         .files = {"serveur_muet.json"},
         .controls = {{"fault", "target=*&kind=hang&count=-1&ms=5000"}, {"fault", "target=ping&kind=hang&count=-1&ms=5000"}}},
    };
    return roads;
}

// The game seconds a script's steps ask for: its bound on the wall clock.
double ScriptSeconds(const std::string& path) {
    std::ifstream in(path);
    const platform::Json script = platform::Json::parse(in, nullptr, false);
    double total = 0;
    if (!script.is_array()) return total;
    for (const auto& s : script)
        if (s.is_object() && s.contains("seconds") && s["seconds"].is_number()) total += s["seconds"].get<double>();
    return total;
}

class GameBinaryScenarioTest : public GameRoadFixture, public ::testing::WithParamInterface<Road> {
protected:
    GameBinaryScenarioTest() : GameRoadFixture("zf-binary-scenario") {}
};

TEST_P(GameBinaryScenarioTest, PlaysToItsEndWithACleanLog) {
    const Road& road = GetParam();
#if defined(__SANITIZE_ADDRESS__)
    if (road.plainBuildOnly) GTEST_SKIP() << "too slow under the address sanitizer; the plain build plays it";
#endif
    for (const auto& f : road.flags)
        editFixture(f.file, [&f](platform::Json& j) { j[platform::Json::json_pointer(f.pointer)] = f.value; });
    ASSERT_TRUE(startChild(road.serverArgs));
    for (const auto& [what, form] : road.controls) ASSERT_TRUE(control(what, form)) << what;
    const auto device = root() / "device";
    const auto run = root() / "run";
    std::filesystem::create_directories(device);
    std::filesystem::create_directories(run);
    for (std::size_t k = 0; k < road.files.size(); ++k) {
        const std::string file = std::string(ZF_SCENARIOS_DIR) + "/" + road.files[k];
        SCOPED_TRACE(road.files[k]);
        GameProcess game;
        game.binary = ZF_GAME_BIN;
        game.args = {"--scene", "game", "--no-sound", "--scenario", file};
        if (!road.paced) game.args.push_back("--unpaced");
        if (road.deviceProfile)
            game.args.insert(game.args.end(), {"--device-profile", std::string(ZF_SCENARIOS_DIR) + "/" + road.deviceProfile});
        game.env = {{"ZF_URL_BASE", baseUrl()}, {"ZF_DATA_DIR", device.string()}};
        game.workDir = run;
        game.log = root() / ("game-" + std::to_string(k) + ".log");
        // A paced script takes its own length; an unpaced one draws every frame,
        // which a sanitizer build makes slow (the server lives 600 s). Either way
        // a loaded machine gets room before the run counts as hung.
        const double bound = road.paced ? 90 + 2 * ScriptSeconds(file) : 540;
        const auto r = game.Run(bound);
        ASSERT_TRUE(r.started) << game.binary;
        std::ifstream in(game.log);
        std::stringstream all;
        all << in.rdbuf();
        std::vector<std::string> problems, forbidden;
        for (std::string line; std::getline(all, line);) {
            if (line.rfind("zanfora: ", 0) == 0) problems.push_back(line);
            if (ForbiddenLogLines::Forbidden(line)) forbidden.push_back(line);
        }
        EXPECT_FALSE(r.timedOut) << "still running after " << bound << " s";
        EXPECT_EQ(r.exitCode, 0) << ::testing::PrintToString(problems);
        EXPECT_EQ(forbidden, std::vector<std::string>{});
        if (HasFailure()) {
            const std::string text = all.str();
            ADD_FAILURE() << "the game's log ends with:\n" << text.substr(text.size() > 6000 ? text.size() - 6000 : 0);
            return;
        }
    }
    if (!road.serverLog.empty()) {
        std::ifstream in(root() / "server" / "server.log");
        std::stringstream journal;
        journal << in.rdbuf();
        for (const char* ligne : road.serverLog)
            EXPECT_NE(journal.str().find(ligne), std::string::npos) << ligne << "\n" << journal.str();
    }
    for (const auto& [cas, fois] : road.levelActions) {
        int n = 0;
        for (const auto& r : requests("MATCH3"))
            n += r.contains("payload") && r["payload"].is_object() && r["payload"].value("cas", std::string()) == cas;
        EXPECT_GE(n, fois) << cas;
    }
    for (const char* page : road.pagesServed) {
        bool servie = false;
        for (const auto& r : requests("pages")) servie |= r.value("path", std::string()) == page;
        EXPECT_TRUE(servie) << page;
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, GameBinaryScenarioTest, ::testing::ValuesIn(Roads()),
                         [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

}  // namespace
