/*
 * Builds a purchase dialog in code and turns its buttons into a single callback. Show creates the
 * root object and everything on it, and ties each button to Choose. Choose takes the stored
 * callback, marks the sheet as chosen and answers; the next Update destroys the root.
 */
#include "platform/FakeStoreSheet.h"

#include <utility>

#include "platform/ArtSprites.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PlaceholderArt.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"

namespace platform {

namespace {

using ui::Vec2;

GameObject* rect(GameObject* parent, const std::string& name, Vec2 size, Vec2 pos) {
    GameObject* o = GameObject::Create(name, parent);
    auto& rt = ui::RectTransform::of(*o);
    rt.setSizeDelta(size);
    rt.setAnchoredPosition(pos);
    return o;
}

ui::RichTextLabel* label(GameObject* parent, const std::string& text, Vec2 size, Vec2 pos, float fontSize) {
    auto* l = rect(parent, "Label", size, pos)->addComponent<ui::RichTextLabel>();
    l->setText(text);
    l->setFontSize(fontSize);
    l->setColor(ui::Color::white());
    l->setAlignment(TextAlign::Center);
    l->setVerticalAlignment(TextVerticalAlign::Middle);
    // The text lies over its button, so it leaves taps to the image below.
    l->setRaycastTarget(false);
    return l;
}

}  // namespace

FakeStoreSheet* FakeStoreSheet::Show(Engine& engine, const std::string& title, const std::string& price,
                                     std::function<void(Choice)> answer) {
    GameObject* root = engine.createObject("FakeStoreSheet");
    // Keeps a purchase in progress on screen when the scene changes.
    engine.dontDestroyOnLoad(root);
    auto* canvas = root->addComponent<ui::Canvas>();
    canvas->setSortingOrder(5000);
    root->addComponent<ui::CanvasScaler>()->setMatchWidthOrHeight(0.5f);
    auto* sheet = root->addComponent<FakeStoreSheet>();
    sheet->answer_ = std::move(answer);

    // A backdrop that takes every tap, then the panel.
    auto* fond = rect(root, "Backdrop", {4000, 4000}, {0, 0})->addComponent<ui::Image>();
    fond->setColor({0, 0, 0, 0.6f});
    auto* panel = rect(root, "Panel", {600, 420}, {0, 0})->addComponent<ui::Image>();
    panel->setColor({0.16f, 0.18f, 0.24f, 1});
    label(&panel->gameObject(), "Test store", {560, 60}, {0, 160}, 34);
    label(&panel->gameObject(), title, {560, 60}, {0, 90}, 30);
    label(&panel->gameObject(), price, {560, 60}, {0, 30}, 40);
    // The order must match the Choice enum, because button() uses the enum value as an index into
    // buttons_.
    const char* noms[] = {"Buy", "Cancel", "Fail"};
    for (int i = 0; i < 3; ++i) {
        // The centres fall at -190, 0 and 190. At 170 wide that leaves gaps of 20, and the outer
        // edges at 275 stay within the panel's half width of 300.
        auto* skin = rect(&panel->gameObject(), noms[i], {170, 80}, {-190.0f + 190.0f * i, -130})->addComponent<ui::Image>();
        skin->setSprite(ArtSprites::get(ArtCatalog::buttonSprite(i == 0 ? 4 : i == 1 ? 0 : 1, 0, "up")));
        // Slicing needs a border; without a sprite or a border the image keeps its default type.
        if (skin->sprite() && !skin->sprite()->border().empty()) skin->setType(ui::Image::Type::Sliced);
        auto* b = skin->gameObject().addComponent<ui::Button>();
        b->setTargetGraphic(skin);
        label(&skin->gameObject(), noms[i], {160, 70}, {0, 2}, 30);
        sheet->buttons_[i] = &skin->gameObject();
        if (i == 0) b->onClick().addListener(Callback::bind<&FakeStoreSheet::OnBuy>(sheet));
        if (i == 1) b->onClick().addListener(Callback::bind<&FakeStoreSheet::OnCancel>(sheet));
        if (i == 2) b->onClick().addListener(Callback::bind<&FakeStoreSheet::OnFail>(sheet));
    }
    return sheet;
}

// The component sits on the root, so this removes the canvas and not just the component.
void FakeStoreSheet::Update() {
    if (chosen_) gameObject().engine().destroy(&gameObject());
}

GameObject* FakeStoreSheet::button(Choice choice) const { return buttons_[static_cast<int>(choice)]; }

void FakeStoreSheet::Choose(Choice choice) {
    // Emptying answer_ first makes the answer single: a second tap, or a call from inside the
    // callback, finds nothing and returns. A sheet shown with an empty callback therefore never
    // closes by a choice.
    auto answer = std::exchange(answer_, {});
    if (!answer) return;
    // Gone on the next frame: the tap that chose is still being dispatched to it.
    chosen_ = true;
    // Called after chosen_ is set, so the store no longer counts this sheet as on screen during
    // the callback.
    answer(choice);
}

}  // namespace platform
