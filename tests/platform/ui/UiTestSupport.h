/*
 * Builds small UI trees for widget tests on a screen as large as the canvas reference, so one
 * canvas unit is one screen unit and the canvas centre sits at (384, 512). A test calls makeCanvas
 * first and hangs rects or images under it; makeImage goes through makeRect, so both place objects
 * alike. The expectNear overloads compare vectors component by component, with eps as an absolute
 * tolerance.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "support/EngineFixture.h"

namespace ui_test {

using namespace platform;
using namespace platform::ui;

// A fresh engine with a 768x1024 screen and helpers to build UI trees.
class UiFixture : public testing_support::EngineFixture {
protected:
    UiFixture() { Screen::setSize(768, 1024); }

    // A root canvas scaled to the 768x1024 reference.
    GameObject* makeCanvas(const std::string& name = "Canvas", float match = 0.5f) {
        GameObject* o = engine().createObject(name);
        o->addComponent<Canvas>();
        o->addComponent<CanvasScaler>()->setMatchWidthOrHeight(match);
        return o;
    }
    // The size is stored as a size delta, which is the real size only while both anchors coincide;
    // a caller that spreads the anchors has to set the delta again.
    GameObject* makeRect(const std::string& name, GameObject* parent, Vec2 size = {100, 100}, Vec2 pos = {}) {
        GameObject* o = engine().createObject(name, parent);
        auto& rt = RectTransform::of(*o);
        rt.setSizeDelta(size);
        rt.setAnchoredPosition(pos);
        return o;
    }
    Image* makeImage(const std::string& name, GameObject* parent, Vec2 size = {100, 100}, Vec2 pos = {}) {
        return makeRect(name, parent, size, pos)->addComponent<Image>();
    }
    static RectTransform& rt(GameObject* o) { return RectTransform::of(*o); }
};

inline void expectNear(Vec2 a, Vec2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}
inline void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace ui_test
