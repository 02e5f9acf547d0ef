/*
 * Checks what an engine keeps for its users: one service of a type per engine, and each object's
 * link to its transform. A service is made by the first extension call and found again by later
 * ones, while extensionOrNull makes none.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/ui/RectTransform.h"

namespace {

using namespace platform;

struct Service {
    explicit Service(Engine&) {}
    ~Service() { alive = false; }
    bool alive = true;
    // Static, so the result can still be read once the engine is gone.
    static inline bool seenAliveAtDestroy = false;
};

// Reads the service from an OnDestroy while the engine shuts down.
class Reader : public Component {
protected:
    void OnDestroy() override { Service::seenAliveAtDestroy = gameObject().engine().extension<Service>().alive; }
};

TEST(EngineExtensionTest, ServicesAreOnePerEngineAndOutliveTheObjects) {
    {
        // The inner scope ends the engine's life before the check after it.
        Engine e;
        auto& a = e.extension<Service>();
        EXPECT_EQ(&a, &e.extension<Service>());
        EXPECT_EQ(e.extensionOrNull<Service>(), &a);
        e.createObject("o")->addComponent<Reader>();
        Engine other;
        EXPECT_EQ(other.extensionOrNull<Service>(), nullptr);
    }
    EXPECT_TRUE(Service::seenAliveAtDestroy);
}

TEST(EngineExtensionTest, TheTransformIsKnownToItsObjectUntilDestroyed) {
    Engine e;
    GameObject* o = e.createObject("o");
    EXPECT_EQ(o->transformOrNull(), nullptr);
    auto& t = ui::Transform::of(*o);
    EXPECT_EQ(o->transformOrNull(), &t);
    e.destroyImmediate(&t);
    EXPECT_EQ(o->transformOrNull(), nullptr);
    auto& rt = ui::RectTransform::of(*o);
    EXPECT_EQ(o->transformOrNull(), &rt);
    // A RectTransform also answers as the Transform, so no second one is made.
    EXPECT_EQ(&ui::Transform::of(*o), &rt);
}

}  // namespace
