#pragma once
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "GameLogic.h"

namespace localserver {

// The app requests' reports: FB_VIE and SOCIAL "filtre" (the friends the
// player already asked for lives or tokens this run) and "invite", RANKING
// "invite" (comebacks). Each reported id is kept for its recipient.
class InviteActions {
public:
    struct Recu {
        long long from = 0;  // the sender's player number
        int type = 0;        // 0 lives, 1 tokens, 2 comeback
    };

    explicit InviteActions(GameLogic::Log log = {}) : log_(std::move(log)) {}

    // idj: the session's player, none without a login.
    ActionReply fbVie(const ActionRequest& request, std::optional<long long> idj);
    // SOCIAL "filtre" and "invite"; other cases belong to the slot machine.
    static bool isSocialCase(const std::string& cas) { return cas == "filtre" || cas == "invite"; }
    ActionReply social(const ActionRequest& request, std::optional<long long> idj);
    ActionReply ranking(const ActionRequest& request, std::optional<long long> idj);

    // The requests a Facebook user was sent, oldest first.
    std::vector<Recu> receivedBy(const std::string& recipient) const;

private:
    // The ids of invite_recu that are all digits; false when there is none.
    bool record(const ActionRequest& request, long long idj, int type, std::string& erreur);
    std::vector<std::string> filterOf(long long idj, int type) const;

    GameLogic::Log log_;
    mutable std::mutex mutex_;
    std::map<std::pair<long long, int>, std::set<std::string>> asked_;
    std::map<std::string, std::vector<Recu>> received_;
};

}  // namespace localserver
