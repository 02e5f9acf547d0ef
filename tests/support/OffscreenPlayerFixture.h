#pragma once
#include <algorithm>
#include <memory>
#include <string>

#include "platform/HeadlessSdl.h"
#include "platform/GameObject.h"
#include "platform/PixelImage.h"
#include "platform/Player.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineFixture.h"

namespace testing_support {

// An engine with an offscreen player, to draw a screen and read its pixels.
class OffscreenPlayerFixture : public EngineFixture {
protected:
    OffscreenPlayerFixture() {
        useHeadlessSdl();
        platform::PlayerOptions o;
        o.render.forceOffscreen = true;
        o.sound = false;
        player = std::make_unique<platform::Player>(engine(), o);
        std::string err;
        started = player->start(&err);
        EXPECT_TRUE(started) << err;
    }
    ~OffscreenPlayerFixture() override { player.reset(); }

    // The interface tree drawn now, without stepping the engine.
    platform::PixelImage drawFrame() {
        player->renderer().draw(platform::ui::UiSystem::of(engine()));
        platform::PixelImage px = player->backend().readPixels();
        player->backend().endFrame();
        return px;
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) player->frame(1.0 / 60.0);
    }
    // A rect in window pixels (rows down) from an object's world rect.
    platform::RectI windowRect(const platform::GameObject& o) {
        platform::ui::Rect r = platform::ui::RectTransform::of(const_cast<platform::GameObject&>(o)).worldRect();
        int h = player->backend().height();
        return {static_cast<int>(r.x), static_cast<int>(h - r.yMax()), static_cast<int>(r.width),
                static_cast<int>(r.height)};
    }
    // How many pixels of r differ between two frames (r clipped to the frame).
    static int differing(const platform::PixelImage& a, const platform::PixelImage& b, platform::RectI r) {
        int n = 0;
        for (int y = std::max(0, r.y); y < std::min(a.height(), r.y + r.h); ++y)
            for (int x = std::max(0, r.x); x < std::min(a.width(), r.x + r.w); ++x)
                if (!(a.at(x, y) == b.at(x, y))) ++n;
        return n;
    }

    std::unique_ptr<platform::Player> player;
    bool started = false;
};

}  // namespace testing_support
