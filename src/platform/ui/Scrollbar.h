#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvent.h"

namespace platform::ui {

class ScrollRect;

// A scroll bar along one axis of its own rect (the track): the handle's share
// of the track is the visible share of the content, its place the scroll
// position (0 at the left or the bottom). Bound to a scroll view, it follows
// the view after each frame's updates and moves it when pressed or dragged.
class Scrollbar : public Component,
                  public IPointerDownHandler,
                  public IBeginDragHandler,
                  public IDragHandler {
public:
    enum class Axis { Horizontal, Vertical };

    RectTransform* handleRect() const { return handle_.get(); }
    void setHandleRect(RectTransform* h);
    ScrollRect* scrollRect() const { return scroll_.get(); }
    void setScrollRect(ScrollRect* s);
    Axis axis() const { return axis_; }
    void setAxis(Axis a) { axis_ = a; }

    float value() const { return value_; }
    // Clamped to 0..1; moves the bound scroll view.
    void setValue(float v);
    float size() const { return size_; }
    void setSize(float s);
    // The handle never gets shorter than this share of the track.
    float minSize = 0.1f;

    UiEvent<float>& onValueChanged() { return onValueChanged_; }

    void OnPointerDown(PointerEventData& e) override;
    // The grip taken at the press holds for the whole drag.
    void OnBeginDrag(PointerEventData&) override {}
    void OnDrag(PointerEventData& e) override;

protected:
    void LateUpdate() override;

private:
    void placeHandle();
    // The value that puts the handle's centre under a screen point.
    float valueAt(Vec2 screen);
    void apply(float v, bool drive);

    Ref<RectTransform> handle_;
    Ref<ScrollRect> scroll_;
    Axis axis_ = Axis::Horizontal;
    float value_ = 0, size_ = 1;
    // Where the press caught the handle, from its centre, in track units.
    float grab_ = 0;
    UiEvent<float> onValueChanged_;
};

}  // namespace platform::ui
