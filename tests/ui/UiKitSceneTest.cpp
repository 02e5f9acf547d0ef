#include "ui/UiKitScene.h"

#include <gtest/gtest.h>

#include "../platform/HeadlessSdl.h"
#include "foundation/Texte.h"
#include "platform/PixelImage.h"
#include "platform/Player.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineFixture.h"
#include "ui/BoutonBase.h"
#include "ui/Timer.h"
#include "ui/UiKitServices.h"

using namespace platform;

namespace {

class UiKitSceneRender : public testing_support::EngineFixture {
protected:
    UiKitSceneRender() {
        testing_support::useHeadlessSdl();
        UiKitServices::Reset();
        BoutonColors::ResetForTesting();
        BoutonIcones::ResetForTesting();
        PlayerOptions o;
        o.render.forceOffscreen = true;
        o.sound = false;
        player = std::make_unique<Player>(engine(), o);
        std::string err;
        started = player->start(&err);
        EXPECT_TRUE(started) << err;
        if (started) scene = UiKitScene::build(engine());
    }
    ~UiKitSceneRender() override {
        player.reset();
        Texte::SetTextLookup(nullptr);
        BoutonColors::ResetForTesting();
        BoutonIcones::ResetForTesting();
    }
    PixelImage drawFrame() {
        player->renderer().draw(ui::UiSystem::of(engine()));
        PixelImage px = player->backend().readPixels();
        player->backend().endFrame();
        return px;
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) player->frame(1.0 / 60.0);
    }
    RectI windowRect(const GameObject& o) {
        ui::Rect r = ui::RectTransform::of(const_cast<GameObject&>(o)).worldRect();
        int h = player->backend().height();
        return {static_cast<int>(r.x), static_cast<int>(h - r.yMax()), static_cast<int>(r.width),
                static_cast<int>(r.height)};
    }
    static int differing(const PixelImage& a, const PixelImage& b, RectI r) {
        int n = 0;
        for (int y = std::max(0, r.y); y < std::min(a.height(), r.y + r.h); ++y)
            for (int x = std::max(0, r.x); x < std::min(a.width(), r.x + r.w); ++x)
                if (!(a.at(x, y) == b.at(x, y))) ++n;
        return n;
    }
    std::unique_ptr<Player> player;
    bool started = false;
    UiKitScene* scene = nullptr;
};

TEST_F(UiKitSceneRender, EveryShownLabelHasTextPixelsInItsRect) {
    ASSERT_TRUE(started && scene);
    run(60);
    std::vector<ui::RichTextLabel*> shown;
    for (auto* l : scene->labels)
        if (l->gameObject().activeInHierarchy() && !l->text().empty()) shown.push_back(l);
    ASSERT_GE(shown.size(), 20u);
    // Blinking and colour tweens change pixels by themselves: compare one frame
    // with and without the labels, nothing stepped in between.
    PixelImage frame = drawFrame();
    for (auto* l : shown) l->setEnabled(false);
    PixelImage bare = drawFrame();
    for (auto* l : shown) l->setEnabled(true);
    for (auto* l : shown) {
        RectI r = windowRect(l->gameObject());
        EXPECT_GT(differing(frame, bare, r), 30) << l->gameObject().path() << " \"" << l->text() << "\"";
    }
}

TEST_F(UiKitSceneRender, ButtonsAreReadyTheSwipeIsReportedAndATapReachesTheListener) {
    ASSERT_TRUE(started && scene);
    run(60);
    ASSERT_GE(scene->boutons.size(), 11u);
    for (auto* b : scene->boutons) EXPECT_TRUE(b->IsAwake()) << b->gameObject().name();
    EXPECT_EQ(scene->swipeStatus->text(), "Dernier geste : vers la droite");
    EXPECT_NE(scene->timer->texte->text().find("m "), std::string::npos) << scene->timer->texte->text();
    ui::Input::tap(ui::Input::screenPointOf(scene->boutons[3]->gameObject()));
    run(2);
    EXPECT_EQ(scene->status->text(), "Bouton 3 touche");
}

}  // namespace
