#pragma once
#include "platform/GameObject.h"
#include "platform/ui/Color.h"
#include "platform/ui/Vector.h"
#include "ui/SceneBuilding.h"

namespace platform::ui {
class RichTextLabel;
}
namespace ElementsCommuns {
class Timer;
}
class AideSocialItem;
class DemandesJetonsItem;
class JetonsRecusItem;

// The drawings the hub's token and help pop-ups share: their frame, list,
// countdown and rows.
namespace SocialPopUpsArt {

inline const platform::ui::Color BRUN = SceneBuilding::rgb(90, 50, 25);

struct Cadre {
    platform::ui::RichTextLabel* titre = nullptr;
    platform::GameObject* groupe = nullptr;
    platform::GameObject* close = nullptr;
};

// The panel, its title band and (always built, shown by the request) the close button.
Cadre cadre(platform::GameObject& root, platform::ui::Vec2 taille, bool avecClose);
platform::ui::RichTextLabel* label(platform::GameObject* o, float min, float max, platform::ui::Color couleur, bool wrap);
// A clipped, scrolling list; answers the content its rows hang from.
platform::GameObject* liste(platform::GameObject& root, platform::ui::Vec2 taille, platform::ui::Vec2 pos);
ElementsCommuns::Timer* compteARebours(platform::GameObject& parent, platform::ui::Vec2 pos);
DemandesJetonsItem* ligneDemande(platform::GameObject& parent);
JetonsRecusItem* ligneRecu(platform::GameObject& parent);
AideSocialItem* ligneAide(platform::GameObject& root, int i, platform::ui::Vec2 taille);

}  // namespace SocialPopUpsArt
