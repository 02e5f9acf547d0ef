/*
 * Chooses the bulb's sprite from Shuffle::DesactiveAideContextuelle; ChangeIcon must be called
 * again after that flag changes.
 */
#include "match3/view/Ampoule.h"

#include "match3/runtime/Shuffle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

void Ampoule::ChangeIcon() {
    if (auto* i = MonAmpouleImage.get()) i->setSprite(Shuffle::DesactiveAideContextuelle ? AmpouleOff : AmpouleOn);
}
