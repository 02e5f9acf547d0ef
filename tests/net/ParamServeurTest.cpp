/*
 * Checks the table of server addresses: its built-in values, the rule that puts the site root in
 * front, and how the address object of an INIT reply replaces the entries. Init validates the
 * whole object before it stores anything, so a refused reply leaves the action table as it was.
 * The addresses and the two hooks are static, hence the restoring before and after each test. Most
 * cases start from one complete object and alter a few keys.
 */
#include "net/ParamServeur.h"

#include <gtest/gtest.h>

#include "net/Settings.h"
#include "platform/Log.h"

namespace {
using A = ActionsServeur;

// The address object of an INIT reply with every key, each text naming its key.
platform::Json objetAdresses() {
    platform::Json v = platform::Json::object();
    for (const char* k : {"f1", "f8", "f9", "f10", "f11", "f12", "f13"}) v[k] = std::string("img/") + k + "/";
    // Each path repeats its own key, so an address stored in the wrong slot shows which key it
    // came from.
    for (int i = 1; i <= 74; ++i) v["a" + std::to_string(i)] = "svc/a" + std::to_string(i) + ".php";
    v["f2"] = {"https://cdn.example/tavra/m3/tavra/", "1.png", "2.png"};
    v["f3"] = {"https://cdn.example/musiques/", "a.ogg"};
    // The number is deliberate: list entries that are not text are stored as text, here "7".
    v["f4"] = {"feed.png", 7};
    return v;
}

class ParamServeurTest : public ::testing::Test {
protected:
    void SetUp() override { ParamServeur::RestaurerValeursIntegrees(); }
    void TearDown() override {
        // The hooks are cleared as well, because the music hook captures locals of the test that
        // installed it.
        ParamServeur::EstAppareilSD = nullptr;
        ParamServeur::OnLongueursMusiques = {};
        ParamServeur::RestaurerValeursIntegrees();
    }
    // A copy of the compiled-in root, so the expected addresses do not depend on
    // ParamServeur::URL_BASE, which is itself under test.
    const std::string base{Settings::URL_BASE};
};
}  // namespace

TEST_F(ParamServeurTest, BuiltInValuesBeforeInit) {
    EXPECT_EQ(ParamServeur::URL_BASE, base);
    // Paths are appended without a separator, so the root has to end with the slash.
    EXPECT_EQ(base.back(), '/');
    EXPECT_EQ(base.rfind("https://", 0), 0u);
    EXPECT_EQ(ParamServeur::URL_PING, base + "coinFacebook/services/ping.php");
    EXPECT_EQ(ParamServeur::ACTIONS_URLS[0], "coinFacebook/services/tavra/init_tavra.php");
    EXPECT_EQ(ParamServeur::GetURL(A::INIT), base + "coinFacebook/services/tavra/init_tavra.php");
    EXPECT_EQ(ParamServeur::GetURL(A::ERROR_LOGGER), base + "coinFacebook/services/log_errors_from_game.php");
    for (int i = 1; i < NB_ACTIONS_SERVEUR; ++i) {
        // Slot 27 is the error report address. It has a built-in value so that errors can be
        // reported before INIT has answered.
        if (i == 27) continue;
        EXPECT_EQ(ParamServeur::GetURL(static_cast<A>(i)), "") << "slot " << i;
    }
    EXPECT_EQ(ParamServeur::GetURL(static_cast<A>(34)), "");
    // A value outside the enum must give an empty address and not index outside the table.
    EXPECT_EQ(ParamServeur::GetURL(static_cast<A>(-1)), "");
}

TEST_F(ParamServeurTest, PrefixRule) {
    struct Cas {
        const char* url;
        bool prefixe;
    };
    const Cas cas[] = {
        {"svc/login.php", true},
        {"https://other.example/x.php", false},
        {"http://127.0.0.1:8080/x.php", false},
        {"svc/x.php?back=http", false},  // "http" anywhere, even in the query
        {"HTTPS://upper.example/x", true},  // the search is case-sensitive
        {"", true},
    };
    // Any "http" in the text means the address is taken as complete. The empty string gets the
    // root in front, so GetURL has to handle an empty slot itself.
    for (const auto& c : cas)
        EXPECT_EQ(ParamServeur::AvecPrefixe(c.url), c.prefixe ? base + c.url : std::string(c.url)) << c.url;
}

TEST_F(ParamServeurTest, InitFillsEverySlotFromItsKey) {
    ASSERT_TRUE(ParamServeur::Init(objetAdresses()));
    struct Slot {
        A action;
        const char* cle;
    };
    const Slot slots[] = {
        {A::LOGIN, "a57"}, {A::MATCH3, "a56"}, {A::CAVERNE, "a31"}, {A::SOCIAL, "a35"},
        {A::DAILY_BONUS, "a15"}, {A::GET_PAIEMENT_MOBILE, "a58"}, {A::VALIDE_PAIEMENT_MOBILE, "a59"},
        {A::ACHAT_FIDELITE, "a60"}, {A::CHANGE_LANGE, "a7"}, {A::LOGOUT, "a3"}, {A::SHARED_OBJECT, "a13"},
        {A::FB_VIE, "a36"}, {A::RANKING, "a24"}, {A::CONNECT_FB_MOBILE, "a62"}, {A::FB_FEED, "a37"},
        {A::RECEPTION_VIE, "a38"}, {A::PRE_CAVERNE, "a63"}, {A::GET_MESSAGES, "a8"}, {A::SEND_MESSAGES, "a9"},
        {A::PROFIL, "a6"}, {A::UPDATE_PAYMENTS, "a34"}, {A::UPDATE_INFOS_PACKS_PAYMENTS, "a66"},
        {A::POPUP_NOTIFS, "a67"}, {A::LIVRAISON_TICKETS, "a48"}, {A::SAVE_CONVERSION_DATA, "a68"},
        {A::OUVERTURE_BOUTIQUE_FB, "a70"}, {A::LOGIN_V2, "a71"}, {A::SYNC_GS, "a72"},
        {A::SERVICE_M3_SAVE_EN_COURS, "a73"}, {A::SERVICE_VIDEOS_M3, "a74"},
    };
    for (const auto& s : slots) {
        const std::string chemin = std::string("svc/") + s.cle + ".php";
        // The table keeps the path as the server sent it; the root is added when GetURL is called.
        EXPECT_EQ(ParamServeur::ACTIONS_URLS[static_cast<std::size_t>(s.action)], chemin) << s.cle;
        EXPECT_EQ(ParamServeur::GetURL(s.action), base + chemin) << s.cle;
    }
    // The report slots hold the site root in front and are used as they stand.
    EXPECT_EQ(ParamServeur::GetURL(A::ERROR_LOGGER), base + "svc/a69.php");
    EXPECT_EQ(ParamServeur::GetURL(A::ERROR_LOGGER_2), base + "svc/a27.php");
    EXPECT_EQ(ParamServeur::ACTIONS_URLS[0], "coinFacebook/services/tavra/init_tavra.php");
    // No key feeds this action, so it stays empty even after a complete reply.
    EXPECT_EQ(ParamServeur::GetURL(A::DECO), "");

    EXPECT_EQ(ParamServeur::URL_TEXTES, "img/f1/");
    EXPECT_EQ(ParamServeur::URL_IMAGES_PAIEMENTS, "img/f8/");
    EXPECT_EQ(ParamServeur::URL_IMAGES_NOTIFS_SD, "img/f12/");
    EXPECT_EQ(ParamServeur::URL_TXT_LEGAL_BOUTIQUE, "img/f13/");
    EXPECT_EQ(ParamServeur::URL_WINNERS, "svc/a23.php");
    // Winners and prizes share one address, and a23 feeds both.
    EXPECT_EQ(ParamServeur::URL_PRIZES, ParamServeur::URL_WINNERS);
    EXPECT_EQ(ParamServeur::URL_FRAME_MESSAGERIE, "svc/a65.php");
    EXPECT_EQ(ParamServeur::URL_INFO_MIGRATION, "svc/a39.php");
    EXPECT_EQ(ParamServeur::URL_IMAGES_MATCH3, (std::vector<std::string>{"https://cdn.example/tavra/m3/tavra/", "1.png", "2.png"}));
    EXPECT_EQ(ParamServeur::URL_IMAGES_FEED, (std::vector<std::string>{"feed.png", "7"}));
    // Nothing here changes the root or the ping address.
    EXPECT_EQ(ParamServeur::URL_BASE, base);
    EXPECT_EQ(ParamServeur::URL_PING, base + "coinFacebook/services/ping.php");
}

TEST_F(ParamServeurTest, NullValuesAndListsThatAreNotLists) {
    // A first complete Init fills everything, so the second one shows which values a null clears
    // and which survive.
    ASSERT_TRUE(ParamServeur::Init(objetAdresses()));
    auto v = objetAdresses();
    v["a27"] = nullptr;
    v["a69"] = nullptr;
    v["a57"] = nullptr;
    v["a26"] = nullptr;
    v["f2"] = nullptr;
    v["f3"] = "not a list";
    v.erase("f4");
    ASSERT_TRUE(ParamServeur::Init(v));
    // The root is put in front of the report slots when they are stored, so a null leaves the bare
    // root there, whereas the login slot becomes empty.
    EXPECT_EQ(ParamServeur::ACTIONS_URLS[27], base);
    EXPECT_EQ(ParamServeur::ACTIONS_URLS[31], base);
    EXPECT_EQ(ParamServeur::ACTIONS_URLS[1], "");
    EXPECT_EQ(ParamServeur::GetURL(A::LOGIN), "");  // never the bare site root
    EXPECT_EQ(ParamServeur::URL_LEARN_MORE, "");
    // A null, a plain text and a missing key all keep the previous list: three, two and two
    // entries from the first Init.
    EXPECT_EQ(ParamServeur::URL_IMAGES_MATCH3.size(), 3u);
    EXPECT_EQ(ParamServeur::URL_MUSIQUES.size(), 2u);
    EXPECT_EQ(ParamServeur::URL_IMAGES_FEED.size(), 2u);
}

TEST_F(ParamServeurTest, LowEndDevicesGetTheReducedLevelImages) {
    ParamServeur::EstAppareilSD = [] { return true; };
    auto v = objetAdresses();
    v["f2"] = {"https://cdn.example/tavra/m3/tavra/", "tavra/1.png"};
    ASSERT_TRUE(ParamServeur::Init(v));
    // Both occurrences of "tavra" in the first entry are rewritten. The second entry also contains
    // the word but stays as sent.
    EXPECT_EQ(ParamServeur::URL_IMAGES_MATCH3[0], "https://cdn.example/tavra_sd/m3/tavra_sd/");
    EXPECT_EQ(ParamServeur::URL_IMAGES_MATCH3[1], "tavra/1.png");
    // An empty array is still a list, so it replaces the old one, and the rewriting has to cope
    // with there being no first entry.
    v["f2"] = platform::Json::array();
    EXPECT_TRUE(ParamServeur::Init(v));
    EXPECT_TRUE(ParamServeur::URL_IMAGES_MATCH3.empty());
}

TEST_F(ParamServeurTest, MusicLengthsGoToTheHook) {
    std::vector<std::vector<float>> recus;
    // The delegate is tied to this object's lifetime, so destroying the owner later is enough to
    // disconnect the hook.
    auto proprietaire = std::make_unique<platform::Trackable>();
    ParamServeur::OnLongueursMusiques = platform::Delegate<const std::vector<float>&>::lambda(
        proprietaire.get(), [&](const std::vector<float>& l) { recus.push_back(l); });
    auto v = objetAdresses();
    // Lengths may be numbers or numeric text, and a null counts as 0.
    v["f14"] = {12.5, "7.25", 3, nullptr};
    ASSERT_TRUE(ParamServeur::Init(v));
    // Without the key the hook is still called, with an empty list, so the receiver does not keep
    // old lengths.
    v.erase("f14");
    ASSERT_TRUE(ParamServeur::Init(v));
    v["f14"] = platform::Json::array();
    for (int i = 0; i < 30; ++i) v["f14"].push_back(i);
    platform::ScopedLogCapture log;
    ASSERT_TRUE(ParamServeur::Init(v));
    ASSERT_EQ(recus.size(), 3u);
    EXPECT_EQ(recus[0], (std::vector<float>{12.5f, 7.25f, 3.0f, 0.0f}));
    EXPECT_TRUE(recus[1].empty());
    // The 30 lengths are cut to the fixed maximum and a log line gives the received count; the
    // reply itself is still accepted.
    EXPECT_EQ(recus[2].size(), ParamServeur::NB_LONGUEURS_MUSIQUE);
    EXPECT_TRUE(log.sink.contains("f14 has 30 lengths"));
    proprietaire.reset();
    EXPECT_TRUE(ParamServeur::Init(v));  // a hook whose owner is gone is not called
    EXPECT_EQ(recus.size(), 3u);
}

TEST_F(ParamServeurTest, MalformedObjectChangesNothing) {
    ASSERT_TRUE(ParamServeur::Init(objetAdresses()));
    // Snapshot of a filled table; comparing against the built-in values would not show whether a
    // refusal had wiped earlier addresses.
    const auto avant = ParamServeur::ACTIONS_URLS;
    // Each case has one defect, so a refusal can be put down to it.
    const auto cas = [] {
        std::vector<std::pair<const char*, platform::Json>> c;
        auto v = objetAdresses();
        v.erase("a71");
        c.emplace_back("missing endpoint", v);
        v = objetAdresses();
        v["f1"] = platform::Json::array();
        c.emplace_back("text key holding a list", v);
        v = objetAdresses();
        v["a64"] = 5;
        c.emplace_back("page key holding a number", v);
        v = objetAdresses();
        v["f14"] = {1, "abc"};
        c.emplace_back("length that is no number", v);
        c.emplace_back("not an object", platform::Json::array());
        return c;
    }();
    for (const auto& [nom, v] : cas) {
        auto modifie = v;
        // A valid change goes in beside the defect. If Init stored keys while still checking, the
        // match-3 slot would differ from the snapshot. The array case has no keys to change.
        if (modifie.is_object()) modifie["a56"] = "changed.php";
        platform::ScopedLogCapture log;
        EXPECT_FALSE(ParamServeur::Init(modifie)) << nom;
        EXPECT_EQ(ParamServeur::ACTIONS_URLS, avant) << nom;
        EXPECT_TRUE(log.sink.contains("[ParamServeur] Init refused")) << nom;
    }
}
