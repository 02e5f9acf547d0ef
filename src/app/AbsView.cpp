/*
 * Takes a screen from its creation to the moment it becomes visible. Start hides it, reads the
 * game's current orientation and fits the canvas scaler; PrepareView reports progress until the
 * screen is ready; DoStartView fades it in. Start and DoStartView may run in either order, because
 * _viewStarted tells Start not to hide a screen that is already shown.
 */
#include "app/AbsView.h"

#include "app/GameController.h"
#include "foundation/Logger.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"

namespace Views {

using platform::ui::Canvas;
using platform::ui::CanvasGroup;
using platform::ui::CanvasScaler;

CanvasGroup& AbsView::group() {
    if (!cGroup) cGroup = gameObject().getOrAddComponent<CanvasGroup>();
    return *cGroup;
}

void AbsView::Start() {
    auto& g = group();
    if (!_viewStarted) g.setAlpha(0);
    __orientation = GameController::Orientation();
    Logger::LogError("AbsView start", gameObject().name());
    SetCanvasScalerOrientation();
    SceneStart();
}

void AbsView::SetCanvasScalerOrientation() {
    if (!canvasLooked_) {
        // Set before the lookup, so it happens a single time even when the object has neither
        // component.
        canvasLooked_ = true;
        _canvas = gameObject().getComponent<Canvas>();
        myCanvasScaler = gameObject().getComponent<CanvasScaler>();
        if (myCanvasScaler)
            baseWoH = myCanvasScaler->matchWidthOrHeight();
        else
            GereMinMaxAsspectRatioSTP();
        // The platform's canvases draw with the camera tagged "MainCamera":
        // there is no per-canvas camera to set, so nothing can fail here.
    }
    if (!_canvas || !myCanvasScaler) return;
    if (__orientation == LANDSCAPE)
        myCanvasScaler->setReferenceResolution({1024, 768});
    else
        myCanvasScaler->setReferenceResolution({768, 1024});
}

void AbsView::SetOrientation(int type) {
    if (ui_portrait) ui_portrait->SetActive(type == PORTRAIT);
    if (ui_paysage) ui_paysage->SetActive(type == LANDSCAPE);
    // Stored before the calls below, because SetCanvasScalerOrientation picks 1024x768 or 768x1024
    // from it.
    __orientation = type;
    OrientationChanged();
    SetCanvasScalerOrientation();
    UpdateView();
}

platform::Task AbsView::PrepareView() {
    // The first preparation spans two frames and shows 0.98 for one of them; later ones finish at
    // once.
    if (firstpass) {
        firstpass = false;
        Progress = 0.98f;
        co_await platform::NextFrame{};
        IsDone = true;
        Progress = 1;
        co_await platform::NextFrame{};
    } else {
        IsDone = true;
        Progress = 1;
    }
}

void AbsView::DoStartView() {
    _viewStarted = true;
    auto& g = group();
    // Ends a fade still running on this group, so two never drive the same alpha.
    platform::tween::kill(&g);
    platform::tween::fade(g, 1, 0.25f);
    StartView();
}

}  // namespace Views
