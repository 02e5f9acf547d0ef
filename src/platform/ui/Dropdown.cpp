/*
 * Keeps a list of options with one chosen index, and builds the popup list out of plain objects
 * each time it opens. A left click leads to show(), which creates a click blocker and one toggle
 * row per option. A row's toggle leads to choose(), which sets the value and closes the list; a
 * click on the blocker only closes it. Changes to the options or the value also refresh the
 * caption.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

namespace platform::ui {

namespace {
// Above every screen canvas of the game (its highest sort orders are in the hundreds).
constexpr int kListSortOrder = 30000;
}  // namespace

void Dropdown::addOptions(const std::vector<OptionData>& more) {
    options_.insert(options_.end(), more.begin(), more.end());
    refreshShownValue();
}

void Dropdown::addOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts) options_.push_back({t, nullptr});
    refreshShownValue();
}

void Dropdown::clearOptions() {
    options_.clear();
    value_ = 0;
    refreshShownValue();
}

void Dropdown::setValueWithoutNotify(int v) {
    // With three options, 9 becomes 2 and -1 becomes 0.
    value_ = options_.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options_.size()) - 1);
    refreshShownValue();
}

void Dropdown::setValue(int v) {
    const int old = value_;
    setValueWithoutNotify(v);
    // Compares the clamped value, so asking for 9 while already on the last option notifies
    // nobody.
    if (value_ != old) onValueChanged_.invoke(value_);
}

void Dropdown::refreshShownValue() {
    // With no options this is null, which empties the caption and disables its image.
    const OptionData* o = value_ >= 0 && value_ < static_cast<int>(options_.size()) ? &options_[value_] : nullptr;
    if (auto* t = caption_.get()) t->setText(o ? o->text : std::string());
    if (auto* i = captionImage_.get()) {
        i->setSprite(o ? o->image : nullptr);
        i->setEnabled(o && o->image);
    }
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button == PointerEventData::Button::Left && isActiveAndEnabled() && isInteractable()) show();
}

void Dropdown::show() {
    if (isExpanded() || !isActiveAndEnabled() || options_.empty()) return;
    Engine& engine = gameObject().engine();
    Canvas* canvas = Canvas::of(gameObject());
    // Without a canvas above there is no blocker, and the list still opens.
    GameObject* root = canvas ? &canvas->rootCanvas().gameObject() : nullptr;

    // Behind the list, over the rest: a click anywhere else closes the list.
    if (root) {
        GameObject* b = engine.createObject("Blocker", root);
        auto& brt = RectTransform::of(*b);
        brt.setAnchors({0, 0}, {1, 1});
        brt.setSizeDelta({});
        auto* bc = b->addComponent<Canvas>();
        // A nested canvas needs this for its sort order to count; one below the list keeps the
        // rows clickable.
        bc->setOverrideSorting(true);
        bc->setSortingOrder(kListSortOrder - 1);
        b->addComponent<Image>()->setColor({0, 0, 0, 0});
        b->addComponent<Button>()->onClick().addListener(
            Callback::lambda(this, [this] { hide(); }));
        blocker_ = b;
    }

    GameObject* list = engine.createObject("Dropdown List", &gameObject());
    auto& lrt = RectTransform::of(*list);
    // Anchored to the dropdown's bottom edge with the pivot at its own top, the list hangs below
    // at the same width.
    lrt.setAnchors({0, 0}, {1, 0});
    lrt.setPivot({0.5f, 1});
    lrt.setAnchoredPosition({});
    lrt.setSizeDelta({0, itemHeight_ * static_cast<float>(options_.size())});
    auto* lc = list->addComponent<Canvas>();
    lc->setOverrideSorting(true);
    lc->setSortingOrder(kListSortOrder);
    list->addComponent<Image>();
    list_ = list;

    items_.clear();
    for (std::size_t i = 0; i < options_.size(); ++i) {
        GameObject* item = engine.createObject("Item " + std::to_string(i) + ": " + options_[i].text, list);
        auto& irt = RectTransform::of(*item);
        irt.setAnchors({0, 1}, {1, 1});
        irt.setPivot({0.5f, 1});
        irt.setSizeDelta({0, itemHeight_});
        // At a height of 20, row 2 starts 40 below the list's top.
        irt.setAnchoredPosition({0, -itemHeight_ * static_cast<float>(i)});
        auto* bg = item->addComponent<Image>();
        GameObject* label = engine.createObject("Item Label", item);
        auto& lab = RectTransform::of(*label);
        lab.setAnchors({0, 0}, {1, 1});
        lab.setSizeDelta({});
        label->addComponent<TextGraphic>()->setText(options_[i].text);
        auto* toggle = item->addComponent<Toggle>();
        toggle->setTargetGraphic(bg);
        // Set silently and before the listener is added, so marking the current row isn't taken
        // for a choice.
        toggle->setIsOnWithoutNotify(static_cast<int>(i) == value_);
        const int index = static_cast<int>(i);
        // The toggle's new state is ignored, so clicking the row already on also closes the list.
        toggle->onValueChanged().addListener(Delegate<bool>::lambda(this, [this, index](bool) { choose(index); }));
        // Runs last, when the row has its background, label and toggle.
        if (decorator_) decorator_(*item, index, options_[i]);
        items_.emplace_back(item);
    }
}

void Dropdown::choose(int index) {
    if (!isExpanded()) return;
    // Value listeners run before the list is torn down.
    setValue(index);
    hide();
}

void Dropdown::hide() {
    Engine& engine = gameObject().engine();
    // Each reference is checked first, so hiding with nothing open does no harm.
    if (GameObject* l = list_.get()) engine.destroy(l);
    if (GameObject* b = blocker_.get()) engine.destroy(b);
    list_ = nullptr;
    blocker_ = nullptr;
    items_.clear();
}

std::vector<GameObject*> Dropdown::items() const {
    std::vector<GameObject*> out;
    // Rows whose reference no longer resolves are left out, so the result can be shorter than the
    // options and positions may shift.
    for (auto& r : items_)
        if (r) out.push_back(r.get());
    return out;
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    hide();
}

// The blocker is a child of the root canvas, not of the dropdown, so it has to be destroyed
// explicitly.
void Dropdown::OnDestroy() { hide(); }

}  // namespace platform::ui
