#pragma once
#include "platform/GameObject.h"
#include "platform/ui/Color.h"
#include "platform/ui/Vector.h"
#include "ui/SceneBuilding.h"

namespace platform::ui {
class Image;
class RichTextLabel;
}
namespace ElementsCommuns {
class Timer;
}
class AideSocialItem;
class DemandesJetonsItem;
class JetonsRecusItem;

// The drawings the social pop-ups share (the hub's token and help pop-ups, the
// lives requests, the friend picker, the share preview, the connect offer, the
// contest's): their frame, list, countdown and rows with a friend in them.
namespace SocialPopUpsArt {

inline const platform::ui::Color BRUN = SceneBuilding::rgb(90, 50, 25);

struct Cadre {
    platform::ui::RichTextLabel* titre = nullptr;
    platform::GameObject* groupe = nullptr;
    platform::GameObject* close = nullptr;
};

// The panel, its title band (the title shrinking from titreMax to titreMin)
// and (always built, shown by the request) the close button.
Cadre cadre(platform::GameObject& root, platform::ui::Vec2 taille, float titreMin = 18, float titreMax = 40);
platform::ui::RichTextLabel* label(platform::GameObject* o, float min, float max, platform::ui::Color couleur, bool wrap);
// A clipped, scrolling list named nom; answers the content its rows hang from.
platform::GameObject* liste(platform::GameObject& root, platform::ui::Vec2 taille, platform::ui::Vec2 pos,
                            const std::string& nom = "Scroll");
// A row's object hanging from the list's top, on its light ground.
platform::GameObject* ligne(platform::GameObject& parent, const std::string& nom, platform::ui::Vec2 taille);
// A friend's avatar frame of side cote with its stand-in silhouette; answers
// the avatar's image, empty until a picture comes.
platform::ui::Image* avatar(platform::GameObject* parent, float cote, platform::ui::Vec2 pos);
// A friend's name, left-aligned, shrinking to fit.
platform::ui::RichTextLabel* nom(platform::GameObject* parent, platform::ui::Vec2 taille, platform::ui::Vec2 pos);
ElementsCommuns::Timer* compteARebours(platform::GameObject& parent, platform::ui::Vec2 pos);
DemandesJetonsItem* ligneDemande(platform::GameObject& parent);
JetonsRecusItem* ligneRecu(platform::GameObject& parent);
AideSocialItem* ligneAide(platform::GameObject& root, int i, platform::ui::Vec2 taille);

}  // namespace SocialPopUpsArt
