#pragma once
#include "platform/GameObject.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Vector.h"

class Infobulle;

// A tooltip of its own on a screen: an invisible press zone over what it
// explains and, placed from the zone, the bubble with its text (a cave gift's
// description, a level HUD counter's explanation).
struct InfobulleZone {
    Infobulle* bulle = nullptr;
    platform::ui::RichTextLabel* texte = nullptr;

    // The zone "Info" under parent, its bubble "Bulle" placed from the zone.
    static InfobulleZone Construire(platform::GameObject* parent, platform::ui::Vec2 tailleZone,
                                    platform::ui::Vec2 posZone, platform::ui::Vec2 tailleBulle,
                                    platform::ui::Vec2 posBulle, float police);
};
