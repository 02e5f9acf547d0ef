#include <utility>
#include <vector>

#include "foundation/Logger.h"
#include "foundation/SetTimeout.h"
#include "social/FacebookController.h"

// The shares in their least form: nothing is posted and each completion
// runs on the next frame, reporting that nothing was shared, so the flows
// that wait for a share go on as after a declined one.
namespace {
std::vector<platform::Delegate<bool>>& enAttente() {
    static std::vector<platform::Delegate<bool>> v;
    return v;
}

void terminerFeeds() {
    auto fins = std::move(enAttente());
    enAttente().clear();
    for (auto& f : fins) f(false);
}
}  // namespace

void FacebookController::Feed(TypeFeed typeFeed, platform::Delegate<bool> onComplete, const std::vector<std::string>&,
                              const std::vector<std::string>&, bool) {
    Logger::Log("[FacebookController] share " + std::to_string(static_cast<int>(typeFeed)) + " not posted");
    enAttente().push_back(std::move(onComplete));
    SetTimeout::Add(platform::Callback::bindStatic<&terminerFeeds>(), 0);
}
