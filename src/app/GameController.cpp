#include "app/GameController.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<platform::Callback>& refreshers() {
    static std::vector<platform::Callback> list;
    return list;
}
}  // namespace

void GameController::AddViewRefresher(const platform::Callback& refresh) {
    auto& l = refreshers();
    if (std::find(l.begin(), l.end(), refresh) == l.end()) l.push_back(refresh);
}

void GameController::RemoveViewRefresher(const platform::Callback& refresh) {
    auto& l = refreshers();
    l.erase(std::remove(l.begin(), l.end(), refresh), l.end());
}

void GameController::UpdateView() {
    auto& l = refreshers();
    l.erase(std::remove_if(l.begin(), l.end(), [](const platform::Callback& c) { return !c.alive(); }), l.end());
    // A refresh may register or remove others: run a copy.
    const auto copie = l;
    for (const auto& c : copie) c();
}
