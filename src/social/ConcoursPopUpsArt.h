#pragma once
#include "platform/GameObject.h"
#include "platform/ui/Vector.h"

namespace platform::ui {
class Image;
class RichTextLabel;
}  // namespace platform::ui
class Tirelire;

// The drawings of the contest-end pop-ups: the waiting mark and a winner's place.
namespace ConcoursPopUpsArt {

// Three dots: something is on its way; answers their object.
platform::GameObject* marqueAttente(platform::GameObject& parent, platform::ui::Vec2 pos);

struct Place {
    platform::GameObject* loading = nullptr;
    platform::ui::Image* image = nullptr;
    platform::ui::RichTextLabel* nom = nullptr;
    Tirelire* tirelire = nullptr;
};
// One winner's row: the place's badge, the avatar with its loading mark over
// it, the name and the jackpot.
Place place(platform::GameObject& parent, int rang, platform::ui::Vec2 taille, platform::ui::Vec2 pos);

}  // namespace ConcoursPopUpsArt
