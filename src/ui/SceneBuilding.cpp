#include "ui/SceneBuilding.h"

#include "platform/ArtSprites.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"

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
    if (img->sprite() && !img->sprite()->border().empty()) img->setType(platform::ui::Image::Type::Sliced);
    return img;
}

}  // namespace SceneBuilding
