#pragma once

namespace platform {
class GameObject;
}
class RankingSolo;

// The solo page's widgets: a title, a vertical gauge and five milestones
// along it, each with its cups, its reward button and its collected badge.
namespace RankingSoloArt {

inline constexpr int PALIERS = 5;

// Builds the page inside `slot` and returns its component, on `slot`.
RankingSolo* Build(platform::GameObject& slot);

}  // namespace RankingSoloArt
