/*
 * Keeps one builder for each list page and uses it to make that page. Index turns a page into a
 * position shared by kPages, kNoms and the builder array, or -1 for a page not listed. Build falls
 * back to a bare RankingPage when there is no builder or when the builder returns null.
 */
#include "social/RankingPages.h"

#include <array>

#include "platform/GameObject.h"
#include "social/RankingPage.h"

namespace RankingPages {
namespace {

// Hooks pairs these with kNoms by index, so both arrays must keep the same order and length.
constexpr std::array kPages{PagesRanking::AMIS, PagesRanking::MONDIAL, PagesRanking::HISTORIQUE, PagesRanking::INFOS};
constexpr std::array kNoms{"RankingPages.AMIS", "RankingPages.MONDIAL", "RankingPages.HISTORIQUE",
                           "RankingPages.INFOS"};

int Index(PagesRanking page) {
    for (std::size_t i = 0; i < kPages.size(); ++i)
        if (kPages[i] == page) return static_cast<int>(i);
    return -1;
}

// Made on first use, so a registration that runs during static initialisation still finds the
// array ready.
std::array<Fabrique, kPages.size()>& Fabriques() {
    static std::array<Fabrique, kPages.size()> f;
    return f;
}

}  // namespace

bool Register(PagesRanking page, Fabrique fabrique) {
    const int i = Index(page);
    if (i < 0 || !fabrique) return false;
    // A second registration for a page replaces the first.
    Fabriques()[static_cast<std::size_t>(i)] = std::move(fabrique);
    return true;
}

void Unregister(PagesRanking page) {
    if (const int i = Index(page); i >= 0) Fabriques()[static_cast<std::size_t>(i)] = {};
}

bool Has(PagesRanking page) {
    const int i = Index(page);
    return i >= 0 && static_cast<bool>(Fabriques()[static_cast<std::size_t>(i)]);
}

RankingPage* Build(PagesRanking page, platform::GameObject& slot) {
    const int i = Index(page);
    if (i >= 0) {
        if (const auto& f = Fabriques()[static_cast<std::size_t>(i)])
            if (RankingPage* p = f(slot)) return p;
    }
    return slot.addComponent<RankingPage>();
}

platform::HookStates Hooks() {
    platform::HookStates etats;
    for (std::size_t i = 0; i < kPages.size(); ++i) etats.push_back({kNoms[i], !Fabriques()[i]});
    return etats;
}

}  // namespace RankingPages
