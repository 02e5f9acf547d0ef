/*
 * Moves the canvas group's alpha by ValueSpeed per second, turning upward below ValueMinimale and
 * downward above 0.94. Scaling by the frame time keeps the pace independent of frame rate.
 */
#include "ui/AlphaCanvas.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"

void AlphaCanvas::Update() {
    auto* g = gameObject().getComponent<platform::ui::CanvasGroup>();
    if (!g) return;
    const float step = ValueSpeed * static_cast<float>(gameObject().engine().time().deltaTime);
    g->setAlpha(g->alpha() + (Uping ? step : -step));
    if (g->alpha() < ValueMinimale) Uping = true;
    else if (g->alpha() > 0.94f) Uping = false;
}
