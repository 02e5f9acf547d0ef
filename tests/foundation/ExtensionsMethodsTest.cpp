/*
 * Checks the layout, colour, texture and container helpers of ExtensionsMethods, and the tagged
 * child search of Helper, on small object trees built for each test. Most tests change one thing
 * through a helper and read it back from the object, together with the neighbouring values that
 * must stay as they were. The tests that need UI objects share UiFixture; the container test needs
 * none.
 */
#include "foundation/ExtensionsMethods.h"

#include <gtest/gtest.h>

#include "foundation/Helper.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture.h"
#include "platform/ui/UiTestSupport.h"

namespace {
using namespace ui_test;

class ExtensionsMethodsTest : public UiFixture {};

TEST_F(ExtensionsMethodsTest, SettersChangeOnlyWhatTheyName) {
    GameObject* canvas = makeCanvas();
    auto& r = rt(makeRect("r", canvas, {100, 50}, {10, 20}));
    r.setLocalScale({2, 3, 4});
    ExtensionsMethods::SetAnchoredX(r, 5);
    expectNear(r.anchoredPosition(), {5, 20});
    ExtensionsMethods::SetAnchoredY(r, 7);
    expectNear(r.anchoredPosition(), {5, 7});
    // The rect started at 100 by 50, so a height still at 50 shows that only the width moved.
    ExtensionsMethods::SetWidth(r, 30);
    EXPECT_FLOAT_EQ(ExtensionsMethods::GetWidth(r), 30);
    EXPECT_FLOAT_EQ(ExtensionsMethods::GetHeight(r), 50);
    ExtensionsMethods::SetLocalZ(r, 9);
    EXPECT_FLOAT_EQ(r.localPosition().z, 9);
    ExtensionsMethods::NullifyZAndScaleTo1(r);
    EXPECT_FLOAT_EQ(r.localPosition().z, 0);
    expectNear(r.localScale(), {1, 1, 1});
    ExtensionsMethods::SetScale_Anchored_AndNullify(r, 0.5f, 1, 2);
    expectNear(r.localScale(), {0.5f, 0.5f, 0.5f});
    expectNear(r.anchoredPosition(), {1, 2});

    auto* img = makeImage("img", canvas);
    img->setColor({0.2f, 0.3f, 0.4f, 1});
    // Red, green and blue must come through unchanged; only the fourth component is replaced.
    ExtensionsMethods::SetAlpha(*img, 0.5f);
    EXPECT_EQ(img->color(), (Color{0.2f, 0.3f, 0.4f, 0.5f}));
    ExtensionsMethods::SetAlphaNulle(*img);
    EXPECT_FLOAT_EQ(img->color().a, 0);
}

TEST_F(ExtensionsMethodsTest, OffsetsTakeRightAndTopInward) {
    GameObject* canvas = makeCanvas();
    auto& r = rt(makeRect("r", canvas));
    r.setAnchors({0, 0}, {1, 1});
    // The arguments go top, bottom, left, right. Right and top are stored negated, because
    // offsetMax counts outward from the upper-right anchor: 40 and 10 become -40 and -10.
    ExtensionsMethods::SetOffsets(r, 10, 20, 30, 40);
    expectNear(r.offsetMin(), {30, 20});
    expectNear(r.offsetMax(), {-40, -10});
    ExtensionsMethods::SetRight(r, 20);
    EXPECT_FLOAT_EQ(r.offsetMax().x, -20);
    ExtensionsMethods::SetTop(r, 5);
    EXPECT_FLOAT_EQ(r.offsetMax().y, -5);
    ExtensionsMethods::SetLeft(r, 1);
    ExtensionsMethods::SetBottom(r, 2);
    expectNear(r.offsetMin(), {1, 2});
    // With anchors stretched over the canvas, the width is what the insets leave: 768 - 1 - 20 =
    // 747.
    EXPECT_NEAR(r.rect().width, 768 - 1 - 20, 1e-3);
}

TEST_F(ExtensionsMethodsTest, ChangerTextureKeepsTheSameTextureAndClearsOnNone) {
    GameObject* canvas = makeCanvas();
    auto* img = makeImage("img", canvas);
    auto tex = Texture::create(8, 4);
    ExtensionsMethods::ChangerTexture(img, tex, false, true);
    ASSERT_TRUE(img->sprite());
    EXPECT_EQ(img->sprite()->rect(), (Rect{0, 0, 8, 4}));
    auto first = img->sprite();
    // The last argument lets the helper destroy the texture it replaces. Given the same texture
    // again, it must build a new sprite but spare the texture, which is still on show.
    ExtensionsMethods::ChangerTexture(img, tex, false, true);
    EXPECT_FALSE(tex->destroyed());
    EXPECT_NE(img->sprite(), first);

    auto other = Texture::create(2, 2);
    ExtensionsMethods::ChangerTexture(img, other, false, true);
    EXPECT_TRUE(tex->destroyed());
    // A null texture empties the image, and the texture shown until then is destroyed as well.
    ExtensionsMethods::ChangerTexture(img, nullptr, false, true);
    EXPECT_TRUE(other->destroyed());
    EXPECT_FALSE(img->sprite());
    ExtensionsMethods::ChangerTexture(nullptr, other, true, true);  // no image: nothing
}

TEST_F(ExtensionsMethodsTest, ChangerTextureFadesInFromTheCurrentAlpha) {
    GameObject* canvas = makeCanvas();
    auto* img = makeImage("img", canvas);
    img->setAlpha(0);
    // The third argument asks for the fade. It starts from the alpha of 0 set above and must have
    // reached exactly 1 within 30 frames.
    ExtensionsMethods::ChangerTexture(img, Texture::create(2, 2), true, true);
    frames(30);
    EXPECT_FLOAT_EQ(img->color().a, 1);
}

TEST_F(ExtensionsMethodsTest, PosInOtherParentUsesTheFormerParentAndRestoresTheObject) {
    GameObject* canvas = makeCanvas();
    GameObject* a = makeRect("a", canvas, {200, 100}, {-100, 0});
    GameObject* b = makeRect("b", canvas, {400, 300}, {100, 0});
    GameObject* o = makeRect("o", a, {20, 10}, {30, 5});
    makeRect("sibling", a);
    // Same anchor and pivot: the plain re-parented position.
    Vec2 p = ExtensionsMethods::GetPosInOtherParent(*o, *b, 0.5f, 0.5f, 0.5f, 0.5f);
    // In the canvas o lies at -100 + 30 = -70; seen from b, at 100, that is -170.
    expectNear(p, {30 - 200, 5});
    EXPECT_EQ(o->parent(), a);
    // The helper must put o back in its old place as well as under its old parent: simply added
    // again, it would come after its sibling, at index 1.
    EXPECT_EQ(o->siblingIndex(), 0);
    expectNear(rt(o).anchoredPosition(), {30, 5});

    // Asked for the lower-left anchor and pivot: corrections use a's size first.
    Vec2 q = ExtensionsMethods::GetPosInOtherParent(*o, *b, 0, 0, 0, 0);
    // Gives -170 + 100 - 10 = -80, and 5 + 50 - 5 = 50 for y. The anchor correction takes half the
    // size of a, the former parent, while b's width counts only through the requested anchor, here
    // 0.
    EXPECT_NEAR(q.x, -170 + 200 * 0.5f - 0 * 400 - 0.5f * 20, 1e-3);
    EXPECT_NEAR(q.y, 5 + 100 * 0.5f - 0.5f * 10, 1e-3);
}

TEST(ExtensionsMethodsArrays, JaggedArrayAndForEach) {
    Array2D<int> grid(3, 4);
    for (std::size_t r = 0; r < 3; ++r)
        for (std::size_t c = 0; c < 4; ++c) grid(r, c) = static_cast<int>(r * 10 + c);
    // Each cell holds row * 10 + column, so 23 at [2][3] shows that rows and columns were not
    // swapped.
    auto rows = ExtensionsMethods::ToJaggedArray(grid);
    ASSERT_EQ(rows.size(), 3u);
    for (auto& row : rows) EXPECT_EQ(row.size(), 4u);
    EXPECT_EQ(rows[2][3], 23);

    std::vector<int> seen;
    // The unsorted input shows that elements are visited in list order.
    ExtensionsMethods::ForEach(std::vector<int>{3, 1, 2}, [&](int v) { seen.push_back(v); });
    EXPECT_EQ(seen, (std::vector<int>{3, 1, 2}));
    // An exception from the function must reach the caller, not be swallowed by the loop.
    EXPECT_THROW(ExtensionsMethods::ForEach(std::vector<int>{1}, [](int) { throw std::runtime_error("x"); }),
                 std::runtime_error);
}

TEST_F(ExtensionsMethodsTest, FindComponentInChildWithTagStopsAtTheFirstTaggedChild) {
    GameObject* parent = makeRect("p", nullptr);
    GameObject* plain = makeRect("plain", parent);
    GameObject* deep = makeRect("gc", plain);
    deep->setTag("T");
    deep->addComponent<Image>();
    EXPECT_EQ(Helper::FindComponentInChildWithTag<Image>(*parent, "T"), nullptr);  // grandchildren ignored
    GameObject* first = makeRect("first", parent);
    first->setTag("T");
    GameObject* second = makeRect("second", parent);
    second->setTag("T");
    second->addComponent<Image>();
    // The search does not go on to second, although that one has an Image. A caller must therefore
    // put the component on the first direct child with the tag, or it gets null.
    EXPECT_EQ(Helper::FindComponentInChildWithTag<Image>(*parent, "T"), nullptr);  // first has none
    auto* img = first->addComponent<Image>();
    EXPECT_EQ(Helper::FindComponentInChildWithTag<Image>(*parent, "T"), img);
}

}  // namespace
