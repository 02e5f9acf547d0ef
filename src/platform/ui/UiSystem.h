#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/DrawItem.h"
#include "platform/ui/InputState.h"
#include "platform/ui/RaycastResult.h"
#include "platform/ui/Vector.h"

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace platform::ui {

class EventSystem;
class TriggerSystem;

// The interface layer of one engine: screen size, the layout pass, the draw
// order, raycasts, the pointer state and the event dispatch, the trigger
// overlaps. Built on first use; it hooks the Input (pointer events), FixedStep
// (trigger overlaps) and Render (layout) phases.
class UiSystem {
public:
    explicit UiSystem(Engine& engine);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    static UiSystem& of(Engine& engine);
    static UiSystem& current();

    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }
    Vec2 screenSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // Sizes below 1 become 1. Root canvases refit at once.
    void setScreenSize(int width, int height);

    // Fits the root canvases to the screen and runs every layout group, fitter
    // and aspect keeper (sizes bottom-up, then places top-down, width first).
    void updateLayout();
    // Every visible graphic in the order it draws (first at the back). The
    // renderer runs updateLayout() first (the frame's own layout hook may come
    // after its draw hook).
    std::vector<DrawItem> drawList();
    // Graphics that take the pointer at a screen point, topmost first: raycast
    // targets in enabled objects, not under a canvas group that lets rays pass,
    // inside every clip mask above them. Alpha plays no part.
    std::vector<RaycastResult> raycastAll(Vec2 screen);

    InputState& input() { return input_; }
    EventSystem& events() { return *events_; }
    TriggerSystem& triggers() { return *triggers_; }
    Engine& engine() const { return engine_; }

private:
    // The active objects the layout pass works on, in tree order: walked
    // again only when a change reached one of them (layoutTreeVersion), as the pass
    // runs twice a frame over a tree of a thousand-odd objects.
    const std::vector<GameObject*>& layoutObjects();

    Engine& engine_;
    std::vector<GameObject*> layoutObjects_;
    std::uint64_t layoutVersion_ = 0;
    int width_ = 768, height_ = 1024;
    InputState input_;
    std::unique_ptr<EventSystem> events_;
    std::unique_ptr<TriggerSystem> triggers_;
};

}  // namespace platform::ui
