#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "GameLogic.h"
#include "platform/Json.h"

namespace localserver {

// The cup contest's end for every player of the run. A contest ends at a set
// time; RANKING "fin_concours" keeps answering that end while it is past, until
// the server rolls over "bascule" seconds after it: the next contest then ends
// "duree" seconds later, the last winners ("last_gagnant", "last_gagnant2",
// "last_gagnant3" with "idfb" and "cagnotte") come with the replies and the
// cups start again from zero. Started from fixtures/contest.json (optional:
// "active", "fin_dans" seconds from the server's start, "bascule", "duree",
// "gagnants") or through /__control/contest_mode; without either there is no
// contest (an end of 0).
class ContestActions {
public:
    using Clock = std::function<long long()>;  // Unix seconds
    struct Gagnant {
        std::string idfb;
        long long cagnotte = 0;
    };

    // resetCups runs at each roll-over; cupsOf gives a player's cups.
    ContestActions(Clock clock, std::function<void()> resetCups, std::function<int(long long)> cupsOf,
                   GameLogic::Log log = {});
    // Reads contest.json of the fixture folder; false with the reason.
    bool load(const std::string& folder, std::string* error);

    // RANKING "fin_concours".
    ActionReply finConcours(const ActionRequest& request, std::optional<long long> idj);
    // The contest keys of a match-3 reply's "param" (the end).
    void addToMatch3(ActionReply& reply);

    // Control modes: "fin" (the end "dans" seconds from now, rolled over
    // "bascule" seconds after it), "aucun" (no contest), "gagnants" (the
    // first "nb" winners, 0..3, given at the next roll-over).
    static bool isMode(const std::string& mode);
    bool setMode(const std::string& mode, long long dans, long long bascule, long long nb);

    // The contest's end now (0: none), after any roll-over due.
    long long fin();
    int bascules() const;

    // The switch `make play` sets: the contest ends this many seconds after the
    // server's start (ZF_LOCALSERVER_CONTEST_END).
    static constexpr const char* ENV_FIN = "ZF_LOCALSERVER_CONTEST_END";

private:
    void avancer(long long maintenant);

    Clock clock_;
    std::function<void()> resetCups_;
    std::function<int(long long)> cupsOf_;
    GameLogic::Log log_;
    mutable std::mutex mutex_;
    long long fin_ = 0;
    long long bascule_ = 20;
    long long duree_ = 7 * 24 * 3600;
    std::vector<Gagnant> gagnants_;
    // The winners of the contest that closed last; none before a roll-over.
    std::vector<Gagnant> derniers_;
    int bascules_ = 0;
};

}  // namespace localserver
