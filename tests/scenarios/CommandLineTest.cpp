// The game binary's command line as a developer meets it: --help names every
// option and exits 0, --version prints the version, a usage error exits 64 and
// a start that fails for another reason exits 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/ScratchDir.h"
#include "support/road/GameProcess.h"

namespace {

using localserver::testing::GameProcess;

struct Sortie {
    int code = -1;
    std::string texte;
};

// Runs the game once with these arguments, for at most 60 seconds, and returns its exit code with
// everything it wrote to the log. The data folder is set inside the scratch directory, so a run
// keeps its saved state there.
Sortie Lancer(const std::vector<std::string>& args) {
    const auto dir = testing_support::ScratchDir("zf-command-line");
    std::filesystem::create_directories(dir);
    GameProcess game;
    game.binary = ZF_GAME_BIN;
    game.args = args;
    game.env = {{"ZF_DATA_DIR", (dir / "device").string()}};
    game.workDir = dir;
    game.log = dir / "out.log";
    const auto r = game.Run(60);
    std::ifstream in(game.log);
    std::stringstream s;
    s << in.rdbuf();
    return {r.exitCode, s.str()};
}

TEST(CommandLineTest, HelpNamesEveryOptionAndExitsZero) {
    for (const char* aide : {"--help", "-h"}) {
        const Sortie s = Lancer({aide});
        EXPECT_EQ(s.code, 0) << aide;
        for (const char* option : {"--scene", "--server", "--data-dir", "--device-profile", "--screenshot", "--after",
                                   "--seconds", "--size", "--offscreen", "--no-sound", "--unpaced", "--seed",
                                   "--scenario", "--help", "--version"})
            EXPECT_NE(s.texte.find(option), std::string::npos) << aide << " does not name " << option;
        // Guards against help text that is printed along with a complaint about the option itself.
        EXPECT_EQ(s.texte.find("unknown"), std::string::npos) << s.texte;
    }
}

TEST(CommandLineTest, VersionUsageErrorsAndFailedStartsHaveTheirExitCodes) {
    const Sortie v = Lancer({"--version"});
    EXPECT_EQ(v.code, 0);
    // Searching backwards from position 0 can only match at the very start, so nothing may be
    // printed before the version.
    EXPECT_EQ(v.texte.rfind("zanfora 1.0.0", 0), 0u) << v.texte;

    struct Cas {
        std::vector<std::string> args;
        int code;
    };
    // The first four fail on the arguments themselves: an unknown option, a malformed value, a
    // missing value and an unknown scene name. The last two are well formed but name a script or a
    // server address the game cannot start with, hence 1.
    const std::vector<Cas> cas = {
        {{"--bogus"}, 64},
        {{"--size", "wide"}, 64},
        {{"--seed"}, 64},
        {{"--scene", "nowhere"}, 64},
        {{"--scenario", "/nonexistent/script.json"}, 1},
        {{"--offscreen", "--server", "ftp://example.com/"}, 1},
    };
    for (const auto& c : cas) {
        const Sortie s = Lancer(c.args);
        EXPECT_EQ(s.code, c.code) << c.args[0] << ": " << s.texte;
        // Only usage errors have to point the user to the help.
        if (c.code == 64) {
            EXPECT_NE(s.texte.find("zanfora --help"), std::string::npos) << s.texte;
        }
    }
}

}  // namespace
