#pragma once
#include <memory>
#include <string>

#include "platform/GameObject.h"
#include "platform/ui/Color.h"
#include "platform/ui/Vector.h"

namespace platform::ui {
class Sprite;
}
namespace ElementsCommuns {
class Timer;
}
class BoutonBase;
class RankingAmisListeItem;
class RankingMondialListeItem;
class RankingHistoriqueListeItem;
class RankingInfosListeItem;

// The drawings of the ranking pop-up's list pages: the rows of each list,
// their coloured grounds and place medals, the headers and clipped lists.
namespace RankingPagesArt {

// A row ground of that colour (nine-sliced, rounded).
std::shared_ptr<platform::ui::Sprite> fond(platform::ui::Color couleur);
// A place medal: 1 gold, 2 silver, 3 bronze.
std::shared_ptr<platform::ui::Sprite> medaille(int place);

// The page's header band over the top `hauteur` units of parent; answers it.
platform::GameObject* header(platform::GameObject& parent, float hauteur);
// A clipped list under the header; answers the content the rows hang from.
platform::GameObject* liste(platform::GameObject& parent, float haut);

// A coloured button, woken once its parts are set unless kept asleep (hidden).
BoutonBase* bouton(platform::GameObject* parent, const std::string& nom, platform::ui::Vec2 taille,
                   platform::ui::Vec2 pos, int couleur, bool reveille = true);
// A countdown 170 wide, hidden until it is given an end.
ElementsCommuns::Timer* compteARebours(platform::GameObject& parent, platform::ui::Vec2 pos);

RankingAmisListeItem* ligneAmi(platform::GameObject& parent);
RankingMondialListeItem* ligneMondial(platform::GameObject& parent);
RankingHistoriqueListeItem* ligneHistorique(platform::GameObject& parent);
RankingInfosListeItem* ligneInfos(platform::GameObject& parent);

}  // namespace RankingPagesArt
