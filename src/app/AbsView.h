#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Task.h"

namespace platform::ui {
class Canvas;
class CanvasScaler;
class CanvasGroup;
}  // namespace platform::ui

namespace Views {

// The base of every screen (and of the pop-up manager): a canvas scaled to the
// reference resolution of its orientation, a canvas group that keeps the screen
// invisible until the root controller starts it, optional portrait and
// landscape roots, and a preparation task whose progress the loading screen shows.
class AbsView : public platform::Component {
public:
    static constexpr int PORTRAIT = 0;
    static constexpr int LANDSCAPE = 1;

    // Set on the scene object.
    platform::Ref<platform::GameObject> ui_portrait;
    platform::Ref<platform::GameObject> ui_paysage;

    // The preparation's completion and progress (0..1).
    bool IsDone = false;
    float Progress = 0;

    virtual void SceneStart() {}
    virtual void SetCanvasScalerOrientation();
    virtual void SetOrientation(int type);
    virtual void OrientationChanged() {}
    virtual void ResolutionChanged() {}
    // A screen's own aspect-ratio handling: called when it has no scaler and
    // before each resolution change.
    virtual void GereMinMaxAsspectRatioSTP() {}
    // Refreshes every text and value shown.
    virtual void UpdateView() = 0;
    // The preparation, polled once a frame until it ends.
    virtual platform::Task PrepareView();
    virtual void StartView() {}
    // Starts the exit animation; returns the seconds it needs.
    virtual float StopView() { return 0; }
    virtual void OnLoaderShow() {}
    virtual void OnLoaderHide() {}
    virtual void PauseView() {}
    virtual void ResumeView() {}

    // Fades the screen in over 0.25 s, then StartView.
    void DoStartView();

    int Orientation() const { return __orientation; }
    bool ViewStarted() const { return _viewStarted; }
    float BaseWoH() const { return baseWoH; }
    platform::ui::CanvasGroup* CanvasGroupOrNull() const { return cGroup.get(); }

protected:
    void Start() override;

    platform::Ref<platform::ui::Canvas> _canvas;
    platform::Ref<platform::ui::CanvasScaler> myCanvasScaler;
    float baseWoH = 0.5f;
    int __orientation = PORTRAIT;
    platform::Ref<platform::ui::CanvasGroup> cGroup;
    bool _viewStarted = false;
    bool firstpass = true;

private:
    platform::ui::CanvasGroup& group();
    bool canvasLooked_ = false;
};

}  // namespace Views
