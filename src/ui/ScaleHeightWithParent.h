#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace Layout {

// Scales the object with the height of another object, relative to that
// object's preferred height.
class ScaleHeightWithParent : public platform::Component {
public:
    platform::Ref<platform::GameObject> parent;
    float last_height = -1;

protected:
    void Awake() override { take(); }
    void LateUpdate() override;

private:
    void take();
    platform::Ref<platform::ui::RectTransform> parent_transform;
    platform::Ref<platform::ui::LayoutElement> parent_layout;
};

}  // namespace Layout
