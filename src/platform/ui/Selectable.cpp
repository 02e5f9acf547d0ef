/*
 * Folds pointer, selection and interactable flags into one visual state. Each event handler
 * changes its flag and calls refresh, which has evaluate pick the state and apply show it on the
 * target graphic. Nothing is queued or animated, so refresh can be called at any time and repeated
 * with the same result.
 */
#include "platform/ui/Selectable.h"

#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace platform::ui {

void Selectable::Awake() {
    // A target set beforehand wins; otherwise the object's own graphic is used.
    if (!target_) target_ = gameObject().getComponent<Graphic>();
    refresh();
}

void Selectable::OnDisable() {
    // No exit or release may arrive while disabled, so the pointer flags are dropped. selected_
    // stays, and OnEnable evaluates it again.
    inside_ = down_ = false;
    apply(SelectionState::Normal);
}

void Selectable::setInteractable(bool v) {
    interactable_ = v;
    refresh();
}

bool Selectable::isInteractable() const { return interactable_ && CanvasGroup::allowsInteraction(gameObject()); }

// The order of the tests is the priority: a press dragged outside stops showing as Pressed and
// falls back to Selected or Normal, and a selected widget under the pointer shows Highlighted.
Selectable::SelectionState Selectable::evaluate() const {
    if (!isInteractable()) return SelectionState::Disabled;
    if (down_ && inside_) return SelectionState::Pressed;
    if (selected_ && !inside_) return SelectionState::Selected;
    if (inside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::refresh() { apply(evaluate()); }

void Selectable::apply(SelectionState s) {
    // Recorded before the graphic is looked up, so currentState is right even without a target.
    shown_ = s;
    Graphic* g = target_.get();
    if (!g) return;
    if (transition_ == Transition::ColorTint) {
        Color c = colors_.normalColor;
        switch (s) {
            case SelectionState::Normal: break;
            case SelectionState::Highlighted: c = colors_.highlightedColor; break;
            case SelectionState::Pressed: c = colors_.pressedColor; break;
            case SelectionState::Selected: c = colors_.selectedColor; break;
            case SelectionState::Disabled: c = colors_.disabledColor; break;
        }
        const float m = colors_.colorMultiplier;
        // The multiplier scales alpha too, not only the colour channels.
        g->setTint({c.r * m, c.g * m, c.b * m, c.a * m});
    } else if (transition_ == Transition::SpriteSwap) {
        if (auto* img = dynamic_cast<Image*>(g)) {
            // Stays null for Normal and for states given no sprite, so an earlier state's override
            // is replaced.
            std::shared_ptr<Sprite> sp;
            switch (s) {
                case SelectionState::Normal: break;
                case SelectionState::Highlighted: sp = sprites_.highlightedSprite; break;
                case SelectionState::Pressed: sp = sprites_.pressedSprite; break;
                case SelectionState::Selected: sp = sprites_.selectedSprite; break;
                case SelectionState::Disabled: sp = sprites_.disabledSprite; break;
            }
            img->setOverrideSprite(std::move(sp));
        }
    }
}

void Selectable::OnPointerEnter(PointerEventData&) {
    inside_ = true;
    refresh();
}
void Selectable::OnPointerExit(PointerEventData&) {
    inside_ = false;
    refresh();
}
void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerEventData::Button::Left) return;
    down_ = true;
    // A press counts as inside even if no enter came first; otherwise evaluate would not report
    // Pressed.
    inside_ = true;
    refresh();
}
void Selectable::OnPointerUp(PointerEventData& e) {
    // Releasing another button must not end a left press.
    if (e.button != PointerEventData::Button::Left) return;
    down_ = false;
    refresh();
}
void Selectable::OnSelect() {
    selected_ = true;
    refresh();
}
void Selectable::OnDeselect() {
    selected_ = false;
    refresh();
}

}  // namespace platform::ui
