#pragma once
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "GameLogic.h"
#include "PlayerStore.h"
#include "RankingListes.h"
#include "platform/Json.h"

namespace localserver {

// The cup contest's RANKING action: "affiche" (the world, friends and solo
// pages, the level table and the player's cups), "collecte_ami" (the friends'
// bonus, due again 4 hours after each collect) and "collecte_individuelle"
// (one milestone's reward), answered from each player's cups (the levels'
// count plus a switchable extra) and state kept for this run. "invite" and
// "fin_concours" go to the features that own them.
class RankingActions {
public:
    using Cups = std::function<int(long long idj)>;
    using Forward = std::function<ActionReply(const ActionRequest&, std::optional<long long> idj)>;

    static constexpr int gemParAmi = 2, maxAmis = 15;
    static constexpr long long delaiBonusAmis = 4 * 3600;

    // What the next replies do, until set back to "": "paliers_decales" (one
    // milestone state fewer than milestones), "type_inconnu" (the last
    // milestone's reward is of an unknown type), "valeurs_bizarres" (the pages
    // carry one unreadable value of each field kind among readable ones).
    static bool isMode(const std::string& mode);

    RankingActions(PlayerStore& players, GameLogic::Clock clock, Cups cups, GameLogic::Log log = {});

    // idj: the session's player, none without a login.
    ActionReply ranking(const ActionRequest& request, std::optional<long long> idj);

    void setMode(const std::string& mode);
    // Cups every player counts on top of the levels' from now on.
    void setExtraCups(int cups);
    // The end of the running contest (server seconds); a week after the first request until set.
    void setContestEnd(long long end);
    long long contestEnd();

    // The lists' settings (fake inactive friends) and the friends asked back.
    RankingListes& listes() { return listes_; }

    // RANKING "invite": the comeback reports (InviteActions).
    Forward invite;
    // The social id a player linked ("" when none): the player's own rows
    // carry it, and the friends list never holds it.
    std::function<std::string(long long idj)> fbOf;
    // RANKING "fin_concours": the contest end and its winners, set by the
    // contest's feature; unset, the reply carries the running contest only.
    Forward finConcours;

private:
    struct Palier {
        int cup;
        int quant;
        const char* type;
    };
    struct State {
        std::set<int> collectes;
        std::optional<long long> bonusAmis;  // when the friends' bonus is due next
    };

    State& stateOf(long long idj);
    long long contestEndLocked();
    int cupsOf(long long idj) const;
    std::vector<int> etats(long long idj, const State& s) const;
    platform::Json pages(const ActionRequest& request, const PlayerState& player, State& s);
    platform::Json indivi(const PlayerState& player, const State& s) const;
    platform::Json amis(const ActionRequest& request, const PlayerState& player, State& s);
    platform::Json mondial(const PlayerState& player);
    static std::vector<std::string> friendIds(const ActionRequest& request, const std::string& self);
    std::string fbIdOf(long long idj) const { return fbOf ? fbOf(idj) : ""; }

    static const std::vector<Palier>& paliers();

    PlayerStore& players_;
    GameLogic::Clock clock_;
    Cups cups_;
    GameLogic::Log log_;
    std::mutex mutex_;
    std::map<long long, State> states_;
    std::string mode_;
    int extraCups_ = 0;
    std::optional<long long> contestEnd_;
    RankingListes listes_;
};

}  // namespace localserver
