#include <gtest/gtest.h>

#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteTurns.h"
#include "platform/ui/Texture.h"

using namespace platform::ui;

namespace {

// A 16x16 sprite whose left half is opaque red and right half transparent.
std::shared_ptr<Sprite> halfSprite() {
    std::vector<std::uint8_t> px(16 * 16 * 4, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) {
            auto* p = &px[static_cast<std::size_t>((y * 16 + x) * 4)];
            p[0] = 255;
            p[3] = 255;
        }
    return Sprite::fromTexture(Texture::fromPixels(16, 16, px));
}

TEST(SpriteTurns, CopiesTurnCounterClockwiseAndAreCroppedToWhatShows) {
    auto s = halfSprite();
    auto turns = SpriteTurns::of(s);
    ASSERT_TRUE(turns);
    EXPECT_EQ(SpriteTurns::of(s), turns) << "shared per sprite";
    struct Cas {
        float degrees;
        Rect quad;  // in sprite sides about the centre, y up
    };
    const Cas table[] = {
        {0, {-0.5f, -0.5f, 0.5f, 1}},     // the left half
        {90, {-0.5f, -0.5f, 1, 0.5f}},    // turned left: the bottom half
        {180, {0, -0.5f, 0.5f, 1}},       // the right half
        {-90, {-0.5f, 0, 1, 0.5f}},       // the top half
        {363, {-0.5f, -0.5f, 0.5f, 1}},   // the nearest step: 360
    };
    for (const Cas& c : table) {
        SCOPED_TRACE(c.degrees);
        const Rect q = turns->turn(c.degrees).quad;
        EXPECT_NEAR(q.x, c.quad.x, 0.08f);
        EXPECT_NEAR(q.y, c.quad.y, 0.08f);
        EXPECT_NEAR(q.width, c.quad.width, 0.12f);
        EXPECT_NEAR(q.height, c.quad.height, 0.12f);
    }
    // The uv rect of a copy holds its opaque pixels, red and not bled.
    const auto& tex = *turns->texture();
    const Rect uv = turns->turn(0).uv;
    const int cx = static_cast<int>((uv.x + uv.width / 2) * tex.width());
    const int cy = tex.height() - 1 - static_cast<int>((uv.y + uv.height / 2) * tex.height());
    const auto* p = &tex.pixels()[static_cast<std::size_t>((cy * tex.width() + cx) * 4)];
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[3], 255);
    // A sprite without pixels has no copies.
    auto gone = halfSprite();
    gone->destroy();
    EXPECT_FALSE(SpriteTurns::of(gone));
    EXPECT_FALSE(SpriteTurns::of(nullptr));
}

}  // namespace
