/*
 * Builds the zone, the bubble inside it and the label inside the bubble, then links them through
 * an Infobulle. The component sits on the zone, because that is the object that receives the
 * press.
 */
#include "ui/InfobulleZone.h"

#include "ui/Infobulle.h"
#include "ui/SceneBuilding.h"

using platform::GameObject;
using SceneBuilding::rect;
using SceneBuilding::rgb;

InfobulleZone InfobulleZone::Construire(GameObject* parent, platform::ui::Vec2 tailleZone, platform::ui::Vec2 posZone,
                                        platform::ui::Vec2 tailleBulle, platform::ui::Vec2 posBulle, float police) {
    GameObject* zone = rect(parent, "Info", tailleZone, posZone);
    // Fully transparent, yet still an image that the pointer can hit.
    SceneBuilding::addImage(zone, "ui/white", rgb(255, 255, 255, 0));
    GameObject* bulle = rect(zone, "Bulle", tailleBulle, posBulle);
    // The bubble's image ignores the pointer, so it does not block what lies under it.
    SceneBuilding::addImage(bulle, "panel/tooltip")->setRaycastTarget(false);
    GameObject* t = SceneBuilding::stretched(bulle, "Texte");
    SceneBuilding::inset(t, 10, 8);
    // Wrapped, shrinking to half its size before it overflows the bubble.
    auto* texte = SceneBuilding::fitSizes(SceneBuilding::addLabel(t, "", police, platform::ui::Color::white(), false, ""),
                                          police * 0.5f, police, false);
    texte->setWordWrap(true);
    auto* ib = zone->addComponent<Infobulle>();
    ib->texte = texte;
    ib->zone = zone;
    // Both pointers refer to components of the created objects and are usable only while those
    // exist.
    return {ib, texte};
}
