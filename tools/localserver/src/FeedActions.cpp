#include "FeedActions.h"

namespace localserver {

ActionReply FeedActions::fbFeed(const ActionRequest& request) {
    const auto idj = logic_.playerOfSession(request.session);
    if (!idj) {
        ActionReply r;
        r.plainText = "ERREUR SITE DECO";
        return r;
    }
    const long long type = request.integer("type").value_or(-1);
    const long long jour = clock_() / 86400;
    bool accorde = false;
    if (type >= 1 && type <= 8) {
        std::lock_guard lock(mutex_);
        accorde = granted_.insert({*idj, type, jour}).second;
    }
    const int gain = accorde ? kGainParPartage : 0;
    int total = 0;
    if (auto p = logic_.changePlayer(request.session, [gain](PlayerState& s) { s.tokens += gain; })) total = p->tokens;
    if (log_) log_("[localserver] FB_FEED type " + std::to_string(type) + ": " + std::to_string(gain) + " token(s)");
    ActionReply r;
    r.serviceKey = "feed";
    r.idKey = "x";
    r.body["feed"] = {{"x", request.xmlId}, {"gain_jeton", gain}, {"total_jeton", total}};
    return r;
}

}  // namespace localserver
