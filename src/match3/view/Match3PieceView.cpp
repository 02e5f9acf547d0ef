/*
 * Carries out the board rules' drawing calls on one scene object. The object, its image and its
 * landing are held through Refs that are tested before use, so once they are gone the setters do
 * nothing and the number getters return 0. A piece moves either by a plain tween from TweenTo or
 * by steps handed to Match3PieceLanding; both drive the same rect, so TweenTo ends a running
 * landing first.
 */
#include "match3/view/Match3PieceView.h"

#include <utility>

#include "match3/view/Match3PieceLanding.h"
#include "platform/ArtSprites.h"
#include "platform/Engine.h"
#include "platform/PlaceholderArt.h"
#include "platform/Templates.h"
#include "platform/tween/Tweens.h"

using namespace platform;

Match3PieceView::Match3PieceView(GameObject& object) : object_(&object), image_(object.getComponent<ui::Image>()) {
    auto* l = object.getOrAddComponent<Match3PieceLanding>();
    // The size at this moment becomes the reference for landing sizes, so build the view while the
    // piece has its full size.
    if (auto* r = dynamic_cast<ui::RectTransform*>(object.transformOrNull())) l->BaseSize = r->sizeDelta();
    landing_ = l;
}

Match3PieceLanding* Match3PieceView::landing() const { return landing_.get(); }

bool Match3PieceView::Landing() const {
    auto* l = landing();
    return l && l->Running();
}

void Match3PieceView::KillTweens(bool complete) {
    // The landing goes first: killing the rect's tweens before it would reach StepKilled and end
    // it with done(false), even when completing.
    if (auto* l = landing()) l->Kill(complete);
    if (auto* r = rect()) tween::kill(r, complete);
}

void Match3PieceView::PlayLanding(const std::vector<LandingStep>& steps, platform::Delegate<bool> done) {
    auto* l = landing();
    if (!l) {
        // The piece is gone: nothing to show, and nobody should wait.
        done(false);
        return;
    }
    l->Play(steps, std::move(done));
}

bool Match3PieceView::Exists() const { return static_cast<bool>(object_); }

ui::RectTransform* Match3PieceView::rect() const {
    GameObject* o = object_.get();
    return o ? dynamic_cast<ui::RectTransform*>(o->transformOrNull()) : nullptr;
}

void Match3PieceView::SetAlpha(float alpha) {
    // Callers count alpha from 0 to 255 and the image from 0 to 1: 51 becomes 0.2.
    if (auto* img = image_.get()) img->setAlpha(alpha / 255.0f);
}

float Match3PieceView::Alpha() const {
    auto* img = image_.get();
    return img ? img->alpha() * 255.0f : 0;
}

void Match3PieceView::SetWhiteTransparent() {
    if (auto* img = image_.get()) img->setColor({1, 1, 1, 0});
}

void Match3PieceView::SetSprite(int index) {
    auto* img = image_.get();
    const std::string name = ArtCatalog::boardPieceSprite(index);
    // An index without a sprite name keeps both the picture and sprite_ as they were.
    if (!img || name.empty()) return;
    sprite_ = index;
    img->setSprite(ArtSprites::get(name));
}

void Match3PieceView::SetAnchoredPosition(float x, float y) {
    if (auto* r = rect()) r->setAnchoredPosition({x, y});
}

float Match3PieceView::AnchoredX() const {
    auto* r = rect();
    return r ? r->anchoredPosition().x : 0;
}

float Match3PieceView::AnchoredY() const {
    auto* r = rect();
    return r ? r->anchoredPosition().y : 0;
}

void Match3PieceView::ShowGlow(bool shown) {
    if (GameObject* o = object_.get())
        if (GameObject* glow = o->findChild("Glow")) glow->SetActive(shown);
}

void Match3PieceView::TweenTo(float x, float y, float seconds) {
    auto* r = rect();
    if (!r) return;
    // A new move of the piece takes over from its landing.
    if (auto* l = landing()) l->Kill(false);
    // Written this way round so that a NaN time also jumps to the place, like zero or a negative
    // one.
    if (!(seconds > 0)) {
        r->setAnchoredPosition({x, y});
        return;
    }
    tween::anchorPos(*r, {x, y}, seconds);
}

void Match3PieceView::PlayEffect(const char* name, float seconds) {
    // An effect the scene has a template for plays on the piece, at its centre;
    // any other shows as a short pop of the piece.
    if (GameObject* o = object_.get(); o && name && o->engine().templates().has(name)) {
        if (GameObject* fx = o->engine().templates().instantiate(name, o))
            if (auto* t = dynamic_cast<ui::RectTransform*>(fx->transformOrNull())) t->setAnchoredPosition3D({0, 0, 0});
        return;
    }
    auto* r = rect();
    if (!r || !(seconds > 0)) return;
    tween::shakeScale(*r, seconds, {{0.15f, 0.15f, 0}, 6, 90, false, true});
}

void Match3PieceView::Destroy() {
    // Ends the landing while the object is still held, so its done(false) runs before the view
    // reads as gone.
    if (auto* l = landing()) l->Kill(false);
    if (GameObject* o = object_.get()) o->engine().destroy(o);
    object_ = nullptr;
    image_ = nullptr;
}
