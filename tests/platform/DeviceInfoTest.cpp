/*
 * Checks the device queries, the folder for persistent data and the fitting of the view into a
 * window. The ScratchData tests work on a folder of their own, because device ids and files are
 * really written to disk. Device keeps its values in static state, so Device::reset() plays the
 * part of a new run and also stops one test's settings from reaching the next. The last two tests
 * need no folder and mostly compare tables of inputs with expected results.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/AspectRatioKeeper.h"
#include "platform/DeviceInfo.h"
#include "platform/PersistentData.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {
struct ScratchData : ::testing::Test {
    // Process id and test name keep test processes that run side by side out of each other's
    // folder.
    fs::path dir = fs::temp_directory_path() / ("zf-data-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ScratchData() {
        fs::remove_all(dir);
        PersistentData::setFolder(dir.string());
        Device::reset();
    }
    ~ScratchData() override {
        // The folder setting goes back first, so PersistentData no longer points at the directory
        // removed below.
        PersistentData::resetFolder();
        Device::reset();
        fs::remove_all(dir);
    }
};
}  // namespace

TEST_F(ScratchData, DeviceIdIsMadeOnceAndReadBack) {
    std::string id = Device::uniqueId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(Device::uniqueId(), id);
    EXPECT_EQ(*PersistentData::readFile("device-id"), id);
    Device::reset();  // a new run reads the stored one
    EXPECT_EQ(Device::uniqueId(), id);
    // A stored value that is not a valid id is replaced by a new one, not returned.
    PersistentData::writeFile("device-id", "garbage");
    Device::reset();
    std::string fresh = Device::uniqueId();
    EXPECT_NE(fresh, id);
    EXPECT_EQ(fresh.size(), 32u);
}

TEST_F(ScratchData, PathsStayInsideTheFolder) {
    EXPECT_TRUE(PersistentData::pathOf("cache/img.png"));
    // Refused are the empty path, absolute paths, paths that climb out even after going down
    // first, and "cache/..", which ends at the folder itself.
    for (const char* bad : {"", "/etc/passwd", "../x", "a/../../x", "cache/.."})
        EXPECT_FALSE(PersistentData::pathOf(bad)) << bad;
    EXPECT_TRUE(PersistentData::writeFile("cache/a.txt", "hello"));
    EXPECT_EQ(*PersistentData::readFile("cache/a.txt"), "hello");
    EXPECT_FALSE(PersistentData::readFile("cache/missing"));
    EXPECT_FALSE(PersistentData::writeFile("../escape", "x"));
}

TEST_F(ScratchData, OpenUrlRecordsAllAndHandsOnlyWebUrlsToTheDesktop) {
    std::vector<std::string> handed;
    Device::setUrlOpener([&](const std::string& u) { handed.push_back(u); });
    // All eight are recorded, but two reach the opener. The scheme is compared without regard to
    // case, and a URL with no host or with a space in it is held back.
    for (const char* u : {"https://example.org/page?a=1", "HTTP://example.org", "file:///etc/passwd", "javascript:alert(1)",
                          "http://", "https:///x", "http://a b", "mailto:x@y"})
        Device::openUrl(u);
    EXPECT_EQ(Device::openedUrls().size(), 8u);
    EXPECT_EQ(handed, (std::vector<std::string>{"https://example.org/page?a=1", "HTTP://example.org"}));
    // The opener captures a local vector by reference, so it must be gone before the test returns.
    Device::setUrlOpener(nullptr);
}

TEST(DeviceInfo, LanguageOrientationAndQuality) {
    EXPECT_EQ(Device::languageFromCode("fr_FR"), SystemLanguage::French);
    EXPECT_EQ(Device::languageFromCode("DE"), SystemLanguage::German);
    EXPECT_EQ(Device::languageFromCode("it"), SystemLanguage::Italian);
    EXPECT_EQ(Device::languageFromCode("zz"), SystemLanguage::Unknown);
    EXPECT_EQ(Device::languageFromCode(""), SystemLanguage::Unknown);
    EXPECT_EQ(Device::orientationOf(720, 1280), DeviceOrientation::Portrait);
    EXPECT_EQ(Device::orientationOf(1280, 720), DeviceOrientation::LandscapeLeft);
    EXPECT_EQ(Device::orientationOf(0, 720), DeviceOrientation::Unknown);
    // Levels are clamped to 0..5: 9 becomes 5 and -1 becomes 0.
    Device::setQualityLevel(9);
    EXPECT_EQ(Device::qualityLevel(), 5);
    Device::setQualityLevel(-1);
    EXPECT_EQ(Device::qualityLevel(), 0);
    Device::reset();
}

TEST(AspectRatioKeeper, LetterboxesToTheSupportedRatios) {
    AspectRatioKeeper k;
    struct Case {
        int w, h;
        RectI viewport;
        bool notched;
    };
    // The limits are 3:4 and 9:19.5. At 1536x1024 the width is cut to 1024 * 3/4 = 768, leaving
    // (1536 - 768) / 2 = 384 on each side. At 900x2400 the height is cut to 900 * 19.5/9 = 1950,
    // leaving 225 above and below.
    const Case cases[] = {
        {768, 1024, {0, 0, 768, 1024}, false},     // the reference ratio itself
        {1080, 1920, {0, 0, 1080, 1920}, false},   // 9:16, between the limits
        {1536, 1024, {384, 0, 768, 1024}, false},  // too wide: pillarbox
        {900, 2400, {0, 225, 900, 1950}, true},    // taller than 9:19.5: letterbox
        {1125, 2436, {0, 0, 1125, 2436}, true},    // 9:19.5, notched
        {1080, 2160, {0, 0, 1080, 2160}, false},   // 9:18 is not taken as notched
    };
    for (const Case& c : cases) {
        auto f = k.fit(c.w, c.h);
        EXPECT_EQ(f.viewport, c.viewport) << c.w << "x" << c.h;
        EXPECT_EQ(f.notched, c.notched) << c.w << "x" << c.h;
        EXPECT_NEAR(f.usableRatio, static_cast<float>(c.viewport.w) / c.viewport.h, 1e-6);
    }
    // An inset reported by the caller marks the screen as notched, although 1080x1920 alone is
    // not.
    auto reported = k.fit(1080, 1920, 80);
    EXPECT_TRUE(reported.notched);
    EXPECT_EQ(reported.notchInset, 80);
    EXPECT_EQ(k.fit(0, 0).usableWidth, 0);
}
