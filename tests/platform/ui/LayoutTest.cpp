/*
 * Builds small trees of UI objects, runs the layout pass over them and compares the resulting
 * sizes and places with numbers worked out by hand. Most tests set up groups or fitters, call
 * layout() and then read rects, repeating the pass after each batch of changes; the aspect ratio
 * test reads its rects without a pass. The last two tests turn from geometry to what the pass
 * keeps between frames: one checks that tree changes reach the next pass, the other which changes
 * move layoutTreeVersion().
 */
#include <cmath>
#include <functional>

#include "UiTestSupport.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/HierarchyVersion.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace ui_test {

class LayoutTest : public UiFixture {
protected:
    void layout() { UiSystem::of(engine()).updateLayout(); }
    // The child's rect in its parent's space: (left, top) measured from the parent's top-left.
    static Vec2 topLeftOf(GameObject* child) {
        auto& c = rt(child);
        const Rect pr = c.parentRect();
        const Vec3 lp = c.localPosition();
        const Rect r = c.rect();
        // rect() is relative to the child's own origin, so localPosition is added to bring its
        // edges into the parent's space. There y grows upwards, while the result grows downwards:
        // a parent top at 200 and a child top at 180 give 20.
        return {lp.x + r.x - pr.x, pr.yMax() - (lp.y + r.yMax())};
    }
};

TEST_F(LayoutTest, VerticalGroupWithPaddingSpacingAndExpand) {
    GameObject* menu = makeRect("menu", nullptr, {200, 400});
    auto* g = menu->addComponent<VerticalLayoutGroup>();
    // The first two values are the horizontal pair and the last two the vertical pair: the width
    // loses 10 + 10, and the first child starts 20 down.
    g->setPadding({10, 10, 20, 20});
    g->setSpacing(5);
    // With expansion on, the height left over, 400 - 125 = 275, would be shared out and the
    // children would not stay at 50 and 30.
    g->setChildForceExpandHeight(false);
    GameObject* a = makeRect("a", menu);
    GameObject* b = makeRect("b", menu);
    auto* la = a->addComponent<LayoutElement>();
    la->setPreferredHeight(50);
    la->setMinHeight(40);
    auto* le = b->addComponent<LayoutElement>();
    le->setPreferredHeight(30);
    le->setMinHeight(20);
    layout();
    // Width controlled and expanded: inner width 180.
    EXPECT_NEAR(rt(a).rect().width, 180, 1e-4);
    EXPECT_NEAR(rt(a).rect().height, 50, 1e-4);
    EXPECT_NEAR(rt(b).rect().height, 30, 1e-4);
    expectNear(topLeftOf(a), {10, 20});
    expectNear(topLeftOf(b), {10, 20 + 50 + 5});
    // Axis 1 is the vertical one. The total, 125, comes from the children's wishes and not from
    // the menu's height of 400.
    EXPECT_NEAR(g->preferredSize(1), 20 + 50 + 5 + 30 + 20, 1e-4);
    // Too little room: sizes slide from preferred towards min.
    rt(menu).setSizeDelta({200, 20 + 40 + 5 + 20 + 20});  // min total
    layout();
    // The menu is now 105 high, exactly the paddings, the spacing and both minimums, so nothing is
    // left to lift b above 20.
    EXPECT_NEAR(rt(b).rect().height, 20, 1e-4);
    // An ignored child is left alone; an inactive one takes no room.
    b->getComponent<LayoutElement>()->setIgnoreLayout(true);
    // Besides being inactive, c would add a gap of 5 if it were counted; the 90 expected below
    // holds neither that gap nor b's 30.
    GameObject* c = makeRect("c", menu);
    c->SetActive(false);
    rt(menu).setSizeDelta({200, 400});
    layout();
    EXPECT_NEAR(g->preferredSize(1), 20 + 50 + 20, 1e-4);
}

TEST_F(LayoutTest, HorizontalGroupShareSurplusByFlexibleAndAlignsFixedChildren) {
    GameObject* row = makeRect("row", nullptr, {300, 100});
    auto* g = row->addComponent<HorizontalLayoutGroup>();
    g->setSpacing(10);
    GameObject* a = makeRect("a", row);
    GameObject* b = makeRect("b", row);
    a->addComponent<LayoutElement>()->setPreferredWidth(40);
    b->addComponent<LayoutElement>()->setPreferredWidth(60);
    layout();
    // Force expand: flexible 1 each, surplus 300-110 = 190 shared.
    EXPECT_NEAR(rt(a).rect().width, 40 + 95, 1e-3);
    EXPECT_NEAR(rt(b).rect().width, 60 + 95, 1e-3);
    expectNear(topLeftOf(b), {135 + 10, 0});
    // No sizing, no expansion: the run is placed by the alignment.
    g->setChildControlWidth(false);
    g->setChildForceExpandWidth(false);
    g->setChildControlHeight(false);
    g->setChildForceExpandHeight(false);
    g->setChildAlignment(TextAnchor::MiddleCenter);
    // The group no longer sets sizes, so these count in place of the preferred widths of 40 and 60
    // given above.
    rt(a).setSizeDelta({50, 20});
    rt(b).setSizeDelta({30, 40});
    layout();
    // A float, so the halves below are not cut to whole numbers. The run is 90 wide, which leaves
    // 105 on either side: a starts at 105 and b at 105 + 60 = 165.
    const float run = 50 + 10 + 30;
    expectNear(topLeftOf(a), {(300 - run) / 2, (100 - 20) / 2.0f});
    expectNear(topLeftOf(b), {(300 - run) / 2 + 60, (100 - 40) / 2.0f});
    g->setReverseArrangement(true);
    layout();
    // Reversing swaps the order along the row only: b now leads at 105, and its top stays at (100
    // - 40) / 2 = 30.
    expectNear(topLeftOf(b), {(300 - run) / 2, 30});
}

TEST_F(LayoutTest, GridFillsRowsFromTheStartCorner) {
    GameObject* grid = makeRect("grid", nullptr, {230, 300});
    auto* g = grid->addComponent<GridLayoutGroup>();
    g->setCellSize({50, 40});
    g->setSpacing({10, 5});
    g->setPadding({5, 5, 5, 5});
    std::vector<GameObject*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(makeRect("c" + std::to_string(i), grid));
    layout();
    // (230 - 10 + 10) / 60 = 3 columns
    expectNear(topLeftOf(cells[0]), {5, 5});
    expectNear(topLeftOf(cells[2]), {5 + 120, 5});
    // The fourth cell wraps to the second row, one cell height plus one gap lower: 40 + 5 = 45.
    expectNear(topLeftOf(cells[3]), {5, 5 + 45});
    expectNear(rt(cells[4]).rect().size(), {50, 40});
    g->setStartCorner(GridLayoutGroup::Corner::UpperRight);
    layout();
    // The corner changes the filling order, not the place of the block: the first cell takes the
    // third column at 125, not the padded right edge at 175.
    expectNear(topLeftOf(cells[0]), {5 + 120, 5});
    // Put back before the next check; from the right corner, the fifth cell would land in the
    // second column, at 65.
    g->setStartCorner(GridLayoutGroup::Corner::UpperLeft);
    g->setConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    g->setConstraintCount(2);
    layout();
    expectNear(topLeftOf(cells[4]), {5, 5 + 90});
    // Five cells in two columns make three rows. Each counts 45 with its gap, and the last gap is
    // taken off again: 10 + 135 - 5 = 140.
    EXPECT_NEAR(g->preferredSize(1), 10 + 3 * 45 - 5, 1e-4);
}

TEST_F(LayoutTest, ContentSizeFitterGrowsAListToItsRows) {
    GameObject* list = makeRect("list", nullptr, {200, 10});
    auto* g = list->addComponent<VerticalLayoutGroup>();
    g->setChildForceExpandHeight(false);
    // The fitter sits on the same object as the group and takes the height the group asks for, 4 *
    // 25 = 100, in place of the initial 10.
    list->addComponent<ContentSizeFitter>()->setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 4; ++i) makeRect("row", list)->addComponent<LayoutElement>()->setPreferredHeight(25);
    layout();
    EXPECT_NEAR(rt(list).rect().height, 100, 1e-4);
}

TEST_F(LayoutTest, AspectRatioFitterModes) {
    // The ratio is width over height. In the 400 by 300 parent, 0.48 fits as 300 * 0.48 = 144
    // wide; the last two modes keep one side of the child's own 100 by 100 and derive the other.
    struct Case {
        AspectRatioFitter::AspectMode mode;
        float ratio;
        Vec2 expected;
    } cases[] = {
        {AspectRatioFitter::AspectMode::FitInParent, 1.0f, {300, 300}},
        {AspectRatioFitter::AspectMode::EnvelopeParent, 1.0f, {400, 400}},
        {AspectRatioFitter::AspectMode::FitInParent, 0.48f, {144, 300}},
        {AspectRatioFitter::AspectMode::WidthControlsHeight, 2.0f, {100, 50}},
        {AspectRatioFitter::AspectMode::HeightControlsWidth, 2.0f, {200, 100}},
    };
    GameObject* parent = makeRect("parent", nullptr, {400, 300});
    for (const auto& c : cases) {
        GameObject* o = makeRect("o", parent, {100, 100});
        auto* f = o->addComponent<AspectRatioFitter>();
        f->setAspectRatio(c.ratio);
        f->setAspectMode(c.mode);
        // No layout() comes before this read: the size has to be right as soon as the setters
        // return.
        expectNear(rt(o).rect().size(), c.expected);
        engine().destroyImmediate(o);
    }
}

// The pass keeps the objects it works on between frames: each change to the
// tree between two passes shows in the next one.
TEST_F(LayoutTest, TheNextPassFollowsEveryChangeToTheTree) {
    GameObject* hidden = makeRect("hidden", nullptr, {300, 300});
    hidden->SetActive(false);
    GameObject* menu = makeRect("menu", nullptr, {200, 400});
    GameObject* row = makeRect("row", menu);
    GameObject* spare = makeRect("spare", nullptr, {300, 300});
    GameObject* screen = engine().createObject("screen");
    // A pass before any group exists, so that the first step changes a tree the pass has already
    // seen.
    layout();
    // Whether the menu's group set the row's width in the last pass.
    auto laidOut = [&] {
        // Wipes the width left by the previous pass; otherwise an old 200 would pass for a fresh
        // one.
        rt(row).setSizeDelta({7, 7});
        layout();
        return std::abs(rt(row).rect().width - 200) < 1e-3f;
    };
    // The steps run in order on one tree, each starting from the state the one before left, so
    // they can't be reordered freely.
    struct Step {
        const char* change;
        std::function<void()> apply;
        bool laidOut;
    };
    const Step steps[] = {
        {"a group added", [&] { menu->addComponent<VerticalLayoutGroup>(); }, true},
        {"its object switched off", [&] { menu->SetActive(false); }, false},
        {"and on again", [&] { menu->SetActive(true); }, true},
        {"moved under an inactive parent", [&] { menu->setParent(hidden, false); }, false},
        {"back to the root", [&] { menu->setParent(nullptr, false); }, true},
        {"the group destroyed",
         [&] { engine().destroyImmediate(menu->getComponent<VerticalLayoutGroup>()); }, false},
        {"a new one, ahead of another root",
         [&] {
             menu->addComponent<VerticalLayoutGroup>();
             // The menu has no parent here, so this moves it among the roots.
             menu->setAsFirstSibling();
         },
         true},
        {"another root destroyed", [&] { engine().destroyImmediate(spare); }, true},
        {"moved under a plain object", [&] { menu->setParent(screen, false); }, true},
        {"whose switch goes off", [&] { screen->SetActive(false); }, false},
        {"and on again", [&] { screen->SetActive(true); }, true},
    };
    for (const auto& step : steps) {
        step.apply();
        EXPECT_EQ(laidOut(), step.laidOut) << step.change;
    }
}

// The pass walks the tree again only after a change that reaches an object it
// runs (a canvas, a group, a fitter) or the chain above one: the effects a
// blast makes and destroys by the dozen hold none and leave the kept list be.
TEST_F(LayoutTest, OnlyChangesThatReachALayoutObjectWalkTheTreeAgain) {
    GameObject* screen = engine().createObject("screen");
    GameObject* menu = makeRect("menu", screen, {200, 400});
    menu->addComponent<VerticalLayoutGroup>();
    GameObject* row = makeRect("row", menu);
    GameObject* board = makeRect("board", nullptr, {300, 300});
    GameObject* tile = &makeImage("tile", board)->gameObject();
    // Set by the first step. The lambdas capture the variable by reference, so later steps see the
    // object made there; none uses it after the step that destroys it.
    GameObject* fx = nullptr;
    struct Step {
        const char* change;
        std::function<void()> apply;
        bool walksAgain;
    };
    // What counts is holding a layout object, not whether it is active or enabled. The row stays
    // off and the group disabled from their steps on, yet the switches on the screen above them
    // still count. The board shows the contrast: switching it off does not count while it holds
    // just the tile, but switching it on does once the shelf's group is inside.
    const Step steps[] = {
        {"an effect made on the board", [&] { fx = &makeImage("fx", board)->gameObject(); }, false},
        {"the effect switched off", [&] { fx->SetActive(false); }, false},
        {"and on", [&] { fx->SetActive(true); }, false},
        {"moved into the group's row", [&] { fx->setParent(row, false); }, false},
        {"put first among its siblings", [&] { fx->setAsFirstSibling(); }, false},
        {"the effect destroyed", [&] { engine().destroyImmediate(fx); }, false},
        {"a layout element on the row (its group reads it)", [&] { row->addComponent<LayoutElement>(); }, false},
        {"the row switched off", [&] { row->SetActive(false); }, false},
        {"the group disabled", [&] { menu->getComponent<VerticalLayoutGroup>()->setEnabled(false); }, false},
        {"a whole board without layout switched off", [&] { board->SetActive(false); }, false},
        {"a fitter on the row", [&] { row->addComponent<ContentSizeFitter>(); }, true},
        {"a switch above the group", [&] { screen->SetActive(false); }, true},
        {"and on", [&] { screen->SetActive(true); }, true},
        {"a switch under an inactive parent", [&] { tile->SetActive(false); }, false},
        {"a group made under the inactive board",
         [&] { makeRect("shelf", board)->addComponent<HorizontalLayoutGroup>(); },
         true},
        {"the board switched on", [&] { board->SetActive(true); }, true},
        {"the group's subtree put after the board", [&] { screen->setAsLastSibling(); }, true},
        {"its subtree moved", [&] { menu->setParent(board, false); }, true},
        {"the fitter destroyed", [&] { engine().destroyImmediate(row->getComponent<ContentSizeFitter>()); }, true},
        {"a subtree holding groups destroyed", [&] { engine().destroyImmediate(board); }, true},
    };
    for (const auto& step : steps) {
        layout();
        // Read after the pass and right before the step, so that the comparison covers the step
        // alone. It asks whether the version moved, not by how much, as one step may make several
        // changes.
        const std::uint64_t before = layoutTreeVersion();
        step.apply();
        EXPECT_EQ(layoutTreeVersion() != before, step.walksAgain) << step.change;
    }
}

}  // namespace ui_test
