/*
 * Builds interface objects from code in small steps: create the object, place its rect, then add
 * an image or a label. dialogButton chains these steps into a whole button and wires the parts
 * into its BoutonBase; colouredButton then sets a colour on the result. The functions keep no
 * state between calls.
 */
#include "ui/SceneBuilding.h"

#include <algorithm>

#include "platform/ArtSprites.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "ui/BoutonBase.h"

namespace SceneBuilding {

using platform::GameObject;
using platform::ui::RectTransform;

GameObject* rect(GameObject* parent, const std::string& name, platform::ui::Vec2 size, platform::ui::Vec2 pos,
                 bool active) {
    GameObject* o = GameObject::Create(name, parent);
    if (!active) o->SetActive(false);
    auto& rt = RectTransform::of(*o);
    rt.setSizeDelta(size);
    rt.setAnchoredPosition(pos);
    return o;
}

void stretch(GameObject* o) {
    auto& rt = RectTransform::of(*o);
    // With the anchors on opposite corners the size delta is a difference from the parent's size,
    // so zero means exactly as large as the parent, also after the parent is resized.
    rt.setAnchors({0, 0}, {1, 1});
    rt.setSizeDelta({0, 0});
    rt.setAnchoredPosition({0, 0});
}

GameObject* stretched(GameObject* parent, const std::string& name) {
    GameObject* o = GameObject::Create(name, parent);
    stretch(o);
    return o;
}

platform::ui::Image* addImage(GameObject* o, const std::string& sprite, platform::ui::Color color) {
    auto* img = o->addComponent<platform::ui::Image>();
    img->setSprite(platform::ArtSprites::get(sprite));
    img->setColor(color);
    // Must follow setSprite, since the sprite's border decides the type. A null sprite or one
    // without a border keeps the image's default type.
    if (img->sprite() && !img->sprite()->border().empty()) img->setType(platform::ui::Image::Type::Sliced);
    return img;
}

platform::ui::RichTextLabel* addLabel(GameObject* o, const std::string& text, float size, platform::ui::Color color,
                                      bool wrap, const std::string& material) {
    auto* l = o->addComponent<platform::ui::RichTextLabel>();
    l->setText(text);
    l->setFontSize(size);
    l->setColor(color);
    l->setAlignment(platform::TextAlign::Center);
    l->setVerticalAlignment(platform::TextVerticalAlign::Middle);
    l->setMaterial(material);
    l->setRaycastTarget(false);
    l->setWordWrap(wrap);
    l->setAutoSize(true);
    // A size of 40 may shrink to 24 before the text overflows.
    l->setFontSizeRange(size * 0.6f, size);
    return l;
}

platform::ui::RichTextLabel* fitSizes(platform::ui::RichTextLabel* l, float min, float max, bool wrap) {
    l->setAutoSize(true);
    l->setFontSizeRange(min, max);
    l->setFontSize(max);
    l->setWordWrap(wrap);
    return l;
}

void anchorAt(GameObject* o, platform::ui::Vec2 anchor, platform::ui::Vec2 pivot) {
    auto& rt = RectTransform::of(*o);
    // Both anchors on one point keep the rect's size independent of its parent's.
    rt.setAnchors(anchor, anchor);
    rt.setPivot(pivot);
}

void inset(GameObject* o, float x, float y) {
    auto& rt = RectTransform::of(*o);
    // Offsets run from the anchors to the lower-left and upper-right corners, hence the minus
    // signs on the second pair: on a stretched child, 10 and 5 in a parent of 200 by 100 leave 180
    // by 90.
    rt.setOffsetMin({x, y});
    rt.setOffsetMax({-x, -y});
}

GameObject* dialogButton(GameObject* parent, const std::string& name, platform::ui::Vec2 size, platform::ui::Vec2 pos,
                         bool asleep, platform::ui::RichTextLabel** labelOut) {
    GameObject* o = rect(parent, name, size, pos);
    // Done before the first child or component is added, so a sleeping button is never active half
    // built.
    if (asleep) o->SetActive(false);
    auto* shadow = addImage(stretched(o, "Shadow"), "button/shadow", {0, 0, 0, 0.5f});
    // The shadow is decoration and must not catch pointer hits; the same goes for the icon below.
    shadow->setRaycastTarget(false);
    auto* skin = addImage(stretched(o, "Image"), "ui/white");
    auto* icon = rect(o, "Icon", {60, 60}, {})->addComponent<platform::ui::Image>();
    icon->setRaycastTarget(false);
    icon->rectTransform().setAnchors({0, 0.5f}, {0, 0.5f});
    GameObject* textObj = stretched(o, "Text");
    // Below 60 % of its size a label reads better on two lines.
    auto* l = fitSizes(addLabel(textObj, "", size.y * 0.4f, platform::ui::Color::white(), true, "BubCyrilic_Butons"),
                       size.y * 0.24f, size.y * 0.4f, false);
    if (labelOut) *labelOut = l;
    GameObject* zone = rect(o, "ClickZone", size, {});
    o->addComponent<platform::ui::Button>()->setTargetGraphic(skin);
    auto* b = o->addComponent<BoutonBase>();
    b->image = &skin->gameObject();
    b->icon = &icon->gameObject();
    b->text = textObj;
    b->click_zone = zone;
    b->shadowImg = shadow;
    b->shadow = &shadow->rectTransform();
    // The padding grows with the button up to a cap: 100 by 50 gives 11 and 7, while from about
    // 182 wide and 86 high it stays at 20 and 12.
    b->labelPadding = {std::min(20.0f, size.x * 0.11f), std::min(12.0f, size.y * 0.14f)};
    return o;
}

BoutonBase* colouredButton(GameObject* parent, const std::string& name, platform::ui::Vec2 size, platform::ui::Vec2 pos,
                           int colour) {
    auto* b = dialogButton(parent, name, size, pos, false)->getComponent<BoutonBase>();
    // Must come after dialogButton, which fills in the parts that BoutonBase refers to.
    b->SetColor(colour);
    return b;
}

}  // namespace SceneBuilding
