#pragma once
#include "platform/GameObject.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Vector.h"

class Infobulle;

// A gift tile's description tooltip, the same on every cave screen: an
// invisible press zone over the picture and, on it, the bubble with its text.
struct InfobulleCadeau {
    Infobulle* bulle = nullptr;
    platform::ui::RichTextLabel* texte = nullptr;

    // The zone "Info" under parent, its bubble "Bulle" placed from the zone.
    static InfobulleCadeau Construire(platform::GameObject* parent, platform::ui::Vec2 tailleZone,
                                      platform::ui::Vec2 posZone, platform::ui::Vec2 tailleBulle,
                                      platform::ui::Vec2 posBulle, float police);
};
