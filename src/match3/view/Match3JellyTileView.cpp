/*
 * Paints one jelly tile, changing only what differs from what it last showed. SetSprite turns a
 * shape into its joined sides through SidesOf and remembers the sprite it set. EnableCorner and
 * DisableCorner both go through showCorner, which gets the child from cornerObject and remembers
 * whether it is on. The tile's object, image and corners are held by references, each tested for
 * null before use.
 */
#include "match3/view/Match3JellyTileView.h"

#include <array>

#include "match3/rules/JellyGestion.h"
#include "platform/ArtSprites.h"
#include "platform/PlaceholderArt.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

using namespace platform;

Match3JellyTileView::Match3JellyTileView(GameObject& object)
    : object_(&object), image_(object.getComponent<ui::Image>()) {}

const char* Match3JellyTileView::CornerName(Corner corner, bool green) {
    switch (corner) {
        case Corner::HD: return green ? "CornerHDVert" : "CornerHD";
        case Corner::HG: return green ? "CornerHGVert" : "CornerHG";
        case Corner::BD: return green ? "CornerBDVert" : "CornerBD";
        case Corner::BG: return green ? "CornerBGVert" : "CornerBG";
    }
    return "";
}

int Match3JellyTileView::SidesOf(int kind) {
    // The shapes are named by the sides they join; read them back from the rules' own choice.
    static const std::array<int, JellyGestion::KindCount> sides = [] {
        std::array<int, JellyGestion::KindCount> s{};
        s.fill(15);
        // Counting down lets the lowest set of sides win when several give the same shape; a shape
        // that no set gives keeps 15.
        for (int b = 15; b >= 0; --b) s[static_cast<std::size_t>(JellyGestion::ShapeForSides(b))] = b;
        return s;
    }();
    return kind >= 0 && kind < JellyGestion::KindCount ? sides[static_cast<std::size_t>(kind)] : 15;
}

void Match3JellyTileView::PopIn(float seconds) {
    GameObject* o = object_.get();
    auto* t = o ? o->transformOrNull() : nullptr;
    if (!t) return;
    // A second splash on the same tile starts its growth again from nothing.
    tween::kill(t, false);
    // Written this way, NaN takes the instant path too, along with zero and negative times.
    if (!(seconds > 0)) {
        t->setLocalScale({1, 1, 1});
        return;
    }
    t->setLocalScale({0, 0, 0});
    tween::scale(*t, 1.0f, seconds).setEase(tween::Ease::OutBack);
}

void Match3JellyTileView::SetAlpha(float alpha) {
    if (auto* img = image_.get()) img->setAlpha(alpha / 255.0f);
}

void Match3JellyTileView::SetSprite(int kind, bool pinkSet) {
    auto* img = image_.get();
    if (!img) return;
    const int key = kind * 2 + (pinkSet ? 1 : 0);
    // The pointer check repaints a tile whose image was given another sprite elsewhere, and a null
    // sprite never counts as shown, so it is looked up again next time. Kind 3 has key 7 in pink
    // and 6 in green.
    if (key == shownSprite_ && shownPtr_ && img->sprite().get() == shownPtr_) return;
    img->setSprite(ArtSprites::get(ArtCatalog::boardJellySprite(pinkSet, SidesOf(kind))));
    shownSprite_ = key;
    shownPtr_ = img->sprite().get();
}

GameObject* Match3JellyTileView::cornerObject(Corner corner, bool green) {
    auto& kept = corners_[cornerSlot(corner, green)];
    GameObject* c = kept.get();
    // A child already being destroyed counts as gone and is searched for again.
    if (!c || c->destroying()) {
        GameObject* o = object_.get();
        c = o ? o->findChild(CornerName(corner, green)) : nullptr;
        kept = c;
    }
    return c;
}

void Match3JellyTileView::showCorner(Corner corner, bool green, bool shown) {
    signed char& known = cornerShown_[cornerSlot(corner, green)];
    if (known == static_cast<signed char>(shown)) return;
    GameObject* c = cornerObject(corner, green);
    if (c) c->SetActive(shown);
    // A missing child leaves the state unknown, so the next call searches again instead of
    // returning early.
    known = c ? static_cast<signed char>(shown) : -1;
}

void Match3JellyTileView::EnableCorner(Corner corner, int whichOne) {
    const bool green = whichOne != 0;
    showCorner(corner, green, true);
    showCorner(corner, !green, false);
}

void Match3JellyTileView::DisableCorner(Corner corner) {
    showCorner(corner, false, false);
    showCorner(corner, true, false);
}
