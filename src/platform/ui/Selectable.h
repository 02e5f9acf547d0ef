#pragma once
#include <memory>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Color.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Graphic.h"

namespace platform::ui {

class Graphic;
class Sprite;

// Base of the interactive widgets: an interactable switch (also off under a
// non-interactable canvas group) and a visual state, normal, highlighted,
// pressed, selected or disabled, shown on the target graphic by a colour tint
// or a sprite swap. Transitions are immediate.
class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
    struct ColorBlock {
        Color normalColor{1, 1, 1, 1};
        Color highlightedColor{0.9608f, 0.9608f, 0.9608f, 1};
        Color pressedColor{0.7843f, 0.7843f, 0.7843f, 1};
        Color selectedColor{0.9608f, 0.9608f, 0.9608f, 1};
        Color disabledColor{0.7843f, 0.7843f, 0.7843f, 0.502f};
        float colorMultiplier = 1;
    };
    struct SpriteState {
        std::shared_ptr<Sprite> highlightedSprite, pressedSprite, selectedSprite, disabledSprite;
    };

    bool interactable() const { return interactable_; }
    void setInteractable(bool v);
    // Interactable and not under a canvas group that forbids it.
    bool isInteractable() const;
    Transition transition() const { return transition_; }
    void setTransition(Transition t) { transition_ = t; refresh(); }
    Graphic* targetGraphic() const { return target_.get(); }
    void setTargetGraphic(Graphic* g) { target_ = g; refresh(); }
    const ColorBlock& colors() const { return colors_; }
    void setColors(const ColorBlock& c) { colors_ = c; refresh(); }
    const SpriteState& spriteState() const { return sprites_; }
    void setSpriteState(SpriteState s) { sprites_ = std::move(s); refresh(); }
    SelectionState currentState() const { return shown_; }
    bool isPointerInside() const { return inside_; }
    bool isPointerDown() const { return down_; }

    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void Awake() override;
    void OnEnable() override { refresh(); }
    void OnDisable() override;
    // Canvas groups may change at any time: the state is checked every frame.
    void Update() override { refresh(); }
    void refresh();

private:
    SelectionState evaluate() const;
    void apply(SelectionState s);

    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    Ref<Graphic> target_;
    ColorBlock colors_;
    SpriteState sprites_;
    bool inside_ = false, down_ = false, selected_ = false;
    SelectionState shown_ = SelectionState::Normal;
};

}  // namespace platform::ui
