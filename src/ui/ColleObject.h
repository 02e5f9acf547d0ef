/*
 * Describes a follower whose public fields choose the object, the edge on each axis and the
 * offsets, while two private references spare Update a transform lookup each frame.
 */
#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/RectTransform.h"

namespace Layout {

// Keeps the object glued to an edge of another object, each frame.
class ColleObject : public platform::Component {
public:
    // NONE leaves its axis untouched, so an object can follow on one axis only.
    enum class PositionsV { NONE = 0, HAUT = 1, BAS = 2 };
    enum class PositionsH { NONE = 0, GAUCHE = 1, DROITE = 2 };

    platform::Ref<platform::GameObject> parent;
    float offsetX = 0;
    float offsetY = 0;
    PositionsV potitionVerticale = PositionsV::NONE;
    PositionsH potitionHorizontale = PositionsH::NONE;

protected:
    void Update() override;

private:
    platform::Ref<platform::ui::RectTransform> parent_rect;
    platform::Ref<platform::ui::RectTransform> rect;
};

}  // namespace Layout
