#include <gtest/gtest.h>

#include <array>

#include "HeadlessSdl.h"
#include "platform/ImageCodec.h"
#include "platform/NullRenderBackend.h"
#include "platform/RenderBackend.h"

using namespace platform;

namespace {

std::unique_ptr<RenderBackend> offscreen(int w = 64, int h = 48) {
    testing_support::useHeadlessSdl();
    RenderOptions o;
    o.width = w;
    o.height = h;
    o.forceOffscreen = true;
    std::string err;
    auto b = createSdlRenderBackend(o, &err);
    EXPECT_TRUE(b) << err;
    return b;
}

void quad(RenderBackend& b, TextureId tex, float x, float y, float w, float h, Rgba8 c) {
    std::array<Vertex, 4> v{Vertex{x, y, 0, 0, c}, Vertex{x + w, y, 1, 0, c}, Vertex{x + w, y + h, 1, 1, c},
                            Vertex{x, y + h, 0, 1, c}};
    std::array<int, 6> idx{0, 1, 2, 0, 2, 3};
    b.drawTriangles(tex, v, idx);
}

}  // namespace

TEST(SdlRenderBackend, OffscreenDrawsFlatAndTexturedQuadsWithClip) {
    auto b = offscreen();
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->hasWindow());
    EXPECT_EQ(b->width(), 64);
    EXPECT_EQ(b->height(), 48);

    PixelImage red(4, 4, {255, 0, 0, 255});
    TextureId tex = b->createTexture(red);
    ASSERT_NE(tex, 0u);
    b->beginFrame({0, 0, 40, 255});
    quad(*b, 0, 0, 0, 32, 24, {0, 255, 0, 255});
    quad(*b, tex, 32, 24, 32, 24, {255, 255, 255, 255});
    // Half the texture's red, tinted to half alpha over the background.
    quad(*b, tex, 0, 24, 32, 24, {255, 255, 255, 128});
    b->setClip(RectI{40, 0, 8, 8});
    quad(*b, 0, 32, 0, 32, 24, {255, 255, 255, 255});
    b->setClip(std::nullopt);
    PixelImage frame = b->readPixels();
    b->endFrame();

    EXPECT_EQ(frame.at(10, 10), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(frame.at(50, 40), (Rgba8{255, 0, 0, 255}));
    Rgba8 half = frame.at(10, 40);
    EXPECT_NEAR(half.r, 128, 3);
    EXPECT_NEAR(half.b, 20, 3);
    EXPECT_EQ(frame.at(42, 4), (Rgba8{255, 255, 255, 255}));  // inside the clip
    EXPECT_EQ(frame.at(36, 4), (Rgba8{0, 0, 40, 255}));       // outside it
}

TEST(SdlRenderBackend, TexturesAreCountedAndFreedAndResizeChangesOutput) {
    auto b = offscreen();
    ASSERT_TRUE(b);
    TextureId a = b->createTexture(PixelImage(2, 2));
    TextureId c = b->createTexture(PixelImage(2, 2));
    EXPECT_EQ(b->textureCount(), 2u);
    b->updateTexture(a, PixelImage(8, 8, {1, 2, 3, 4}));  // a new size keeps the id
    EXPECT_EQ(b->textureCount(), 2u);
    b->destroyTexture(a);
    b->destroyTexture(a);
    EXPECT_EQ(b->textureCount(), 1u);
    b->destroyTexture(c);
    EXPECT_EQ(b->createTexture(PixelImage()), 0u);

    b->resize(100, 50);
    WindowEvent e;
    bool sawResize = false;
    while (b->pollEvent(e))
        if (e.type == WindowEvent::Type::Resized) sawResize = e.x == 100 && e.y == 50;
    EXPECT_TRUE(sawResize);
    b->beginFrame({1, 2, 3, 255});
    PixelImage frame = b->readPixels();
    b->endFrame();
    EXPECT_EQ(frame.width(), 100);
    EXPECT_EQ(frame.height(), 50);
}

TEST(ImageCodec, PngRoundTripAndBadBytes) {
    testing_support::useHeadlessSdl();
    PixelImage img(3, 2, {10, 20, 30, 255});
    img.set(2, 1, {200, 100, 50, 128});
    std::string err;
    auto png = encodePng(img, &err);
    ASSERT_TRUE(png) << err;
    auto back = decodeImage({reinterpret_cast<const std::uint8_t*>(png->data()), png->size()}, &err);
    ASSERT_TRUE(back) << err;
    EXPECT_EQ(back->width(), 3);
    EXPECT_EQ(back->at(0, 0), (Rgba8{10, 20, 30, 255}));
    EXPECT_EQ(back->at(2, 1), (Rgba8{200, 100, 50, 128}));

    const std::string garbage = "<svg>not a picture</svg>";
    EXPECT_FALSE(decodeImage({reinterpret_cast<const std::uint8_t*>(garbage.data()), garbage.size()}, &err));
    EXPECT_FALSE(err.empty());
    EXPECT_FALSE(decodeImage({}, &err));
    // A PNG signature with nothing after it.
    const std::uint8_t truncated[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0};
    EXPECT_FALSE(decodeImage(truncated));
    EXPECT_FALSE(writePng(PixelImage(), "/tmp/never.png", &err));
}

TEST(NullRenderBackend, RecordsDrawsWithTheirClipAndDropsUnknownTextures) {
    NullRenderBackend b(10, 10);
    TextureId t = b.createTexture(PixelImage(1, 1));
    b.beginFrame({});
    quad(b, t, 0, 0, 1, 1, {});
    b.setClip(RectI{1, 2, 3, 4});
    quad(b, 0, 0, 0, 1, 1, {});
    quad(b, 99, 0, 0, 1, 1, {});
    ASSERT_EQ(b.draws().size(), 2u);
    EXPECT_EQ(b.draws()[0].texture, t);
    EXPECT_FALSE(b.draws()[0].clip);
    EXPECT_EQ(*b.draws()[1].clip, (RectI{1, 2, 3, 4}));
    b.beginFrame({});
    EXPECT_TRUE(b.draws().empty());
}
