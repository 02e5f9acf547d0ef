/*
 * Checks the SDL render backend pixel by pixel, mostly by drawing a scene through the backend and
 * drawing the same scene with plain SDL calls on a software renderer, then counting the pixels
 * that differ. The helpers build the backend, submit one textured quad, make test images and
 * produce the SDL reference pictures; the tests combine them and read the frame back between
 * beginFrame and endFrame. Both sides clear to the same dark blue, so pixels that nothing covers
 * agree too. Many comparisons run twice, so that a draw answered from cached work is held to the
 * same result as the first one. The tests at the end cover image encoding and decoding, and the
 * recording backend that draws nothing.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

#include "HeadlessSdl.h"
#include "platform/ImageCodec.h"
#include "platform/NullRenderBackend.h"
#include "platform/RenderBackend.h"

using namespace platform;

namespace {

// Headless mode is set up before the backend is created, so that no display is needed. A failed
// creation is reported here with its error text but still returned, since a function with a return
// value cannot use ASSERT; each caller therefore asserts the pointer again before using it.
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

// Submits one rectangle as two triangles that share the diagonal from corner 0 to corner 2.
// Texture coordinates run from 0 to 1, so the whole image is stretched over the rectangle, and
// giving all four corners the same colour makes it a uniform tint. Texture id 0 means no texture:
// the rectangle is then filled with the colour alone.
void quad(RenderBackend& b, TextureId tex, float x, float y, float w, float h, Rgba8 c) {
    std::array<Vertex, 4> v{Vertex{x, y, 0, 0, c}, Vertex{x + w, y, 1, 0, c}, Vertex{x + w, y + h, 1, 1, c},
                            Vertex{x, y + h, 0, 1, c}};
    std::array<int, 6> idx{0, 1, 2, 0, 2, 3};
    b.drawTriangles(tex, v, idx);
}

// A 16x16 texture of varying colour and alpha, different for each seed.
PixelImage pattern(int seed) {
    // With seed 1 the pixel at (15, 15) is red 241, green 240, blue 40 and alpha 241, and the one
    // at (0, 0) has alpha 1. No pixel is fully opaque or fully clear for the seeds used here (1,
    // 2, 3 and 5). The casts wrap above 255, so a seed of 7 or more would wrap the blue channel.
    PixelImage img(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            img.set(x, y, {static_cast<std::uint8_t>(x * 16 + seed), static_cast<std::uint8_t>(y * 16),
                           static_cast<std::uint8_t>(seed * 40), static_cast<std::uint8_t>((x + y) * 8 + seed)});
    return img;
}

// SDL's own smooth, tinted, blended copy of the whole image into dst, on a
// software renderer over a surface of the offscreen window's format.
PixelImage sdlScaledCopy(const PixelImage& img, SDL_Rect dst, Rgba8 tint, int w, int h) {
    // This surface format has no alpha channel, so the pixels read back from it have alpha 255,
    // like the opaque background the tests expect.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.width(), img.height());
    SDL_UpdateTexture(t, nullptr, img.data(), img.width() * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Smooth scaling must be asked for on each texture, as SDL otherwise takes the nearest pixel
    // by default and the reference would come out blocky.
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t, tint.a);
    // The same clear colour as the backend's frames use. With another one, every pixel the copy
    // leaves bare or only partly covers would count as a difference.
    SDL_SetRenderDrawColor(r, 0, 0, 40, 255);
    SDL_RenderClear(r);
    SDL_RenderCopy(r, t, nullptr, &dst);
    PixelImage out(w, h);
    // Reading back makes SDL carry out the drawing still queued, so it has to come before anything
    // is destroyed. The pitch of w * 4 means rows of four-byte pixels with no padding.
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), w * 4);
    // Released in reverse order of creation: the texture belongs to the renderer, and the renderer
    // draws into the surface, so the surface has to go last.
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
    return out;
}

// One layer of a reference picture: the image, the rectangle it is stretched over, and the tint
// whose alpha scales the image's own.
struct Copie {
    PixelImage img;
    SDL_Rect dst;
    Rgba8 tint;
};
// SDL's own copies, one after the other, the last one under an optional clip.
PixelImage sdlCopies(const std::vector<Copie>& copies, std::optional<SDL_Rect> clip, int w, int h) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawColor(r, 0, 0, 40, 255);
    SDL_RenderClear(r);
    // The order of the list is the stacking order, as each copy is blended over the ones before
    // it.
    for (std::size_t i = 0; i < copies.size(); ++i) {
        const Copie& c = copies[i];
        SDL_Texture* t =
            SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, c.img.width(), c.img.height());
        SDL_UpdateTexture(t, nullptr, c.img.data(), c.img.width() * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        SDL_SetTextureColorMod(t, c.tint.r, c.tint.g, c.tint.b);
        SDL_SetTextureAlphaMod(t, c.tint.a);
        // The clip is set just before the last copy, so the layers under it stay whole. With a
        // single layer in the list, the clip applies to that one.
        if (clip && i + 1 == copies.size()) SDL_RenderSetClipRect(r, &*clip);
        SDL_RenderCopy(r, t, nullptr, &c.dst);
        // SDL finishes queued copies that use a texture before destroying it, so freeing it inside
        // the loop loses nothing from the picture.
        SDL_DestroyTexture(t);
    }
    PixelImage out(w, h);
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), w * 4);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
    return out;
}

// The pattern with every pixel made opaque: a varied picture to draw over.
PixelImage opaquePattern(int seed) {
    // Forcing alpha to 255 makes the layer hide the clear colour completely, so whatever is
    // blended on top meets a different colour at each pixel instead of one flat background.
    PixelImage img = pattern(seed);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) img.set(x, y, {img.at(x, y).r, img.at(x, y).g, img.at(x, y).b, 255});
    return img;
}

// One frame of the backend: the picture `under` over the whole 96x80 output,
// then `tex` at dst with its tint, under an optional clip.
PixelImage overPicture(RenderBackend& b, TextureId under, TextureId tex, SDL_Rect dst, Rgba8 tint,
                       std::optional<SDL_Rect> clip) {
    // The size 96x80 is fixed below, so the backend has to be created with it. The clip is set
    // only after the lower picture is drawn, which leaves that picture whole, and is lifted again
    // so that it does not carry over into the next frame.
    b.beginFrame({0, 0, 40, 255});
    quad(b, under, 0, 0, 96, 80, {255, 255, 255, 255});
    if (clip) b.setClip(RectI{clip->x, clip->y, clip->w, clip->h});
    quad(b, tex, static_cast<float>(dst.x), static_cast<float>(dst.y), static_cast<float>(dst.w),
         static_cast<float>(dst.h), tint);
    b.setClip(std::nullopt);
    PixelImage px = b.readPixels();
    b.endFrame();
    return px;
}

// Exact comparison of all four channels, with no tolerance: a result of 0 means identical pixels.
// The bounds come from the first image, so the second must be at least as large.
int differences(const PixelImage& a, const PixelImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!(a.at(x, y) == b.at(x, y))) ++n;
    return n;
}

}  // namespace

// The 64x48 output is split into four quarters of 32x24, one for each draw, so that each result
// can be read at a point well away from the others.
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
    // The white quad spans x 32 to 63, but the clip lets through only x 40 to 47 and y 0 to 7. The
    // point (42, 4) is therefore white, while (36, 4) lies under the quad and still shows the
    // background.
    b->setClip(RectI{40, 0, 8, 8});
    quad(*b, 0, 32, 0, 32, 24, {255, 255, 255, 255});
    b->setClip(std::nullopt);
    PixelImage frame = b->readPixels();
    b->endFrame();

    EXPECT_EQ(frame.at(10, 10), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(frame.at(50, 40), (Rgba8{255, 0, 0, 255}));
    // Alpha 128 of 255 gives red 255 * 128 / 255 = 128, and leaves blue 40 * 127 / 255, about 20,
    // from the background. The margin of 3 allows for rounding in the blend.
    Rgba8 half = frame.at(10, 40);
    EXPECT_NEAR(half.r, 128, 3);
    EXPECT_NEAR(half.b, 20, 3);
    EXPECT_EQ(frame.at(42, 4), (Rgba8{255, 255, 255, 255}));  // inside the clip
    EXPECT_EQ(frame.at(36, 4), (Rgba8{0, 0, 40, 255}));       // outside it
}

// Follows the texture count through creation, update and destruction, then checks that a resize is
// both announced as an event and applied to the next frame.
TEST(SdlRenderBackend, TexturesAreCountedAndFreedAndResizeChangesOutput) {
    auto b = offscreen();
    ASSERT_TRUE(b);
    TextureId a = b->createTexture(PixelImage(2, 2));
    TextureId c = b->createTexture(PixelImage(2, 2));
    EXPECT_EQ(b->textureCount(), 2u);
    b->updateTexture(a, PixelImage(8, 8, {1, 2, 3, 4}));  // a new size keeps the id
    EXPECT_EQ(b->textureCount(), 2u);
    b->destroyTexture(a);
    // Destroying the same id a second time must change nothing: the count goes from 2 to 1, not to
    // 0.
    b->destroyTexture(a);
    EXPECT_EQ(b->textureCount(), 1u);
    b->destroyTexture(c);
    // An image with no pixels yields id 0, the id that stands for no texture, which is why the
    // tests check new ids against 0 before drawing with them.
    EXPECT_EQ(b->createTexture(PixelImage()), 0u);

    b->resize(100, 50);
    WindowEvent e;
    bool sawResize = false;
    // The queue is emptied completely, since other events may come with the resize. If several
    // resizes were reported, the last one decides.
    while (b->pollEvent(e))
        if (e.type == WindowEvent::Type::Resized) sawResize = e.x == 100 && e.y == 50;
    EXPECT_TRUE(sawResize);
    b->beginFrame({1, 2, 3, 255});
    PixelImage frame = b->readPixels();
    b->endFrame();
    EXPECT_EQ(frame.width(), 100);
    EXPECT_EQ(frame.height(), 50);
}

// Scaled copies are drawn from kept pre-scaled copies: the same pixels as SDL's
// own smooth scaling, new pixels after an update, exact crops under a clip.
TEST(SdlRenderBackend, ScaledDrawsLookLikeSdlsSmoothScalingAndFollowTheirTexture) {
    auto b = offscreen(96, 80);
    ASSERT_TRUE(b);
    // Three of the four channels differ from 255, so a tint that was skipped or applied to the
    // wrong channel would show up as differing pixels.
    const Rgba8 tint{255, 200, 100, 180};
    // Draws the one quad on a cleared frame and returns what was read back. The clip is in force
    // for that quad only.
    auto draw = [&](TextureId tex, float x, float y, float w, float h, std::optional<RectI> clip = std::nullopt) {
        b->beginFrame({0, 0, 40, 255});
        b->setClip(clip);
        quad(*b, tex, x, y, w, h, tint);
        b->setClip(std::nullopt);
        PixelImage px = b->readPixels();
        b->endFrame();
        return px;
    };
    TextureId tex = b->createTexture(pattern(1));
    ASSERT_NE(tex, 0u);
    struct Case {
        SDL_Rect dst;
    };
    // The four rectangles enlarge the 16x16 image, shrink it to 9x5, run past the right and bottom
    // edges (60 + 48 = 108 of 96, 50 + 40 = 90 of 80), and start left of the output at x = -6.
    for (Case c : {Case{{5, 7, 37, 29}}, Case{{0, 0, 9, 5}}, Case{{60, 50, 48, 40}}, Case{{-6, 30, 40, 40}}}) {
        const PixelImage want = sdlScaledCopy(pattern(1), c.dst, tint, 96, 80);
        for (int pass = 0; pass < 2; ++pass)  // made, then drawn from the kept copy
            EXPECT_EQ(differences(draw(tex, c.dst.x, c.dst.y, c.dst.w, c.dst.h), want), 0)
                << c.dst.x << "," << c.dst.y << " " << c.dst.w << "x" << c.dst.h << " pass " << pass;
    }
    // New pixels, at the same size or another: the scaled draw shows them.
    b->updateTexture(tex, pattern(3));
    // The rectangle is the one from the first case, so a scaled copy kept from the old pixels
    // would match in size and be caught here by its content.
    EXPECT_EQ(differences(draw(tex, 5, 7, 37, 29), sdlScaledCopy(pattern(3), {5, 7, 37, 29}, tint, 96, 80)), 0);
    PixelImage bigger(32, 32, {10, 250, 10, 255});
    b->updateTexture(tex, bigger);
    EXPECT_EQ(differences(draw(tex, 5, 7, 37, 29), sdlScaledCopy(bigger, {5, 7, 37, 29}, tint, 96, 80)), 0);
    // A clipped draw is the unclipped one, cut.
    b->updateTexture(tex, pattern(2));
    // Drawn unclipped first, as the reference for the clipped draw. The clip covers x 20 to 36 and
    // y 10 to 39, entirely within the drawn rectangle, so both sides of each clip edge are tested
    // against drawn content.
    const PixelImage whole = draw(tex, 5, 7, 50, 41);
    const RectI clip{20, 10, 17, 30};
    const PixelImage cut = draw(tex, 5, 7, 50, 41, clip);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 96; ++x) {
            const bool inside = x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h;
            ASSERT_EQ(cut.at(x, y), inside ? whole.at(x, y) : (Rgba8{0, 0, 40, 255})) << x << "," << y;
        }
    // Many sizes in turn stay correct while the oldest copies give way.
    for (int s = 20; s < 96; ++s) {
        // Height stays at 80 while the width goes from 20 to 95, which makes 76 different sizes of
        // one texture. Each must match SDL whether or not earlier copies have been dropped by
        // then.
        const PixelImage px = draw(tex, 0, 0, static_cast<float>(s), 80);
        ASSERT_EQ(differences(px, sdlScaledCopy(pattern(2), {0, 0, s, 80}, tint, 96, 80)), 0) << s;
    }
    b->destroyTexture(tex);
    // The scaled copies made above must not show up as textures: destroying the only texture
    // brings the count to 0.
    EXPECT_EQ(b->textureCount(), 0u);
}

// A copy, scaled or at its size, blends only the part of it that is not clear
// (a sprite's margin blends to nothing): drawn over a varied picture, tinted,
// translucent, off the edge and clipped, it gives SDL's own pixels, and a
// sprite clear throughout leaves the picture as it was.
TEST(SdlRenderBackend, ACopyWithClearMarginsGivesSdlsPixels) {
    auto b = offscreen(96, 80);
    ASSERT_TRUE(b);
    const PixelImage fond = opaquePattern(5);
    // Clear round a patterned middle, wider on the right and at the bottom,
    // with one lone pixel in the clear bottom-left corner.
    PixelImage framed(16, 16, {90, 40, 200, 0});
    // The block copied below covers x 2 to 11 and y 3 to 10, leaving clear margins of 2 on the
    // left, 4 on the right, 3 at the top and 5 at the bottom. Unequal margins reveal a crop that
    // is shifted or mirrored.
    const PixelImage inside = pattern(2);
    for (int y = 3; y < 11; ++y)
        for (int x = 2; x < 12; ++x) framed.set(x, y, inside.at(x, y));
    // This pixel stretches the area that is not clear to x 0 to 11 and y 3 to 15. A search for the
    // margins that looked only at the middle block would lose it.
    framed.set(0, 15, {250, 250, 0, 255});
    PixelImage middle(16, 16, {0, 0, 0, 0});
    // An opaque block of 4x3 pixels in an otherwise clear image, so the part worth blending is
    // itself fully opaque.
    for (int y = 6; y < 9; ++y)
        for (int x = 5; x < 9; ++x) middle.set(x, y, {200, 30, 60, 255});
    // White with alpha 0: if the alpha were ignored anywhere, white would appear over the picture.
    const PixelImage clear(16, 16, {255, 255, 255, 0});
    struct Cas {
        const char* nom;
        PixelImage img;
        SDL_Rect dst;
        Rgba8 tint;
        std::optional<SDL_Rect> clip;
    };
    // The table crosses the three images with scaled and unscaled rectangles, tints, output edges
    // and clips. For example, the last framed case shows x 33 to 37 of a sprite lying at x 30 to
    // 45, so the clip cuts it on both sides.
    const Cas cas[] = {
        {"framed, enlarged", framed, {5, 7, 37, 29}, {250, 255, 240, 255}, {}},
        {"framed, tinted and translucent", framed, {10, 4, 50, 61}, {255, 200, 100, 180}, {}},
        {"framed, shrunk", framed, {40, 30, 11, 9}, {255, 255, 255, 200}, {}},
        {"framed, off the edge", framed, {-12, 50, 40, 40}, {120, 255, 255, 255}, {}},
        {"framed, clipped", framed, {5, 7, 60, 60}, {200, 255, 255, 230}, SDL_Rect{20, 25, 17, 30}},
        {"opaque middle only, enlarged", middle, {0, 0, 96, 80}, {255, 128, 255, 255}, {}},
        {"clear throughout", clear, {3, 3, 70, 50}, {255, 255, 255, 255}, {}},
        {"framed, at its size", framed, {30, 20, 16, 16}, {255, 255, 255, 255}, {}},
        {"framed, at its size, tinted, off the edge", framed, {85, -4, 16, 16}, {90, 200, 255, 150}, {}},
        {"framed, at its size, clipped", framed, {30, 20, 16, 16}, {255, 255, 255, 255}, SDL_Rect{33, 18, 5, 30}},
        {"opaque middle only, at its size", middle, {70, 60, 16, 16}, {255, 255, 255, 255}, {}},
        {"clear, at its size", clear, {3, 3, 16, 16}, {255, 255, 255, 255}, {}},
    };
    // The lower picture is uploaded once for all cases, while each case creates and destroys its
    // own texture, so its first pass cannot be served from a copy made for another image.
    const TextureId dessous = b->createTexture(fond);
    for (const Cas& c : cas) {
        const TextureId tex = b->createTexture(c.img);
        ASSERT_NE(tex, 0u);
        // Clipped: SDL's unclipped copy inside the clip, the picture alone outside
        // (SDL would scale only the part left, which the kept copies never do).
        PixelImage want = sdlCopies({{fond, {0, 0, 96, 80}, {255, 255, 255, 255}}, {c.img, c.dst, c.tint}}, {}, 96, 80);
        if (c.clip) {
            // Outside the clip the expected pixels are replaced by those of the lower picture
            // drawn alone, which turns the unclipped reference into one that is scaled whole and
            // then cut.
            const PixelImage picture = sdlCopies({{fond, {0, 0, 96, 80}, {255, 255, 255, 255}}}, {}, 96, 80);
            SDL_Point p;
            for (p.y = 0; p.y < 80; ++p.y)
                for (p.x = 0; p.x < 96; ++p.x)
                    if (!SDL_PointInRect(&p, &*c.clip)) want.set(p.x, p.y, picture.at(p.x, p.y));
        }
        for (int pass = 0; pass < 2; ++pass)  // made, then from what was kept
            EXPECT_EQ(differences(overPicture(*b, dessous, tex, c.dst, c.tint, c.clip), want), 0) << c.nom << " pass " << pass;
        b->destroyTexture(tex);
    }
    b->destroyTexture(dessous);
}

// Veils of one colour and opaque backgrounds, which the backend blends itself
// or copies unblended (from tinted kept copies), give SDL's own pixels: over a
// varied picture, scaled or not, tinted or not, translucent, off the edge and clipped.
TEST(SdlRenderBackend, OneColourAndTintedOpaqueCopiesGiveSdlsPixels) {
    auto b = offscreen(96, 80);
    ASSERT_TRUE(b);
    const PixelImage fond = opaquePattern(5);
    // An opaque gradient that changes only from row to row: red rises from 120 to 240 and green
    // falls from 200 to 125. Being opaque but not of one colour, it cannot be drawn as a plain
    // fill.
    PixelImage degrade(8, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x)
            degrade.set(x, y, {static_cast<std::uint8_t>(120 + y * 8), static_cast<std::uint8_t>(200 - y * 5), 90, 255});
    struct Cas {
        const char* nom;
        PixelImage img;
        SDL_Rect dst;
        Rgba8 tint;
        std::optional<SDL_Rect> clip;
    };
    // Three images of a single colour: opaque white, white at alpha 128, and an opaque colour that
    // differs in each channel. Tinting the opaque white gives the tint itself, so the first veil
    // is the colour (13, 5, 31) at alpha 184.
    const PixelImage blanc(4, 4, {255, 255, 255, 255}), voile(4, 4, {255, 255, 255, 128}), plein(4, 4, {200, 100, 50, 255});
    // Image alpha and tint alpha multiply: the translucent case blends at about 128 * 200 / 255 =
    // 100. The transparent case has tint alpha 0 and must leave the picture untouched although its
    // red is 255.
    const Cas cas[] = {
        {"veil", blanc, {0, 0, 96, 80}, {13, 5, 31, 184}, {}},
        {"veil off the edge", blanc, {-10, -5, 60, 40}, {0, 0, 0, 64}, {}},
        {"veil clipped", blanc, {0, 0, 96, 80}, {44, 26, 84, 245}, SDL_Rect{20, 10, 17, 30}},
        {"one opaque colour", plein, {5, 7, 37, 29}, {255, 255, 255, 255}, {}},
        {"one tinted colour", plein, {5, 7, 37, 29}, {90, 255, 128, 255}, {}},
        {"translucent, tinted", voile, {3, 9, 50, 31}, {255, 255, 255, 200}, {}},
        {"transparent", blanc, {0, 0, 96, 80}, {255, 0, 0, 0}, {}},
        {"tinted background", degrade, {0, 0, 96, 80}, {40, 88, 150, 255}, {}},
        {"tinted at its size", degrade, {30, 20, 8, 16}, {170, 110, 40, 255}, {}},
        {"tinted, off the edge", degrade, {70, -8, 40, 50}, {255, 120, 255, 255}, {}},
        {"opaque at its size", degrade, {30, 20, 8, 16}, {255, 255, 255, 255}, {}},
        {"opaque at its size, off the edge and clipped", degrade, {90, -4, 8, 16}, {255, 255, 255, 255},
         SDL_Rect{92, 0, 3, 20}},
        {"opaque, scaled", degrade, {0, 0, 96, 80}, {255, 255, 255, 255}, {}},
    };
    const TextureId dessous = b->createTexture(fond);
    for (const Cas& c : cas) {
        const TextureId tex = b->createTexture(c.img);
        ASSERT_NE(tex, 0u);
        // Here the clip goes straight to SDL, unlike in the test above. That works because the
        // clipped cases are either one colour or drawn at their own size, where scaling only the
        // visible part gives the same pixels. The scaled gradient under a clip is compared with
        // its own unclipped draw further down.
        const PixelImage want = sdlCopies({{fond, {0, 0, 96, 80}, {255, 255, 255, 255}}, {c.img, c.dst, c.tint}}, c.clip, 96, 80);
        for (int pass = 0; pass < 2; ++pass)  // made, then from what was kept
            EXPECT_EQ(differences(overPicture(*b, dessous, tex, c.dst, c.tint, c.clip), want), 0) << c.nom << " pass " << pass;
        b->destroyTexture(tex);
    }
    // A clipped tinted background is the unclipped one, cut.
    const TextureId grad = b->createTexture(degrade);
    // Draws the tinted gradient over the cleared background, not over the picture, so that pixels
    // outside the clip have one known colour.
    auto fondTeinte = [&](std::optional<RectI> clip) {
        b->beginFrame({0, 0, 40, 255});
        b->setClip(clip);
        quad(*b, grad, 0, 0, 96, 80, {40, 88, 150, 255});
        b->setClip(std::nullopt);
        PixelImage px = b->readPixels();
        b->endFrame();
        return px;
    };
    const PixelImage entier = fondTeinte(std::nullopt);
    const RectI clip{50, 40, 30, 30};
    const PixelImage coupe = fondTeinte(clip);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 96; ++x) {
            // The clip's right and bottom edges are excluded: x 50 to 79 and y 40 to 69 are
            // inside.
            const bool dedans = x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h;
            ASSERT_EQ(coupe.at(x, y), dedans ? entier.at(x, y) : (Rgba8{0, 0, 40, 255})) << x << "," << y;
        }
    b->destroyTexture(grad);
    // After a resize the veil lands in the new frame.
    b->resize(120, 90);
    WindowEvent e;
    // Only empties the event queue; the resize event itself is checked in an earlier test.
    while (b->pollEvent(e)) {
    }
    const TextureId tex = b->createTexture(blanc);
    b->beginFrame({0, 0, 40, 255});
    quad(*b, tex, 0, 0, 120, 90, {13, 5, 31, 184});
    const PixelImage px = b->readPixels();
    b->endFrame();
    // Checked before the comparison because the bounds of that comparison come from this image.
    ASSERT_EQ(px.width(), 120);
    EXPECT_EQ(differences(px, sdlCopies({{blanc, {0, 0, 120, 90}, {13, 5, 31, 184}}}, {}, 120, 90)), 0);
    b->destroyTexture(tex);
    b->destroyTexture(dessous);
}

// Encodes and decodes a small image, then feeds the decoder input it has to refuse.
TEST(ImageCodec, PngRoundTripAndBadBytes) {
    testing_support::useHeadlessSdl();
    PixelImage img(3, 2, {10, 20, 30, 255});
    // One pixel with a different colour and a partial alpha, in the last column and row, shows
    // that position and transparency survive as well as the plain fill.
    img.set(2, 1, {200, 100, 50, 128});
    std::string err;
    auto png = encodePng(img, &err);
    ASSERT_TRUE(png) << err;
    auto back = decodeImage({reinterpret_cast<const std::uint8_t*>(png->data()), png->size()}, &err);
    ASSERT_TRUE(back) << err;
    EXPECT_EQ(back->width(), 3);
    // Exact equality is right here because PNG is lossless. The colour of the half-transparent
    // pixel must also come back unchanged, not multiplied by its alpha.
    EXPECT_EQ(back->at(0, 0), (Rgba8{10, 20, 30, 255}));
    EXPECT_EQ(back->at(2, 1), (Rgba8{200, 100, 50, 128}));

    const std::string garbage = "<svg>not a picture</svg>";
    EXPECT_FALSE(decodeImage({reinterpret_cast<const std::uint8_t*>(garbage.data()), garbage.size()}, &err));
    // A refusal has to come with a message, not just an empty result.
    EXPECT_FALSE(err.empty());
    EXPECT_FALSE(decodeImage({}, &err));
    // A PNG signature with nothing after it.
    const std::uint8_t truncated[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0};
    // Called without an error string, which the decoder accepts as optional.
    EXPECT_FALSE(decodeImage(truncated));
    // An image with no pixels cannot be written, and the failure is reported through the return
    // value.
    EXPECT_FALSE(writePng(PixelImage(), "/tmp/never.png", &err));
}

TEST(ImageCodec, DecodesJpeg) {
    testing_support::useHeadlessSdl();
    // An 8x8 JPEG of one colour, rgb(200, 40, 40).
    static const std::uint8_t jpeg[] = {
0xff,0xd8,0xff,0xe0,0x00,0x10,0x4a,0x46,0x49,0x46,0x00,0x01,0x01,0x00,0x00,0x01,
0x00,0x01,0x00,0x00,0xff,0xdb,0x00,0x43,0x00,0x03,0x02,0x02,0x03,0x02,0x02,0x03,
0x03,0x03,0x03,0x04,0x03,0x03,0x04,0x05,0x08,0x05,0x05,0x04,0x04,0x05,0x0a,0x07,
0x07,0x06,0x08,0x0c,0x0a,0x0c,0x0c,0x0b,0x0a,0x0b,0x0b,0x0d,0x0e,0x12,0x10,0x0d,
0x0e,0x11,0x0e,0x0b,0x0b,0x10,0x16,0x10,0x11,0x13,0x14,0x15,0x15,0x15,0x0c,0x0f,
0x17,0x18,0x16,0x14,0x18,0x12,0x14,0x15,0x14,0xff,0xdb,0x00,0x43,0x01,0x03,0x04,
0x04,0x05,0x04,0x05,0x09,0x05,0x05,0x09,0x14,0x0d,0x0b,0x0d,0x14,0x14,0x14,0x14,
0x14,0x14,0x14,0x14,0x14,0x14,0x14,0x14,0x14,0x14,0x14,0x14,0x14,0x14,0x14,0x14,
0x14,0x14,0x14,0x14,0x14,0x14,0x14,0x14,0x14,0x14,0x14,0x14,0x14,0x14,0x14,0x14,
0x14,0x14,0x14,0x14,0x14,0x14,0x14,0x14,0x14,0x14,0x14,0x14,0x14,0x14,0xff,0xc0,
0x00,0x11,0x08,0x00,0x08,0x00,0x08,0x03,0x01,0x22,0x00,0x02,0x11,0x01,0x03,0x11,
0x01,0xff,0xc4,0x00,0x1f,0x00,0x00,0x01,0x05,0x01,0x01,0x01,0x01,0x01,0x01,0x00,
0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x01,0x02,0x03,0x04,0x05,0x06,0x07,0x08,0x09,
0x0a,0x0b,0xff,0xc4,0x00,0xb5,0x10,0x00,0x02,0x01,0x03,0x03,0x02,0x04,0x03,0x05,
0x05,0x04,0x04,0x00,0x00,0x01,0x7d,0x01,0x02,0x03,0x00,0x04,0x11,0x05,0x12,0x21,
0x31,0x41,0x06,0x13,0x51,0x61,0x07,0x22,0x71,0x14,0x32,0x81,0x91,0xa1,0x08,0x23,
0x42,0xb1,0xc1,0x15,0x52,0xd1,0xf0,0x24,0x33,0x62,0x72,0x82,0x09,0x0a,0x16,0x17,
0x18,0x19,0x1a,0x25,0x26,0x27,0x28,0x29,0x2a,0x34,0x35,0x36,0x37,0x38,0x39,0x3a,
0x43,0x44,0x45,0x46,0x47,0x48,0x49,0x4a,0x53,0x54,0x55,0x56,0x57,0x58,0x59,0x5a,
0x63,0x64,0x65,0x66,0x67,0x68,0x69,0x6a,0x73,0x74,0x75,0x76,0x77,0x78,0x79,0x7a,
0x83,0x84,0x85,0x86,0x87,0x88,0x89,0x8a,0x92,0x93,0x94,0x95,0x96,0x97,0x98,0x99,
0x9a,0xa2,0xa3,0xa4,0xa5,0xa6,0xa7,0xa8,0xa9,0xaa,0xb2,0xb3,0xb4,0xb5,0xb6,0xb7,
0xb8,0xb9,0xba,0xc2,0xc3,0xc4,0xc5,0xc6,0xc7,0xc8,0xc9,0xca,0xd2,0xd3,0xd4,0xd5,
0xd6,0xd7,0xd8,0xd9,0xda,0xe1,0xe2,0xe3,0xe4,0xe5,0xe6,0xe7,0xe8,0xe9,0xea,0xf1,
0xf2,0xf3,0xf4,0xf5,0xf6,0xf7,0xf8,0xf9,0xfa,0xff,0xc4,0x00,0x1f,0x01,0x00,0x03,
0x01,0x01,0x01,0x01,0x01,0x01,0x01,0x01,0x01,0x00,0x00,0x00,0x00,0x00,0x00,0x01,
0x02,0x03,0x04,0x05,0x06,0x07,0x08,0x09,0x0a,0x0b,0xff,0xc4,0x00,0xb5,0x11,0x00,
0x02,0x01,0x02,0x04,0x04,0x03,0x04,0x07,0x05,0x04,0x04,0x00,0x01,0x02,0x77,0x00,
0x01,0x02,0x03,0x11,0x04,0x05,0x21,0x31,0x06,0x12,0x41,0x51,0x07,0x61,0x71,0x13,
0x22,0x32,0x81,0x08,0x14,0x42,0x91,0xa1,0xb1,0xc1,0x09,0x23,0x33,0x52,0xf0,0x15,
0x62,0x72,0xd1,0x0a,0x16,0x24,0x34,0xe1,0x25,0xf1,0x17,0x18,0x19,0x1a,0x26,0x27,
0x28,0x29,0x2a,0x35,0x36,0x37,0x38,0x39,0x3a,0x43,0x44,0x45,0x46,0x47,0x48,0x49,
0x4a,0x53,0x54,0x55,0x56,0x57,0x58,0x59,0x5a,0x63,0x64,0x65,0x66,0x67,0x68,0x69,
0x6a,0x73,0x74,0x75,0x76,0x77,0x78,0x79,0x7a,0x82,0x83,0x84,0x85,0x86,0x87,0x88,
0x89,0x8a,0x92,0x93,0x94,0x95,0x96,0x97,0x98,0x99,0x9a,0xa2,0xa3,0xa4,0xa5,0xa6,
0xa7,0xa8,0xa9,0xaa,0xb2,0xb3,0xb4,0xb5,0xb6,0xb7,0xb8,0xb9,0xba,0xc2,0xc3,0xc4,
0xc5,0xc6,0xc7,0xc8,0xc9,0xca,0xd2,0xd3,0xd4,0xd5,0xd6,0xd7,0xd8,0xd9,0xda,0xe2,
0xe3,0xe4,0xe5,0xe6,0xe7,0xe8,0xe9,0xea,0xf2,0xf3,0xf4,0xf5,0xf6,0xf7,0xf8,0xf9,
0xfa,0xff,0xda,0x00,0x0c,0x03,0x01,0x00,0x02,0x11,0x03,0x11,0x00,0x3f,0x00,0xf1,
0x4a,0x28,0xa2,0xbf,0x37,0x3f,0xb5,0x4f,0xff,0xd9};
    std::string err;
    auto img = decodeImage(jpeg, &err);
    ASSERT_TRUE(img) << err;
    EXPECT_EQ(img->width(), 8);
    Rgba8 c = img->at(4, 4);
    // JPEG is lossy and stores colour in a converted form, so the channels are compared with a
    // margin of 6. Alpha is exact: the format has none, and the decoder fills in 255.
    EXPECT_NEAR(c.r, 200, 6);
    EXPECT_NEAR(c.g, 40, 6);
    EXPECT_EQ(c.a, 255);
    // Cut short, it is refused, not half-read.
    std::vector<std::uint8_t> cut(jpeg, jpeg + 40);
    // Only the first 40 bytes are passed, so the input starts like a real JPEG and then ends too
    // early.
    EXPECT_FALSE(decodeImage(cut, &err));
}

// The recording backend keeps a list of draws instead of pixels, which lets other tests inspect
// what was submitted.
TEST(NullRenderBackend, RecordsDrawsWithTheirClipAndDropsUnknownTextures) {
    NullRenderBackend b(10, 10);
    TextureId t = b.createTexture(PixelImage(1, 1));
    b.beginFrame({});
    quad(b, t, 0, 0, 1, 1, {});
    b.setClip(RectI{1, 2, 3, 4});
    quad(b, 0, 0, 0, 1, 1, {});
    // Id 99 was never created, so this draw is left out of the list; id 0 just above is kept, as a
    // flat fill needs no texture. That leaves 2 of the 3 draws.
    quad(b, 99, 0, 0, 1, 1, {});
    ASSERT_EQ(b.draws().size(), 2u);
    EXPECT_EQ(b.draws()[0].texture, t);
    // Each record holds the clip in force when its draw was made, so setting one later does not
    // alter the first record.
    EXPECT_FALSE(b.draws()[0].clip);
    EXPECT_EQ(*b.draws()[1].clip, (RectI{1, 2, 3, 4}));
    // Starting a frame empties the list, so draws must be inspected before the next beginFrame.
    b.beginFrame({});
    EXPECT_TRUE(b.draws().empty());
}
