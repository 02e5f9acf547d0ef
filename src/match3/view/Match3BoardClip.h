#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/RectTransform.h"

// Keeps the board's carrier (its top-left corner pinned on the frame's) the
// size of the frame, so that the clip on it (a RectMask2D beside this) shows
// the board's pieces and effects inside the frame only: refilled pieces come
// in from under its top edge and rays stop at its sides.
class Match3BoardClip : public platform::Component {
public:
    platform::Ref<platform::ui::RectTransform> Cadre;

protected:
    void LateUpdate() override;
};
