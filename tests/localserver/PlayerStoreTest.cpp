// The player file: replaced whole or not at all, and whatever a request may
// store reads back after a restart.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "PlayerStore.h"
#include "net/PHP_SharedObject.h"
#include "platform/Log.h"
#include "support/road/LocalServerFixture.h"

namespace localserver {
namespace {

std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(PlayerStoreTest, AFailedWriteLeavesTheLastGoodFileInPlace) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / ("zf_players_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const auto file = dir / "players.json";
    PlayerStore store(file);
    ASSERT_EQ(store.load(), PlayerStore::Loaded::Read);
    auto p = store.create("device-1", "fr");
    const std::string good = readAll(file);
    ASSERT_NE(good.find("device-1"), std::string::npos);

    // The temporary file cannot be made: the change is kept in memory, the file is not touched.
    std::filesystem::create_directories(dir / "players.json.tmp");
    platform::ScopedLogCapture capture;
    p.gems = 999;
    store.put(p);
    EXPECT_EQ(readAll(file), good);
    EXPECT_TRUE(capture.sink.contains("cannot create"));
    EXPECT_EQ(store.find(p.idj)->gems, 999);

    // Once it can, the next change replaces the file whole, and it reads back.
    std::filesystem::remove_all(dir / "players.json.tmp");
    store.put(p);
    PlayerStore reread(file);
    ASSERT_EQ(reread.load(), PlayerStore::Loaded::Read);
    EXPECT_EQ(reread.find(p.idj)->gems, 999);
    EXPECT_FALSE(std::filesystem::exists(dir / "players.json.tmp"));
    std::filesystem::remove_all(dir);
}

std::string nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "{\"a\":";
    text += "1";
    for (int i = 0; i < depth; ++i) text += "}";
    return text;
}

using PlayerFileTest = testing::LocalServerTest;

TEST_F(PlayerFileTest, TheDeepestSharedDataAcceptedLoadsAfterARestart) {
    login(false);
    const int accepted = static_cast<int>(platform::kJsonMaxDepth);
    for (int depth : {accepted, accepted + 1}) {
        PHP_SharedObject save;
        save.data = nested(depth);
        EXPECT_TRUE(send(save).contains("shared_objects")) << depth;
    }
    restartServer();
    const platform::Json logged = login(false)["login"];
    ASSERT_TRUE(logged.contains("shared")) << "the player loads";
    EXPECT_EQ(logged["info_joueur"]["commercial"]["jours_visites"], 2) << "the same account";
    EXPECT_EQ(logged["shared"]["datas"], nested(accepted)) << "the deepest accepted is kept, the deeper refused";
}

}  // namespace
}  // namespace localserver
