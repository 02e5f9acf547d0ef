/*
 * Exercises a preference store that keeps strings and ints in one JSON file, replacing it by
 * writing a ".tmp" file beside it and renaming that. A restart is imitated by building another
 * store on the same path, and values set through one store are on disk as soon as the setter
 * returns. The other tests damage the file, stop a write midway or make the path unusable, then
 * check that reads give defaults and the failure shows in the log or in lastWriteOk.
 */
#include "platform/SavedPreferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Log.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

class SavedPreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The directory carries the test's name, so the tests of this fixture do not share a file.
        dir = testing_support::ScratchDir(std::string("zf_prefs_") +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left; the tests count on starting with no saved
        // file.
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "prefs.json").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    void ecrire(const std::string& contenu) {
        // Binary mode keeps bytes such as NUL and 0xff unchanged. The temporary stream closes at
        // the end of the statement, so the content is on file before a store opens it.
        std::ofstream(path, std::ios::binary) << contenu;
    }
    std::string lire() const {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir;
    std::string path;
    platform::ScopedLogCapture log;
};

}  // namespace

TEST_F(SavedPreferencesTest, ValuesSurviveARestart) {
    {
        // No file exists yet. That is a normal first start, and the empty log checked at the end
        // shows it is not reported.
        platform::FilePreferences p(path);
        EXPECT_FALSE(p.HasKey("EtatSon"));
        p.SetString("EtatSon", "false");
        p.SetInt("LastSoundUpdate", 1700000000);
        p.SetString("langue", "dé");
        p.SetInt("a_effacer", 1);
        p.DeleteKey("a_effacer");
        EXPECT_TRUE(p.lastWriteOk());
    }
    platform::FilePreferences p(path);
    EXPECT_EQ(p.GetString("EtatSon"), "false");
    EXPECT_EQ(p.GetInt("LastSoundUpdate", 0), 1700000000);
    EXPECT_EQ(p.GetString("langue", ""), "dé");
    EXPECT_FALSE(p.HasKey("a_effacer"));
    // A key read as the other kind answers the default.
    EXPECT_EQ(p.GetInt("EtatSon", -1), -1);
    EXPECT_EQ(p.GetString("LastSoundUpdate", "none"), "none");
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    EXPECT_EQ(log.sink.entries.size(), 0u);
}

// The writer dies after the temporary file is complete and before the rename:
// the saved file is the previous one, whole.
TEST_F(SavedPreferencesTest, ACrashBeforeTheRenameKeepsThePreviousValues) {
    {
        platform::FilePreferences p(path);
        p.SetInt("no_joueur", 42);
        p.SetString("EtatMusic", "true");
    }
    const std::string avant = lire();
    {
        platform::FilePreferences p(path);
        // Returning false from this hook ends the write just before the rename, so both setters
        // below fail.
        p.beforeRenameForTesting = [] { return false; };
        p.SetInt("no_joueur", 77);
        p.SetString("EtatMusic", "false");
        EXPECT_FALSE(p.lastWriteOk());
        EXPECT_TRUE(fs::exists(path + ".tmp")) << "the new values reached the disk beside the old file";
    }
    EXPECT_EQ(lire(), avant);
    platform::FilePreferences p(path);
    EXPECT_EQ(p.GetInt("no_joueur", 0), 42);
    EXPECT_EQ(p.GetString("EtatMusic", ""), "true");
    // The next good write replaces the leftover temporary file.
    p.SetInt("no_joueur", 78);
    EXPECT_TRUE(p.lastWriteOk());
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    // A second store reads the file while p is still alive, which proves the value was written and
    // not just held in memory.
    EXPECT_EQ(platform::FilePreferences(path).GetInt("no_joueur", 0), 78);
}

TEST_F(SavedPreferencesTest, UnreadableFilesLoadAsDefaultsWithALogLine) {
    // The length of 10 is needed for the garbage case: built from the pointer alone, the string
    // would end at its leading NUL and be empty.
    const std::pair<const char*, std::string> cas[] = {
        {"cut short", R"({"EtatSon":"false","no_jou)"},
        {"garbage", std::string("\x00\xff\x13garbage", 10)},
        {"not an object", "[1,2,3]"},
        {"empty", ""},
    };
    for (const auto& [nom, contenu] : cas) {
        SCOPED_TRACE(nom);
        // Otherwise the line logged for the previous case would satisfy this one.
        log.sink.clear();
        ecrire(contenu);
        platform::FilePreferences p(path);
        // In the cut-short case the EtatSon pair itself is complete, yet it is not salvaged: a
        // file that fails to parse gives no values.
        EXPECT_FALSE(p.HasKey("EtatSon"));
        EXPECT_EQ(p.GetString("EtatSon", "true"), "true");
        EXPECT_TRUE(log.sink.contains("unreadable")) << nom;
        // The store goes on and the next change writes a sound file.
        p.SetString("EtatSon", "false");
        EXPECT_EQ(platform::FilePreferences(path).GetString("EtatSon", ""), "false");
    }
}

TEST_F(SavedPreferencesTest, ValuesOfAnotherKindAreSkipped) {
    ecrire(R"({"a":"x","b":12,"c":[1],"d":1.5,"e":99999999999})");
    platform::FilePreferences p(path);
    EXPECT_EQ(p.GetString("a", ""), "x");
    EXPECT_EQ(p.GetInt("b", 0), 12);
    // Unlike a parse failure, a bad value costs only its own key. The array and the fraction are
    // neither string nor int, and 99999999999 is above the 32-bit limit of 2147483647.
    EXPECT_FALSE(p.HasKey("c"));
    EXPECT_FALSE(p.HasKey("d"));
    EXPECT_FALSE(p.HasKey("e"));
}

TEST_F(SavedPreferencesTest, AWriteThatCannotStartLeavesTheFile) {
    // The parent directory does not exist and the store does not create it.
    platform::FilePreferences p((dir / "absent" / "prefs.json").string());
    p.SetInt("x", 1);
    EXPECT_FALSE(p.lastWriteOk());
    EXPECT_EQ(p.GetInt("x", 0), 1) << "the value stays in memory for this run";
    EXPECT_TRUE(log.sink.contains("cannot write"));
}

TEST_F(SavedPreferencesTest, ProcessWideStoreFallsBackToMemory) {
    platform::MemoryPreferences m;
    platform::setSavedPreferences(&m);
    platform::savedPreferences().SetInt("k", 3);
    EXPECT_EQ(m.GetInt("k", 0), 3);
    // The store is held by pointer and m lives on this stack, so it must be unset before the test
    // ends.
    platform::setSavedPreferences(nullptr);
    EXPECT_NE(&platform::savedPreferences(), &m);
}
