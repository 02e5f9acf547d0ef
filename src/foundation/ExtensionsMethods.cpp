/*
 * Small setters that read a component's current vector, replace one coordinate and write the whole
 * vector back, plus two larger jobs: swapping an image's picture and measuring a position under
 * another parent. The swap in ChangerTexture relies on DestroyTexture to release the former
 * picture before a new sprite is made. GetPosInOtherParent really moves the object to the other
 * parent, reads the result and then puts it back, so it changes the live hierarchy for the length
 * of the call.
 */
#include "foundation/ExtensionsMethods.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture.h"

using platform::ui::Vec3;

void ExtensionsMethods::SetAlpha(Image& image, float alpha) { image.setAlpha(alpha); }
void ExtensionsMethods::SetAlphaNulle(Image& image) { image.setAlpha(0); }

void ExtensionsMethods::SetScale(Transform& t, float v) { t.setLocalScale({v, v, v}); }

void ExtensionsMethods::SetLocalX(Transform& t, float x) {
    Vec3 p = t.localPosition();
    p.x = x;
    t.setLocalPosition(p);
}
void ExtensionsMethods::SetLocalY(Transform& t, float y) {
    Vec3 p = t.localPosition();
    p.y = y;
    t.setLocalPosition(p);
}
void ExtensionsMethods::SetLocalZ(RectTransform& t, float z) {
    Vec3 p = t.localPosition();
    p.z = z;
    t.setLocalPosition(p);
}
void ExtensionsMethods::NullifyZ(RectTransform& t) { SetLocalZ(t, 0); }
void ExtensionsMethods::NullifyZAndScaleTo1(RectTransform& t) {
    SetLocalZ(t, 0);
    t.setLocalScale({1, 1, 1});
}
void ExtensionsMethods::SetAnchoredX(RectTransform& t, float x) { t.setAnchoredPosition({x, t.anchoredPosition().y}); }
void ExtensionsMethods::SetAnchoredY(RectTransform& t, float y) { t.setAnchoredPosition({t.anchoredPosition().x, y}); }
void ExtensionsMethods::SetScale_Anchored_AndNullify(RectTransform& t, float scale, float x, float y) {
    t.setLocalScale({scale, scale, scale});
    t.setAnchoredPosition({x, y});
    SetLocalZ(t, 0);
}
void ExtensionsMethods::SetWidth(RectTransform& t, float w) { t.setSizeDelta({w, t.sizeDelta().y}); }
void ExtensionsMethods::SetHeight(RectTransform& t, float h) { t.setSizeDelta({t.sizeDelta().x, h}); }
float ExtensionsMethods::GetWidth(const RectTransform& t) { return t.sizeDelta().x; }
float ExtensionsMethods::GetHeight(const RectTransform& t) { return t.sizeDelta().y; }

void ExtensionsMethods::SetLeft(RectTransform& t, float v) { t.setOffsetMin({v, t.offsetMin().y}); }
void ExtensionsMethods::SetBottom(RectTransform& t, float v) { t.setOffsetMin({t.offsetMin().x, v}); }
// offsetMax grows to the right and upward, so an inward distance is stored negated: SetRight(t,
// 20) writes x = -20. SetTop and SetOffsets follow the same sign rule, while left and bottom keep
// their sign.
void ExtensionsMethods::SetRight(RectTransform& t, float v) { t.setOffsetMax({-v, t.offsetMax().y}); }
void ExtensionsMethods::SetTop(RectTransform& t, float v) { t.setOffsetMax({t.offsetMax().x, -v}); }
void ExtensionsMethods::SetOffsets(RectTransform& t, float top, float bottom, float left, float right) {
    t.setOffsetMin({left, bottom});
    t.setOffsetMax({-right, -top});
}

void ExtensionsMethods::DestroyTexture(Image* image) {
    // An image without a sprite or texture is left untouched, so a sprite lacking a texture is
    // neither destroyed nor cleared.
    if (!image || !image->sprite() || !image->sprite()->texture()) return;
    // The texture is reached through the sprite, so it goes first, and the image lets go of the
    // sprite last.
    image->sprite()->texture()->destroy();
    image->sprite()->destroy();
    image->setSprite(nullptr);
}

void ExtensionsMethods::ChangerTexture(Image* image, const std::shared_ptr<platform::ui::Texture>& texture, bool fade,
                                       bool destroyPrevious) {
    if (!image) return;
    // The comparison with the new texture matters: destroying a shared texture here would leave
    // the new sprite showing a destroyed one.
    if (destroyPrevious && image->sprite() && image->sprite()->texture() && image->sprite()->texture() != texture)
        DestroyTexture(image);
    // With a null texture the former picture stays unless destroyPrevious has just removed it.
    if (!texture) return;
    image->setSprite(platform::ui::Sprite::create(
        texture, platform::ui::Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
        {0.5f, 0.5f}, 100));
    if (fade) platform::tween::fade(*image, 1, 0.2f);
}

ExtensionsMethods::Vec2 ExtensionsMethods::GetPosInOtherParent(platform::GameObject& object,
                                                               platform::GameObject& parent, float ax, float ay,
                                                               float px, float py) {
    RectTransform& r = RectTransform::of(object);
    platform::GameObject* former = object.parent();
    const int formerIndex = object.siblingIndex();
    // Parent, sibling index and anchored position are saved before the move, because setParent
    // changes them and the end of the method needs them.
    const Vec2 a0 = r.anchoredPosition();
    // A missing parent, or one without a RectTransform, counts as size zero.
    auto sizeOf = [](platform::GameObject* o) {
        if (!o) return Vec2{};
        auto* rt = dynamic_cast<RectTransform*>(o->transformOrNull());
        return rt ? rt->rect().size() : Vec2{};
    };
    const Vec2 formerSize = sizeOf(former);
    const Vec2 parentSize = sizeOf(&parent);
    const Vec2 own = r.rect().size();

    object.setParent(&parent, true);
    Vec2 p = r.anchoredPosition();
    if (std::fabs(r.anchorMin().x - ax) > 0.01f) p.x = p.x + formerSize.x * r.anchorMin().x - ax * parentSize.x;
    // Moving the pivot shifts the position by the pivot difference times the object's own size.
    // With a width of 100, a pivot of 0.5 and px = 0, p.x drops by 50. Differences up to 0.01 are
    // ignored.
    if (std::fabs(r.pivot().x - px) > 0.01f) p.x = p.x - r.pivot().x * own.x + px * own.x;
    if (std::fabs(r.anchorMin().y - ay) > 0.01f) p.y = p.y + formerSize.y * r.anchorMin().y - ay * parentSize.y;
    if (std::fabs(r.pivot().y - py) > 0.01f) p.y = p.y - r.pivot().y * own.y + py * own.y;

    // The sibling index only has meaning under the former parent, so it is set after the parent.
    // The saved anchored position comes last and overrides whatever the two moves left in it.
    object.setParent(former, true);
    object.setSiblingIndex(formerIndex);
    r.setAnchoredPosition(a0);
    return p;
}
