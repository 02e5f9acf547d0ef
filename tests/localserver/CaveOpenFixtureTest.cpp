/*
 * Runs CaveActions directly, with no server or client, on a private copy of its two JSON files.
 * The fixture writes the open-cave file with its flag switched on, and each test loads that folder
 * into its own CaveActions and reads the service_cave replies. State carries over between requests
 * to one CaveActions, so the order of the calls matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "CaveActions.h"

namespace {

using localserver::ActionRequest;
using localserver::CaveActions;
namespace fs = std::filesystem;

// The open-cave switch: every new player's cave opens on the seven-gift
// catalogue, and a spend and a PP unlock lower the player's balances.
class CaveOpenFixtureTest : public testing::Test {
protected:
    CaveOpenFixtureTest() {
        // The process id keeps test processes running at the same time out of each other's folder.
        dossier = fs::temp_directory_path() / ("zf-cave-open-" + std::to_string(::getpid()));
        fs::remove_all(dossier);
        fs::create_directories(dossier);
        const fs::path source = ZF_LOCALSERVER_FIXTURES;
        fs::copy_file(source / "cave.json", dossier / "cave.json");
        std::ifstream in(source / "cave_open.json");
        std::string texte((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto at = texte.find("\"active\": false");
        EXPECT_NE(at, std::string::npos);
        // 15 is the length of the text searched for, quotes and space included. With no match,
        // replace throws on npos, so no test runs with the cave still off.
        texte.replace(at, 15, "\"active\": true");
        std::ofstream(dossier / "cave_open.json") << texte;
    }
    ~CaveOpenFixtureTest() override { fs::remove_all(dossier); }
    platform::Json cas(CaveActions& c, const std::string& nom, int position = 0) {
        ActionRequest r;
        r.fields["cas"] = nom;
        r.fields["position"] = position;
        // Each request gets a fresh number, counted from 1 within a test.
        r.xmlId = ++id;
        return c.caverne(r, 7).body["service_cave"];
    }
    static std::string etat(const platform::Json& s, std::size_t i) { return s["cadeau"][i]["etat_cadeau"].get<std::string>(); }
    fs::path dossier;
    long long id = 0;
};

TEST_F(CaveOpenFixtureTest, OpensWithSevenGiftsThenASpendAndAnUnlock) {
    CaveActions c([] { return 1'800'000'000LL; }, [] { return std::string("http://127.0.0.1:1/"); });
    std::string erreur;
    ASSERT_TRUE(c.load(dossier.string(), &erreur)) << erreur;
    auto s = cas(c, "affiche_caverne");
    EXPECT_EQ(s["etat"], "opened");
    ASSERT_EQ(s["cadeau"].size(), 7u);
    int gemmes = 0;
    for (const auto& g : s["cadeau"]) gemmes += g["type"] == 0;
    EXPECT_EQ(gemmes, 2);
    // Four of the seven gifts are in these states, one each; the other three are in some other
    // state.
    for (const char* e : {"opened", "won_awaiting", "won_validated", "won_sent"}) {
        int n = 0;
        for (std::size_t i = 0; i < 7; ++i) n += etat(s, i) == e;
        EXPECT_EQ(n, 1) << e;
    }
    EXPECT_EQ(s["tirelire"], 1200);

    s = cas(c, "tirelire_spend");
    // The spend costs 500: 1200 - 500 = 700.
    EXPECT_EQ(s["tirelire"], 700);
    EXPECT_EQ(etat(s, 0), "won_sent") << "the gem gift is paid";
    EXPECT_EQ(etat(s, 1), "opened");
    EXPECT_EQ(etat(s, 2), "opened");

    // The opened tablet cannot be unlocked again; the PP stay.
    s = cas(c, "pp_unlock", 3);
    EXPECT_EQ(s["pp"], 1500);
}

TEST_F(CaveOpenFixtureTest, SwitchedOffTheCaveStaysLocked) {
    // The constructor already left a switched-on copy here, so the copy fails unless it may
    // overwrite.
    fs::copy_file(fs::path(ZF_LOCALSERVER_FIXTURES) / "cave_open.json", dossier / "cave_open.json",
                  fs::copy_options::overwrite_existing);
    CaveActions c([] { return 1'800'000'000LL; }, [] { return std::string("http://127.0.0.1:1/"); });
    ASSERT_TRUE(c.load(dossier.string(), nullptr));
    EXPECT_EQ(cas(c, "affiche_caverne")["etat"], "locked");
    // The temporary stream closes at the end of this statement, so the load below reads the broken
    // text.
    std::ofstream(dossier / "cave_open.json") << "{ not json";
    CaveActions d([] { return 1'800'000'000LL; }, [] { return std::string("http://127.0.0.1:1/"); });
    std::string erreur;
    EXPECT_FALSE(d.load(dossier.string(), &erreur));
    EXPECT_NE(erreur.find("cave_open.json"), std::string::npos);
}

}  // namespace
