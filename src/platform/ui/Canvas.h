#pragma once
#include "platform/Component.h"
#include "platform/ui/ComponentKind.h"

namespace platform::ui {

class RectTransform;
class CanvasScaler;

// A surface the objects below it draw on. A root canvas in a screen mode
// covers the screen: its rect is the screen divided by its scale factor. A
// canvas below another draws inline in its parent's order unless it overrides
// the sorting, and then sorts with the root canvases by sort order.
class Canvas : public Component {
public:
    Canvas() { addKinds(ComponentKind::Canvas); }
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    RenderMode renderMode() const { return renderMode_; }
    void setRenderMode(RenderMode m);
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    bool overrideSorting() const { return overrideSorting_; }
    void setOverrideSorting(bool v) { overrideSorting_ = v; }
    // The tag of the camera a camera-mode canvas is drawn by (the backend's business).
    const char* worldCameraTag() const { return "MainCamera"; }

    bool isRootCanvas() const;
    // The top canvas of this one's tree (itself when it is a root).
    Canvas& rootCanvas();
    // The nearest enabled canvas at or above the object (null when none).
    static Canvas* of(const GameObject& object);
    // Canvas units to screen pixels: the scaler's factor on a root canvas in a
    // screen mode, the root's one below it.
    float scaleFactor() const;
    // The sort order the canvas draws at (its own when it sorts by itself,
    // else the one of the canvas it draws in).
    int effectiveSortingOrder() const;
    // Whether it starts a draw batch of its own (root or overriding).
    bool sortsOnItsOwn() const { return isRootCanvas() || overrideSorting_; }

    // Lays a root screen canvas over the screen; called by the frame's layout pass.
    void fitToScreen();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
};

}  // namespace platform::ui
