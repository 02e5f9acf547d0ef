/*
 * Runs UI trees through UiRenderer and examines what reaches the render backend. For most tests,
 * objects are built under a canvas, the engine is stepped so that layout is current, and the
 * renderer's draws are read back from a NullRenderBackend as vertices, colours, clips and
 * textures. Expected positions are in pixels of a 768 by 1024 screen whose y runs down, while UI
 * offsets run up from the centre. The last test uses an SDL backend instead and compares whole
 * images, because it checks that reusing a kept layer changes no pixel.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "HeadlessSdl.h"
#include "platform/ArtSprites.h"
#include "platform/NullRenderBackend.h"
#include "platform/UiRenderer.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineFixture.h"

using namespace platform;
using namespace platform::ui;

namespace {

class UiRendererTest : public testing_support::EngineFixture {
protected:
    // The UI screen size matches the backend's, so one canvas unit is one pixel in the expected
    // numbers. The renderer is built on the backend, which must therefore stay declared before it.
    UiRendererTest() : backend(768, 1024), renderer(backend) { UiSystem::of(engine()).setScreenSize(768, 1024); }

    GameObject* canvas(int order = 0) {
        GameObject* o = engine().createObject("Canvas");
        o->addComponent<Canvas>()->setSortingOrder(order);
        o->addComponent<CanvasScaler>();
        return o;
    }
    // The position is the offset of the image's centre from its parent's centre, with y up. A 100
    // by 50 image at {0, 0} covers x from 334 to 434 on this screen.
    Image* image(GameObject* parent, const std::string& name, Vec2 size, Vec2 pos, Color c = Color::white()) {
        GameObject* o = engine().createObject(name, parent);
        auto& rt = RectTransform::of(*o);
        rt.setSizeDelta(size);
        rt.setAnchoredPosition(pos);
        auto* img = o->addComponent<Image>();
        img->setColor(c);
        return img;
    }
    // The engine step comes first so that changes made since the last frame are laid out before
    // drawing. The backend then holds the draws of this frame only.
    void draw() {
        engine().step(1.0 / 60.0);
        renderer.draw(UiSystem::of(engine()));
    }
    // The colour of the first vertex of each draw.
    std::vector<Rgba8> drawColours() const {
        std::vector<Rgba8> out;
        // Each draw must have at least one vertex, as front() on an empty list is undefined.
        for (auto& d : backend.draws()) out.push_back(d.vertices.front().color);
        return out;
    }

    NullRenderBackend backend;
    UiRenderer renderer;
};

}  // namespace

TEST_F(UiRendererTest, DrawsInCanvasOrderWithClampedColourAndGroupAlpha) {
    // The front canvas is created first on purpose: if creation order decided, blue would be drawn
    // before the other two.
    GameObject* front = canvas(5);
    GameObject* back = canvas(0);
    image(front, "front", {10, 10}, {}, {0, 0, 1, 1});
    image(back, "back1", {10, 10}, {}, {1, 0, 0, 1});
    auto* faded = image(back, "back2", {10, 10}, {}, {2, 1, -1, 255});  // stored unclamped
    faded->gameObject().addComponent<CanvasGroup>()->setAlpha(0.5f);
    draw();
    auto colours = drawColours();
    ASSERT_EQ(colours.size(), 3u);
    EXPECT_EQ(colours[0], (Rgba8{255, 0, 0, 255}));
    // {2, 1, -1, 255} is clamped to {1, 1, 0, 1} before the group's 0.5 applies, giving an alpha
    // of 127.5, rounded to 128. Applying the group first would leave 127.5 to be clamped to fully
    // opaque.
    EXPECT_EQ(colours[1], (Rgba8{255, 255, 0, 128}));
    EXPECT_EQ(colours[2], (Rgba8{0, 0, 255, 255}));
}

TEST_F(UiRendererTest, ScreenCoordinatesRunDownAndRotationTurnsTheQuad) {
    GameObject* c = canvas();
    auto* img = image(c, "img", {100, 50}, {0, 0});
    draw();
    ASSERT_EQ(backend.draws().size(), 1u);
    float minY = 1e9f, maxY = -1e9f, minX = 1e9f;
    for (auto& v : backend.draws()[0].vertices) {
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
        minX = std::min(minX, v.x);
    }
    // The centre is (384, 512), so the left edge is 384 - 50 = 334, the top 512 - 25 = 487 and the
    // bottom 512 + 25 = 537.
    EXPECT_FLOAT_EQ(minX, 334);
    EXPECT_FLOAT_EQ(minY, 487);
    EXPECT_FLOAT_EQ(maxY, 537);
    RectTransform::of(img->gameObject()).setLocalEulerAngles({0, 0, 90});
    draw();
    float width = 0;
    for (auto& v : backend.draws()[0].vertices) width = std::max(width, std::abs(v.x - 384));
    EXPECT_NEAR(width, 25, 1e-3);  // turned a quarter: the short side lies along x
}

TEST_F(UiRendererTest, ShadowsDrawFirstOffsetAndMasksClip) {
    GameObject* c = canvas();
    GameObject* mask = engine().createObject("mask", c);
    RectTransform::of(*mask).setSizeDelta({200, 100});
    mask->addComponent<RectMask2D>();
    auto* img = image(mask, "img", {50, 50}, {}, {1, 1, 1, 0.5f});
    auto* sh = img->gameObject().addComponent<Shadow>();
    sh->setEffectDistance({4, -6});
    sh->setEffectColor({0, 0, 0, 1});
    draw();
    ASSERT_EQ(backend.draws().size(), 2u);
    const auto& shadow = backend.draws()[0];
    const auto& body = backend.draws()[1];
    EXPECT_EQ(shadow.vertices[0].color, (Rgba8{0, 0, 0, 128}));  // the graphic's alpha carries over
    EXPECT_FLOAT_EQ(shadow.vertices[0].x - body.vertices[0].x, 4);
    EXPECT_FLOAT_EQ(shadow.vertices[0].y - body.vertices[0].y, 6);  // down on screen
    ASSERT_TRUE(body.clip);
    // The 200 by 100 mask is centred on the screen: 384 - 100 = 284 and 512 - 50 = 462. The clip
    // is in screen pixels, not relative to the mask's parent.
    EXPECT_EQ(*body.clip, (RectI{284, 462, 200, 100}));
}

TEST_F(UiRendererTest, TexturesUploadOnceAgainOnChangeAndAreFreedWithTheirLastSprite) {
    GameObject* c = canvas();
    auto tex = Texture::create(8, 8, "t");
    auto img = image(c, "img", {10, 10}, {});
    img->setSprite(Sprite::fromTexture(tex));
    auto* other = image(c, "other", {10, 10}, {});
    other->setSprite(Sprite::fromTexture(tex));
    draw();
    // A second frame with unchanged pixels must not upload again, and two sprites made from one
    // texture share a single upload.
    draw();
    EXPECT_EQ(backend.textureUploads(), 1);
    EXPECT_EQ(backend.textureCount(), 1u);
    tex->setPixels(std::vector<std::uint8_t>(8 * 8 * 4, 200));
    draw();
    EXPECT_EQ(backend.textureUploads(), 2);
    EXPECT_EQ(backend.texture(backend.draws()[0].texture)->at(0, 0), (Rgba8{200, 200, 200, 200}));

    // Gives up the test's own handle, so that from here on only the two images' sprites keep the
    // texture alive.
    tex.reset();
    img->setSprite(nullptr);
    EXPECT_EQ(backend.textureCount(), 1u);  // the other image still shows it
    engine().destroyImmediate(&other->gameObject());
    // The backend's copy goes as soon as the last user does, without waiting for another frame to
    // be drawn.
    EXPECT_EQ(backend.textureCount(), 0u);

    auto gone = Texture::create(4, 4);
    img->setSprite(Sprite::fromTexture(gone));
    draw();
    EXPECT_EQ(backend.textureCount(), 1u);
    // An explicit destroy frees the backend's copy at once, although both this handle and the
    // image's sprite still refer to the texture.
    gone->destroy();
    EXPECT_EQ(backend.textureCount(), 0u);
    draw();
    EXPECT_TRUE(backend.draws().empty());  // a destroyed texture draws nothing
}

TEST_F(UiRendererTest, RadialFillsAndSlicedSpritesReachTheBackendAsTriangles) {
    GameObject* c = canvas();
    auto* radial = image(c, "radial", {100, 100}, {});
    radial->setSprite(ArtSprites::get("ui/disc"));
    radial->setType(Image::Type::Filled);
    radial->setFillMethod(Image::FillMethod::Radial360);
    radial->setFillAmount(0.3f);
    auto* sliced = image(c, "sliced", {300, 120}, {});
    sliced->setSprite(ArtSprites::get("panel/popup"));
    sliced->setType(Image::Type::Sliced);
    draw();
    ASSERT_EQ(backend.draws().size(), 2u);
    EXPECT_GT(backend.draws()[0].indices.size(), 0u);
    // A sliced sprite is cut into nine patches, each made of two triangles with three indices: 9 *
    // 6 = 54.
    EXPECT_EQ(backend.draws()[1].indices.size(), 9u * 6);
    EXPECT_EQ(renderer.lastFrame().drawCalls, 2);
}

TEST_F(UiRendererTest, WorldCanvasesAreSeenThroughTheMainCamera) {
    GameObject* cam = engine().createObject("Camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>()->setOrthographicSize(5);  // 10 units over 1024 pixels
    GameObject* world = engine().createObject("World");
    // A world canvas is placed in world units and needs the camera to reach the screen, so the
    // object tagged MainCamera is part of the setup.
    world->addComponent<Canvas>()->setRenderMode(Canvas::RenderMode::WorldSpace);
    auto* img = image(world, "piece", {1, 1}, {});
    auto& wrt = RectTransform::of(*world);
    wrt.setSizeDelta({10, 10});
    wrt.setAnchoredPosition({0, 0});  // at the world's origin, where the camera looks
    wrt.setLocalScale({1, 1, 1});
    draw();
    ASSERT_EQ(backend.draws().size(), 1u);
    float minX = 1e9f, maxX = -1e9f;
    for (auto& v : backend.draws()[0].vertices) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
    }
    EXPECT_NEAR(maxX - minX, 102.4f, 1e-2);  // one unit is 102.4 pixels
    EXPECT_NEAR((maxX + minX) / 2, 384, 1e-2);
    (void)img;
}

// With the SDL software renderer, a frame that shares its first draws with the
// frames before it starts from the kept layer, and gives the same pixels as
// drawing everything: while a piece on top moves, and after a change under it.
TEST_F(UiRendererTest, FramesFromTheKeptLayerGiveThePixelsOfAWholeDrawing) {
    // Has to run before the SDL backend is created below, so that the backend starts without a
    // real display.
    testing_support::useHeadlessSdl();
    RenderOptions o;
    o.width = 200;
    o.height = 160;
    o.forceOffscreen = true;
    std::unique_ptr<RenderBackend> sdl = createSdlRenderBackend(o);
    ASSERT_TRUE(sdl);
    // Replaces the size set by the fixture, since the pixels now come from the 200 by 160 SDL
    // backend.
    UiSystem::of(engine()).setScreenSize(200, 160);
    UiRenderer kept(*sdl);
    PixelImage motif(16, 16);
    // Largest values are 15 * 16 = 240 for a colour and 30 * 8 = 240 for alpha, so both fit in a
    // byte. The varying alpha makes draws blend with what is below, so a draw missed or done twice
    // shows in the pixels.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            motif.set(x, y, {static_cast<std::uint8_t>(x * 16), static_cast<std::uint8_t>(y * 16), 90,
                             static_cast<std::uint8_t>((x + y) * 8)});
    auto sprite = Sprite::fromTexture(ArtSprites::textureOf(motif, "motif"));
    GameObject* c = canvas();
    Image* floor = image(c, "floor", {180, 140}, {}, Color{0.2f, 0.5f, 0.3f, 1});
    std::vector<Image*> tiles;
    for (int k = 0; k < 6; ++k) {
        // Tiles are at least 40 wide but only 28 apart, so neighbours overlap and their order
        // affects the result.
        tiles.push_back(image(c, "tile", {40 + 3.0f * k, 36}, {-70 + 28.0f * k, 10.0f * (k % 3)}));
        tiles.back()->setSprite(sprite);
    }
    // Created last and so drawn last: moving it leaves the draws before it identical from frame to
    // frame.
    Image* piece = image(c, "piece", {30, 30}, {}, Color{1, 0.8f, 0.6f, 0.7f});
    piece->setSprite(sprite);
    auto same = [](const PixelImage& a, const PixelImage& b) {
        // Sizes are compared first, because std::equal reads as many bytes from the second image
        // as the first one has.
        return a.width() == b.width() && a.height() == b.height() &&
               std::equal(a.data(), a.data() + a.byteSize(), b.data());
    };
    auto drawn = [&](UiRenderer& r) {
        engine().step(1.0 / 60.0);
        r.draw(UiSystem::of(engine()));
        return sdl->readPixels();
    };
    // Drawn whole by a renderer that kept nothing.
    auto whole = [&] {
        // A new renderer for each call has no earlier frame to start from. It draws the same scene
        // on the same backend, which makes its pixels the reference for the kept ones.
        UiRenderer fresh(*sdl);
        return drawn(fresh);
    };
    auto moves = [&](int frames, int from) {
        PixelImage last;
        for (int f = 0; f < frames; ++f) {
            // The second argument continues the motion: moves(6, 0) ends at x = -25 and moves(6,
            // 6) starts at -18. The piece thus changes place in each frame while the draws under
            // it repeat.
            RectTransform::of(piece->gameObject()).setAnchoredPosition({-60.0f + 7.0f * (from + f), 5});
            last = drawn(kept);
        }
        return last;
    };
    PixelImage moving = moves(6, 0);
    EXPECT_EQ(kept.lastFrame().keptDraws, 7);  // the floor and the tiles
    EXPECT_TRUE(same(moving, whole()));
    moving = moves(6, 6);
    EXPECT_GT(kept.lastFrame().keptDraws, 0);
    floor->setColor(Color{0.6f, 0.2f, 0.2f, 1});
    tiles[2]->setColor(Color{1, 1, 1, 0.5f});
    PixelImage changed = drawn(kept);
    // The floor is the first draw, so once its colour changes no leading draw matches the previous
    // frames and nothing can be reused.
    EXPECT_EQ(kept.lastFrame().keptDraws, 0);
    EXPECT_TRUE(same(changed, whole()));
    // Guards the comparison above: the new colours must really show, or equal images would prove
    // nothing.
    EXPECT_FALSE(same(changed, moving));
    // Another renderer on the same backend keeps its own layer of another
    // floor; the first one's next frame must not start from it.
    for (Image* t : tiles) t->gameObject().SetActive(false);
    moves(5, 12);
    ASSERT_EQ(kept.lastFrame().keptDraws, 1);  // the floor, drawn untextured
    floor->setColor(Color{0.1f, 0.1f, 0.7f, 1});
    UiRenderer other(*sdl);
    for (int f = 0; f < 5; ++f) drawn(other);
    // Without a layer kept by the second renderer, the last check could not tell the two layers
    // apart.
    ASSERT_GT(other.lastFrame().keptDraws, 0);
    // Back to the colour the first renderer kept its layer with. Its leading draw matches again,
    // so taking the other renderer's layer by mistake would show a blue floor.
    floor->setColor(Color{0.6f, 0.2f, 0.2f, 1});
    EXPECT_TRUE(same(drawn(kept), whole()));
}
