/*
 * Draws the demo scene through an offscreen player and judges it by its pixels and by its answers
 * to input. The fixture builds the scene once the player has started; each test then runs frames
 * so that layout and events settle before it looks. Taps go in through ui::Input as screen points
 * and take effect in the frames that follow. One test resizes the backend and follows the new size
 * into the UI, the drawn frame and the screenshot on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "HeadlessSdl.h"
#include "platform/DemoScene.h"
#include "platform/ImageCodec.h"
#include "platform/Player.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/UiSystem.h"
#include "support/OffscreenPlayerFixture.h"
#include "support/ScratchDir.h"

using namespace platform;

namespace {

class DemoSceneRender : public testing_support::OffscreenPlayerFixture {
protected:
    DemoSceneRender() {
        if (started) demo = DemoScene::build(engine());
    }
    // The screen point (y up) of a pixel of a label's layout.
    ui::Vec2 labelPoint(ui::RichTextLabel& l, float px, float py) {
        // Layout pixels count down from the label's top while the rect's y points up, hence yMax()
        // minus py. Dividing by the canvas scale turns pixels into canvas units: at scale 2, px 10
        // lies 5 units from the left edge.
        auto& rt = l.rectTransform();
        ui::Rect r = rt.rect();
        float s = l.canvas()->scaleFactor();
        return rt.transformPoint({r.x + px / s, r.yMax() - py / s, 0}).xy();
    }

    // Stays null when the player did not start, so each test asserts both before using it.
    DemoScene* demo = nullptr;
};

}  // namespace

TEST_F(DemoSceneRender, KnownColoursAndTextPixelsInEveryLabel) {
    ASSERT_TRUE(started && demo);
    EXPECT_FALSE(player->backend().hasWindow());
    run(10);
    PixelImage frame = drawFrame();
    ASSERT_EQ(frame.width(), 768);
    ASSERT_EQ(frame.height(), 1024);
    const Rgba8 bg{DemoScene::kBackground[0], DemoScene::kBackground[1], DemoScene::kBackground[2], 255};
    EXPECT_EQ(frame.at(4, 4), bg);
    EXPECT_EQ(frame.at(763, 1019), bg);
    EXPECT_NE(frame.at(384, 90), bg);  // the header panel

    auto labels = demo->labels();
    ASSERT_GE(labels.size(), 6u);
    for (auto* l : labels) l->setEnabled(false);
    // The same scene without its labels. What differs from the first frame inside a label's
    // rectangle is then text, whatever the panel behind it looks like.
    PixelImage bare = drawFrame();
    for (auto* l : labels) l->setEnabled(true);
    for (auto* l : labels) {
        RectI r = windowRect(l->gameObject());
        EXPECT_GT(differing(frame, bare, r), 40) << l->gameObject().name() << " \"" << l->text() << "\"";
    }
}

TEST_F(DemoSceneRender, ButtonClickAndLinkClickReactAndLabelsAreNotRebuiltEachFrame) {
    ASSERT_TRUE(started && demo);
    run(3);
    std::vector<int> before;
    for (auto* l : demo->labels()) before.push_back(l->rebuilds());
    run(30);
    auto labels = demo->labels();
    // Thirty idle frames must leave each count where it was; a label that laid itself out again
    // each frame would show here.
    for (std::size_t i = 0; i < labels.size(); ++i)
        EXPECT_EQ(labels[i]->rebuilds(), before[i]) << labels[i]->gameObject().name();

    ui::Input::tap(ui::Input::screenPointOf(demo->button->gameObject()));
    run(2);
    EXPECT_EQ(demo->clicks(), 1);
    EXPECT_EQ(demo->status->text(), "Clics : 1");

    const RichTextLayout& layout = demo->paragraph->layout();
    const LaidOutItem* linkItem = nullptr;
    for (auto& it : layout.items)
        if (it.link >= 0) linkItem = &it;
    ASSERT_TRUE(linkItem);
    // Two pixels in and half way down, so the tap lands inside the link's item and not on its
    // edge.
    ui::Input::tap(labelPoint(*demo->paragraph, linkItem->x + 2, linkItem->y + linkItem->height / 2));
    run(2);
    EXPECT_EQ(demo->lastLink(), "aide");
    EXPECT_NE(demo->status->text().find("aide"), std::string::npos);
}

TEST_F(DemoSceneRender, ResizeRelaysTheSceneOutAndScreenshotIsWritten) {
    ASSERT_TRUE(started && demo);
    player->backend().resize(540, 960);
    run(2);
    EXPECT_EQ(ui::UiSystem::of(engine()).screenWidth(), 540);
    PixelImage frame = drawFrame();
    EXPECT_EQ(frame.width(), 540);
    EXPECT_EQ(frame.at(3, 3), (Rgba8{DemoScene::kBackground[0], DemoScene::kBackground[1], DemoScene::kBackground[2], 255}));

    const auto shotDir = testing_support::ScratchDir("zf-demo-shot");
    std::string path = (shotDir / "shot.png").string();
    // A leftover image would let the load below succeed without a new screenshot.
    std::filesystem::remove(path);
    player->requestScreenshot(path);
    run(1);
    EXPECT_EQ(player->lastScreenshot(), std::filesystem::absolute(path).lexically_normal().string());
    auto img = loadImageFile(path);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width(), 540);
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}
