/*
 * Derives the clip rect on each call, creating a missing RectTransform through of().
 */
#include "platform/ui/RectMask2D.h"

#include "platform/ui/RectTransform.h"

namespace platform::ui {

Rect RectMask2D::clipRect() const { return RectTransform::of(gameObject()).worldRect(); }

}  // namespace platform::ui
