/*
 * Builds UI objects in code: bare rectangles, images, labels and complete skinned buttons. The
 * small helpers each create or adjust one object, and skinnedButton combines them into the
 * children that BoutonBase needs, then wires those children and the style into its fields.
 * screenButton and dialogButton derive a style from the button's size and pass it to
 * skinnedButton, while colouredButton recolours a finished dialog button. Order matters
 * throughout: a button should get its parts and settings before it wakes, which is why objects are
 * switched off during assembly.
 */
#include "ui/SceneBuilding.h"

#include <algorithm>

#include "platform/PlaceholderArt.h"
#include "platform/ArtSprites.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"

namespace SceneBuilding {

using platform::GameObject;
using platform::ui::RectTransform;

GameObject* rect(GameObject* parent, const std::string& name, platform::ui::Vec2 size, platform::ui::Vec2 pos,
                 bool active) {
    GameObject* o = GameObject::Create(name, parent);
    // Switched off before anything is added, so components the caller adds next don't wake until
    // the object is activated.
    if (!active) o->SetActive(false);
    auto& rt = RectTransform::of(*o);
    rt.setSizeDelta(size);
    rt.setAnchoredPosition(pos);
    return o;
}

// With anchors on the parent's opposite corners, the size delta is the difference from the
// parent's size, so zero makes the object fill it and follow its resizing.
void stretch(GameObject* o) {
    auto& rt = RectTransform::of(*o);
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
    // A sprite with a border is sliced so that its corners keep their shape at any size; without a
    // sprite or border the image type is left alone.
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
    // The text may shrink to 60 % of the requested size: 20 gives a range of 12 to 20.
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
    rt.setAnchors(anchor, anchor);
    rt.setPivot(pivot);
}

// Meant for a stretched object: the upper offset is negative because it is measured from the
// parent's far corner. An x of 10 in a 200-wide parent leaves 180.
void inset(GameObject* o, float x, float y) {
    auto& rt = RectTransform::of(*o);
    rt.setOffsetMin({x, y});
    rt.setOffsetMax({-x, -y});
}

BoutonBase* skinnedButton(GameObject* o, platform::ui::Vec2 size, const ButtonStyle& style) {
    const bool actif = o->activeSelf();
    // Keeps BoutonBase from waking inside addComponent, before its children and settings are
    // assigned below.
    if (style.asleepWhileBuilt) o->SetActive(false);
    platform::ui::Image* shadow = nullptr;
    if (style.shadow) {
        shadow = addImage(stretched(o, "Shadow"), "button/shadow", {0, 0, 0, 0.5f});
        shadow->setRaycastTarget(false);
    }
    auto* skin = addImage(stretched(o, "Image"),
                          style.colour >= 0 ? platform::ArtCatalog::buttonSprite(style.colour, 0, "up") : "ui/white");
    GameObject* icon = rect(o, style.iconName, {style.iconSide, style.iconSide}, {});
    RectTransform::of(*icon).setAnchors({0, 0.5f}, {0, 0.5f});
    addImage(icon, style.icon >= 0 ? platform::ArtCatalog::iconSprite(style.icon) : "ui/white")->setRaycastTarget(false);
    GameObject* textObj = stretched(o, style.textName);
    // Replaces the 60 % minimum set by addLabel with the style's own.
    fitSizes(addLabel(textObj, "", style.fontSize, platform::ui::Color::white(), false, style.material), style.fontMin,
             style.fontSize, false);
    GameObject* zone = rect(o, "ClickZone", size, {});
    o->getOrAddComponent<platform::ui::Button>()->setTargetGraphic(skin);
    auto* b = o->addComponent<BoutonBase>();
    b->image = &skin->gameObject();
    b->icon = icon;
    b->text = textObj;
    b->click_zone = zone;
    if (shadow) {
        b->shadowImg = shadow;
        b->shadow = &shadow->rectTransform();
    }
    b->labelPadding = style.labelPadding;
    // Taken by the kit when the button wakes.
    if (style.colour >= 0) b->color = style.colour;
    // A negative colour or icon leaves the button's default in place (JAUNE, NONE).
    if (style.icon >= 0) b->icone = style.icon;
    if (style.thinBorder) b->taille = BoutonColors::SMALL;
    b->no_text = style.iconOnly;
    if (style.iconMaxSize > 0) b->icon_max_size = style.iconMaxSize;
    // Zero is a valid margin, so only a negative value means "keep the default", whereas a maximum
    // size of zero does.
    if (style.iconMarginRight >= 0) b->icon_margin_right = style.iconMarginRight;
    // Restores the state found on entry, so an object that arrived inactive stays asleep until its
    // owner activates it.
    if (style.asleepWhileBuilt) o->SetActive(actif);
    return b;
}

BoutonBase* screenButton(GameObject* parent, const std::string& name, platform::ui::Vec2 size, platform::ui::Vec2 pos,
                         int colour, int icon, float fontSize, float shrink) {
    ButtonStyle style;
    style.colour = colour;
    style.icon = icon;
    style.iconSide = size.y * 0.62f;
    // A font size of zero or less asks for an icon-only button; the label is still built, at 20,
    // so its size range stays usable.
    style.fontSize = fontSize > 0 ? fontSize : 20;
    style.fontMin = style.fontSize * shrink;
    style.iconOnly = fontSize <= 0;
    return skinnedButton(rect(parent, name, size, pos), size, style);
}

GameObject* dialogButton(GameObject* parent, const std::string& name, platform::ui::Vec2 size, platform::ui::Vec2 pos,
                         bool asleep, platform::ui::RichTextLabel** labelOut) {
    GameObject* o = rect(parent, name, size, pos);
    if (asleep) o->SetActive(false);
    ButtonStyle style;
    style.fontSize = size.y * 0.4f;
    style.fontMin = size.y * 0.24f;
    // The padding follows the button's size up to a cap: 200 by 50 gives 20 (capped from 22) and
    // 7.
    style.labelPadding = {std::min(20.0f, size.x * 0.11f), std::min(12.0f, size.y * 0.14f)};
    // The object's active state is left to `asleep`: an inactive one wakes when the caller
    // activates it, and an active one relies on BoutonBase waking again at its start.
    style.asleepWhileBuilt = false;
    auto* b = skinnedButton(o, size, style);
    if (labelOut) *labelOut = b->text->getComponent<platform::ui::RichTextLabel>();
    return o;
}

BoutonBase* colouredButton(GameObject* parent, const std::string& name, platform::ui::Vec2 size, platform::ui::Vec2 pos,
                           int colour) {
    auto* b = dialogButton(parent, name, size, pos, false)->getComponent<BoutonBase>();
    b->SetColor(colour);
    return b;
}

}  // namespace SceneBuilding
