#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextGraphic.h"
#include "platform/ui/UiEvent.h"

namespace platform::ui {

// A button showing the chosen option; a click opens the list of options below
// it, drawn above everything (with a blocker behind it that closes the list on
// a click elsewhere). Choosing an item sets the value and closes the list.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };
    // Dresses a freshly built list item (its label and background exist already).
    using ItemDecorator = std::function<void(GameObject& item, int index, const OptionData& option)>;

    const std::vector<OptionData>& options() const { return options_; }
    void addOptions(const std::vector<OptionData>& more);
    void addOptions(const std::vector<std::string>& texts);
    void clearOptions();
    int value() const { return value_; }
    // Clamped to the options; tells the listeners when it changes.
    void setValue(int v);
    void setValueWithoutNotify(int v);
    TextGraphic* captionText() const { return caption_.get(); }
    void setCaptionText(TextGraphic* t) { caption_ = t; refreshShownValue(); }
    Image* captionImage() const { return captionImage_.get(); }
    void setCaptionImage(Image* i) { captionImage_ = i; refreshShownValue(); }
    float itemHeight() const { return itemHeight_; }
    void setItemHeight(float h) { itemHeight_ = h > 1 ? h : 1; }
    void setItemDecorator(ItemDecorator d) { decorator_ = std::move(d); }
    UiEvent<int>& onValueChanged() { return onValueChanged_; }

    void show();
    void hide();
    bool isExpanded() const { return bool(list_); }
    // The item objects of the open list, in option order (empty when closed).
    std::vector<GameObject*> items() const;
    void refreshShownValue();

    void OnPointerClick(PointerEventData& e) override;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void choose(int index);

    std::vector<OptionData> options_;
    int value_ = 0;
    Ref<TextGraphic> caption_;
    Ref<Image> captionImage_;
    float itemHeight_ = 40;
    ItemDecorator decorator_;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
    std::vector<Ref<GameObject>> items_;
    UiEvent<int> onValueChanged_;
};

}  // namespace platform::ui
