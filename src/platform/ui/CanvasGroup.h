#pragma once
#include "platform/Component.h"
#include "platform/ui/ComponentKind.h"

namespace platform::ui {

// Alpha and input switches for an object and everything below it. Groups
// combine up the tree (alphas multiply; any false switch wins) until a group
// that ignores its parents.
class CanvasGroup : public Component {
public:
    CanvasGroup() { addKinds(ComponentKind::CanvasGroup); }
    float alpha() const { return alpha_; }
    void setAlpha(float a) { alpha_ = a; }  // kept unclamped; clamped when drawn
    bool interactable() const { return interactable_; }
    void setInteractable(bool v) { interactable_ = v; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void setIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

    // The combined values that apply to an object.
    static float effectiveAlpha(const GameObject& object);
    static bool allowsInteraction(const GameObject& object);
    static bool allowsRaycasts(const GameObject& object);

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace platform::ui
