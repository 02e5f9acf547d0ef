#pragma once
#include <functional>

#include "platform/HookState.h"
#include "social/PagesRanking.h"

namespace platform {
class GameObject;
}
class RankingPage;

// Who builds the ranking pop-up's list pages (friends, world, history, level
// table): each page's feature registers its builder at start-up, before the
// pop-up's template is first made. A page nobody registered is an empty
// RankingPage, so its tab still switches to it.
namespace RankingPages {

// Builds the page's widgets inside `slot` (a stretched object of the pop-up's
// content area) and returns its page component, on `slot` or below it.
using Fabrique = std::function<RankingPage*(platform::GameObject& slot)>;

// False for SOLO and NONE, which the pop-up builds itself.
bool Register(PagesRanking page, Fabrique fabrique);
void Unregister(PagesRanking page);
bool Has(PagesRanking page);

// The registered page, or an empty RankingPage on `slot`.
RankingPage* Build(PagesRanking page, platform::GameObject& slot);

// One entry per list page, at its default while no builder is registered.
platform::HookStates Hooks();

}  // namespace RankingPages
