/*
 * Checks the geometry and colours an image produces, and the textures and sprites it draws from.
 * Most tests set properties on an image, build its mesh and measure the result by area, extent or
 * index count, so they do not depend on how the triangles are cut. Setters keep values as given,
 * and limits are applied when the mesh is built. The last test covers creating pixel data and
 * destroying it under an image that still refers to it.
 */
#include "UiTestSupport.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture.h"

namespace ui_test {

class ImageTest : public UiFixture {
protected:
    Image* image() {
        auto* img = makeImage("img", makeCanvas(), {100, 100});
        img->setType(Image::Type::Filled);
        return img;
    }
};

TEST_F(ImageTest, ColourIsStoredUnclampedAndClampedWhenDrawn) {
    auto* img = makeImage("img", makeCanvas());
    img->setColor({2, -1, 0.5f, 255});
    EXPECT_FLOAT_EQ(img->color().a, 255);
    UiMesh m;
    img->buildMesh(m);
    ASSERT_FALSE(m.vertices.empty());
    const Color c = m.vertices[0].color;
    // Each channel is limited to the range 0 to 1: 2 becomes 1, -1 becomes 0 and an alpha of 255
    // becomes 1.
    EXPECT_FLOAT_EQ(c.r, 1);
    EXPECT_FLOAT_EQ(c.g, 0);
    EXPECT_FLOAT_EQ(c.a, 1);
}

// Radial fills sweep an angle, so on a square the area matches the amount only at certain angles,
// and the radial cases use those. An eighth of a turn from the middle of a side ends at a corner:
// a triangle of 50 * 50 / 2 = 1250.
TEST_F(ImageTest, FillAreasFollowTheAmountForEveryMethod) {
    struct Case {
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float area;  // of a 100x100 rect
    } cases[] = {
        {Image::FillMethod::Horizontal, Image::OriginLeft, true, 0.3f, 3000},
        {Image::FillMethod::Vertical, Image::OriginTop, true, 0.25f, 2500},
        {Image::FillMethod::Radial360, 0, true, 0.25f, 2500},
        {Image::FillMethod::Radial360, 2, false, 0.5f, 5000},
        {Image::FillMethod::Radial360, 1, true, 0.125f, 1250},  // to the corner
        {Image::FillMethod::Radial90, 0, true, 0.5f, 5000},
        {Image::FillMethod::Radial180, 0, true, 0.5f, 5000},
        {Image::FillMethod::Radial360, 0, true, 1.5f, 10000},   // clamped when drawn
        {Image::FillMethod::Radial360, 0, true, -1.0f, 0},
        {Image::FillMethod::Horizontal, Image::OriginRight, true, 2.0f, 10000},
    };
    auto* img = image();
    for (const auto& c : cases) {
        // One image serves all cases, so each case sets all four fill properties and nothing
        // carries over from the one before.
        img->setFillMethod(c.method);
        img->setFillOrigin(c.origin);
        img->setFillClockwise(c.clockwise);
        img->setFillAmount(c.amount);
        UiMesh m;
        img->buildMesh(m);
        EXPECT_NEAR(m.area(), c.area, 1) << static_cast<int>(c.method) << " amount " << c.amount;
    }
    // The last case asked for 2.0: the drawn area stopped at the full rect, but the property keeps
    // the value.
    EXPECT_FLOAT_EQ(img->fillAmount(), 2.0f);
}

TEST_F(ImageTest, RadialFillStartsAtItsOriginAndTurnsTheRightWay) {
    auto* img = image();
    img->setFillMethod(Image::FillMethod::Radial360);
    img->setFillOrigin(2);  // top
    img->setFillAmount(0.25f);
    auto litPoints = [&] {
        UiMesh m;
        img->buildMesh(m);
        // With these start values an empty mesh fails the checks below instead of passing by
        // chance.
        float minX = 1e9f, maxX = -1e9f;
        for (auto& v : m.vertices) {
            minX = std::min(minX, v.position.x);
            maxX = std::max(maxX, v.position.x);
        }
        return std::pair{minX, maxX};
    };
    // From the top, clockwise: the quarter on the right.
    auto [mn, mx] = litPoints();
    EXPECT_NEAR(mn, 0, 1e-3);
    EXPECT_NEAR(mx, 50, 1e-3);
    img->setFillClockwise(false);
    auto [mn2, mx2] = litPoints();
    EXPECT_NEAR(mn2, -50, 1e-3);
    EXPECT_NEAR(mx2, 0, 1e-3);
}

TEST_F(ImageTest, PreserveAspectAndSlicedBorders) {
    auto tex = Texture::create(200, 100, "t");
    auto sprite = Sprite::create(tex, {0, 0, 200, 100}, {0.5f, 0.5f}, 100, {10, 10, 10, 10});
    auto* img = makeImage("img", makeCanvas(), {100, 100});
    img->setSprite(sprite);
    img->setPreserveAspect(true);
    const Rect d = img->drawingRect();
    // The 2:1 sprite fits the square by its width: 100 by 50, centred, so it starts at y -25.
    EXPECT_NEAR(d.width, 100, 1e-4);
    EXPECT_NEAR(d.height, 50, 1e-4);
    EXPECT_NEAR(d.y, -25, 1e-4);
    img->setPreserveAspect(false);
    img->setType(Image::Type::Sliced);
    UiMesh m;
    img->buildMesh(m);
    // The borders cut the sprite into nine quads of two triangles, six indices each.
    EXPECT_EQ(m.indices.size(), 9u * 6u);
    img->setFillCenter(false);
    // The same mesh is passed again: building replaces its contents, or the count would be 54 +
    // 48.
    img->buildMesh(m);
    EXPECT_EQ(m.indices.size(), 8u * 6u);
    expectNear(img->preferredSize(), {200, 100});
}

TEST_F(ImageTest, TexturesAndSpritesAsData) {
    std::vector<std::uint8_t> px(2 * 2 * 4, 7);
    auto t = Texture::fromPixels(2, 2, px, "p");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->pixels().size(), 16u);
    // 3x2 pixels at four bytes each need 24 bytes, and px holds 16.
    EXPECT_FALSE(Texture::fromPixels(3, 2, px));  // wrong byte count
    EXPECT_FALSE(Texture::fromEncoded(px));       // no decoder installed
    auto s = Sprite::fromTexture(t, 200);
    EXPECT_EQ(s->rect(), (Rect{0, 0, 2, 2}));
    expectNear(s->pivot(), {0.5f, 0.5f});
    EXPECT_FLOAT_EQ(s->pixelsPerUnit(), 200);
    auto* img = makeImage("img", makeCanvas());
    img->setSprite(s);
    EXPECT_TRUE(img->hasSprite());
    t->destroy();
    EXPECT_TRUE(t->pixels().empty());
    // The image still has this sprite set, so it must notice the destruction and answer as if it
    // had none.
    s->destroy();
    EXPECT_FALSE(img->hasSprite());
    EXPECT_EQ(img->mainTexture(), nullptr);
}

}  // namespace ui_test
