/*
 * Checks how page addresses are expanded, opened and judged. The ExternalURLsTest cases put known
 * values into static models, let replaceInURL fill the {name} placeholders, and read what the two
 * opening hooks recorded in gOuverts. The AdresseWeb cases cover the rules beneath: splitting an
 * address into scheme, host and port, telling loopback hosts, and deciding whether an address may
 * carry the exchange or belongs to the game's site. The root and the loopback setting are static,
 * so whatever changes them must put them back.
 */
#include "net/ExternalURLs.h"

#include <gtest/gtest.h>

#include "net/AdresseWeb.h"
#include "net/ModelJoueur.h"
#include "net/PHP_Base.h"
#include "net/ParamServeur.h"
#include "net/Settings.h"
#include "net/SharedObjects.h"
#include "platform/Log.h"

namespace {
// Kept at namespace scope because the hooks in SetUp are lambdas without captures and could not
// reach a fixture member.
std::vector<std::string> gOuverts;

class ExternalURLsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Puts the root back to the built-in one, so that relative addresses expand to the value
        // held in base.
        ParamServeur::RestaurerValeursIntegrees();
        ModelJoueur::Init();
        ModelJoueur::Langue = "fr";
        ModelJoueur::IDJoueur = 1234567;
        // The & here, like the +, / and = of the session below, would break a query string if
        // copied raw, so a missing escape shows up in the expected addresses.
        ModelJoueur::IDFB = "1000&2";
        PHP_Base::static_session = "ab+c/=";
        SharedObjects::SetEtatSon(true);
        gOuverts.clear();
        ExternalURLs::AfficheIFrame = [](const std::string& u, int w, int h) {
            gOuverts.push_back("frame " + std::to_string(w) + "x" + std::to_string(h) + " " + u);
        };
        ExternalURLs::OuvrirNavigateur = [](const std::string& u) { gOuverts.push_back("browser " + u); };
    }
    // The models are static and outlive the fixture object; without this, the session and language
    // would leak into later tests of the same program.
    void TearDown() override {
        PHP_Base::static_session.reset();
        SharedObjects::SetEtatSon(true);
        ModelJoueur::Init();
        ModelJoueur::Langue.clear();
        Settings::SetAutoriserHttpLoopback(false);
        ParamServeur::RestaurerValeursIntegrees();
    }
    const std::string base{Settings::URL_BASE};
};
}  // namespace

TEST_F(ExternalURLsTest, PlaceholderTable) {
    // Base64 of "1234567" is "MTIzNDU2Nw==".
    struct Cas {
        std::string url, attendu;
    };
    // One query with six placeholders, appended to different roots, so that only the site decides
    // which values are filled in: i, f and k go blank elsewhere, while l, s and p stay.
    const std::string tout = "?i={id_b64}&l={lang}&f={id_fb}&s={sound}&k={session}&p={plateforme}";
    // Padding is escaped too, so the id's "==" becomes "%3D%3D". In the row with an @, the host is
    // what follows it, other.example, so the session is withheld; plain http loses it as well. An
    // unknown name such as {textes} stays in the text, and {LANG} shows that case counts.
    const Cas cas[] = {
        {"aide/page.php", base + "aide/page.php"},
        {"aide/p.php" + tout, base + "aide/p.php?i=MTIzNDU2Nw%3D%3D&l=fr&f=1000%262&s=1&k=ab%2Bc%2F%3D&p=android"},
        {base + "p" + tout, base + "p?i=MTIzNDU2Nw%3D%3D&l=fr&f=1000%262&s=1&k=ab%2Bc%2F%3D&p=android"},
        // Another site gets no session and no ids.
        {"https://other.example/p" + tout, "https://other.example/p?i=&l=fr&f=&s=1&k=&p=android"},
        {"https://www.zanfora.example@other.example/p?k={session}", "https://www.zanfora.example@other.example/p?k="},
        {"http://www.zanfora.example/p?k={session}", "http://www.zanfora.example/p?k="},
        // "http" anywhere keeps the root away; without a host there is no session.
        {"page.php?back=http&k={session}", "page.php?back=http&k="},
        {"x/{lang}/{lang}.html", base + "x/fr/fr.html"},
        {"x?t={textes}&l={lang}", base + "x?t={textes}&l=fr"},
        {"x?{LANG}", base + "x?{LANG}"},
    };
    for (const auto& c : cas) EXPECT_EQ(ExternalURLs::replaceInURL(c.url), c.attendu) << c.url;
}

// A known placeholder without a value becomes empty text, unlike an unknown one, which is left
// standing.
TEST_F(ExternalURLsTest, AbsentValuesRemoveTheirPlaceholders) {
    ModelJoueur::Langue.clear();
    ModelJoueur::IDFB.clear();
    PHP_Base::static_session.reset();
    EXPECT_EQ(ExternalURLs::replaceInURL("p?l={lang}&f={id_fb}&k={session}"), base + "p?l=&f=&k=");
}

TEST_F(ExternalURLsTest, ValuesAreReadAtTheCall) {
    EXPECT_EQ(ExternalURLs::replaceInURL("p?s={sound}&l={lang}"), base + "p?s=1&l=fr");
    SharedObjects::SetEtatSon(false);
    ModelJoueur::Langue = "de";
    EXPECT_EQ(ExternalURLs::replaceInURL("p?s={sound}&l={lang}"), base + "p?s=0&l=de");
}

// Both refused addresses contain "http" in their text, so a mere search for that word would let
// them through; the scheme itself has to decide.
TEST_F(ExternalURLsTest, OpeningExpandsAndRefusesOtherSchemes) {
    ExternalURLs::OpenFramedURL("profil.php?l={lang}", 640, 960);
    ExternalURLs::OpenURLInBrowser("https://store.example/app?l={lang}");
    // Started after the two accepted openings, so the count of 2 below covers the refusals alone.
    platform::ScopedLogCapture log;
    ExternalURLs::OpenURLInBrowser("javascript:alert('http')");
    ExternalURLs::OpenFramedURL("file:///data/http.txt", 1, 1);
    EXPECT_EQ(gOuverts, (std::vector<std::string>{"frame 640x960 " + base + "profil.php?l=fr",
                                                  "browser https://store.example/app?l=fr"}));
    EXPECT_EQ(log.sink.count(platform::LogLevel::Warning), 2u);
}

TEST(AdresseWeb, ParsesSchemeHostAndPort) {
    struct Cas {
        const char* url;
        bool valide;
        const char* schema;
        const char* hote;
        int port;
    };
    // The host comes out in lower case and without user info or brackets, and the port is -1 when
    // none is written, while an explicit 443 is kept. The escaped backslash is a single character
    // that ends the host, so the @ after it does not make b.example the host. Refused rows include
    // a port above 65535 and a scheme starting with a digit.
    const Cas cas[] = {
        {"https://WWW.Zanfora.example/x?y#z", true, "https", "www.zanfora.example", -1},
        {"HTTP://127.0.0.1:8080", true, "http", "127.0.0.1", 8080},
        {"http://[::1]:81/p", true, "http", "::1", 81},
        {"https://user:pw@host.example:443/", true, "https", "host.example", 443},
        {"https://a.example\\@b.example/", true, "https", "a.example", -1},
        {"relative/path.php", false, "", "", 0},
        {"https:/nohost", false, "", "", 0},
        {"https://", false, "", "", 0},
        {"https://h:99999/", false, "", "", 0},
        {"1http://h/", false, "", "", 0},
    };
    for (const auto& c : cas) {
        const auto a = AdresseWeb::Analyser(c.url);
        ASSERT_EQ(a.has_value(), c.valide) << c.url;
        // Refused rows stop here; their empty strings and zero port are fillers that are not
        // compared.
        if (!a) continue;
        EXPECT_EQ(a->schema, c.schema) << c.url;
        EXPECT_EQ(a->hote, c.hote) << c.url;
        EXPECT_EQ(a->port, c.port) << c.url;
    }
}

TEST(AdresseWeb, PlainHttpOnlyToLoopbackBehindTheSetting) {
    for (const char* h : {"localhost", "127.0.0.1", "127.10.0.254", "::1"}) EXPECT_TRUE(AdresseWeb::EstLoopback(h)) << h;
    // A numeric loopback address needs exactly four parts, each at most 255, with 127 first:
    // 127.0.0 has three, 127.0.0.1.5 has five, and 256 is out of range. A name that merely begins
    // with localhost does not count.
    for (const char* h : {"128.0.0.1", "127.0.0", "127.0.0.1.5", "127.0.0.256", "localhost.example", "0.0.0.0", ""})
        EXPECT_FALSE(AdresseWeb::EstLoopback(h)) << h;

    EXPECT_TRUE(AdresseWeb::PermisePourEchange("https://any.example/x"));
    // Relies on the setting being off on entry; the same address is accepted once it is switched
    // on below.
    EXPECT_FALSE(AdresseWeb::PermisePourEchange("http://127.0.0.1:8080/x"));
    EXPECT_FALSE(AdresseWeb::PermisePourEchange("ftp://any.example/http"));
    EXPECT_FALSE(AdresseWeb::PermisePourEchange("svc/x.php"));
    Settings::SetAutoriserHttpLoopback(true);
    EXPECT_TRUE(AdresseWeb::PermisePourEchange("http://127.0.0.1:8080/x"));
    EXPECT_TRUE(AdresseWeb::PermisePourEchange("http://[::1]/x"));
    // The setting opens plain http for loopback hosts alone, not for other names.
    EXPECT_FALSE(AdresseWeb::PermisePourEchange("http://game.example/x"));
    Settings::SetAutoriserHttpLoopback(false);
}

TEST(AdresseWeb, GameSiteFollowsTheRoot) {
    ParamServeur::RestaurerValeursIntegrees();
    EXPECT_TRUE(AdresseWeb::EstDuJeu(std::string(Settings::URL_BASE) + "p"));
    // A sibling host under the same domain is not the game's site.
    EXPECT_FALSE(AdresseWeb::EstDuJeu("https://cdn.zanfora.example/p"));
    // The local game server: a loopback root while the setting is on.
    ParamServeur::SetURLBase("http://127.0.0.1:8080/");
    Settings::SetAutoriserHttpLoopback(true);
    EXPECT_TRUE(AdresseWeb::EstDuJeu("http://127.0.0.1:8080/page"));
    Settings::SetAutoriserHttpLoopback(false);
    // The root still names this very host and port, yet the answer flips with the setting, so it
    // is worked out at each call and not stored with the root.
    EXPECT_FALSE(AdresseWeb::EstDuJeu("http://127.0.0.1:8080/page"));
    ParamServeur::RestaurerValeursIntegrees();
}
