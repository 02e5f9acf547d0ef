#pragma once
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "GameLogic.h"
#include "platform/Json.h"

namespace localserver {

// The gift cave's CAVERNE action: every case of the cave, the gift screen and
// the PP exchange, answered from each player's cave state (kept for this run;
// every player starts from fixtures/cave.json).
class CaveActions {
public:
    using BaseUrl = std::function<std::string()>;

    // What the next replies do instead of the normal answer, until set back to "":
    // "no_service" (no service object), "xml_id_0", "offer_without_pp",
    // "impossible_price", "unknown_state", "tirelire_vide" (each player a reply
    // goes to has an empty piggy bank), "gris" (the gift screen's spend button
    // refused and every spend ignored). A time-out is the transport's hang fault.
    static bool isMode(const std::string& mode);

    CaveActions(GameLogic::Clock clock, BaseUrl baseUrl, GameLogic::Log log = {});
    // Reads cave.json of the fixture folder; false with the reason.
    bool load(const std::string& folder, std::string* error);

    // idj: the session's player, none without a login.
    ActionReply caverne(const ActionRequest& request, std::optional<long long> idj);

    void setMode(const std::string& mode);

    // The player's one crown balance, which the exchange shows and spends: the
    // shop's. Without it the exchange keeps the fixture's crowns of its own.
    using Crowns = std::function<int(long long idj)>;
    using SpendCrowns = std::function<bool(long long idj, int n)>;
    void setCrowns(Crowns balance, SpendCrowns spend);
    // The crowns a player holds when first met (the fixture's "couronne").
    int startCrowns() const;

    // The claim-documents page of the gift the query's "pos_int" names (digits only).
    static std::string DocumentsPage(const std::string& query);

private:
    struct Gift {
        platform::Json data;      // the fixture's gift with its live gauge and state
        std::vector<int> rows;    // the PP board: pieces per row
    };
    struct State {
        int pp = 0, tirelire = 0, couronnes = 0;
        std::vector<Gift> gifts;
        int offreAchete = 0;
        long long ppNext = 0;
        std::string etat;
    };

    State& stateOf(long long idj);
    platform::Json giftObject(const Gift& g) const;
    platform::Json giftList(const State& s) const;
    platform::Json offerPart(const State& s) const;
    platform::Json giftScreen(const State& s, Gift& g) const;
    Gift* giftAt(State& s, long long position);
    static int largeurOf(const Gift& g);
    static int fullRow(const Gift& g);
    static void buyPiece(State& s, Gift& g);
    static void upgradeMap(Gift& g);
    void spend(State& s);

    platform::Json fixture_;
    Crowns crowns_;
    SpendCrowns spendCrowns_;
    GameLogic::Clock clock_;
    BaseUrl baseUrl_;
    GameLogic::Log log_;
    mutable std::mutex mutex_;
    std::map<long long, State> states_;
    std::string mode_;
};

}  // namespace localserver
