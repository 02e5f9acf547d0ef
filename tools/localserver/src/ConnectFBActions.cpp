/*
 * Links a player to an fb_id and answers with an action number and the gem balance. connectFB
 * checks the session, then the token, picks the action from connectMode_ or the existing links,
 * and pays the reward on a first link. Links and mode belong to GameLogic and are touched under
 * its mutex.
 */
#include "GameLogic.h"
#include "GraphRoutes.h"

namespace localserver {

using platform::Json;

namespace {
// The gems of a link with a reward: the login's "info_fb".
int gemsOfferts(const Fixtures& f) {
    const Json& login = f.login();
    const Json* fb = nullptr;
    if (login.contains("login") && login["login"].is_object() && login["login"].contains("info_fb"))
        fb = &login["login"]["info_fb"];
    if (fb && fb->is_object() && fb->contains("gem_offert_link_fb") && (*fb)["gem_offert_link_fb"].is_number_integer())
        return (*fb)["gem_offert_link_fb"].get<int>();
    // Used when any level of the path is missing or the amount is not an integer.
    return 30;
}
}  // namespace

void GameLogic::setConnectMode(std::string mode) {
    std::lock_guard lock(mutex_);
    connectMode_ = std::move(mode);
}

std::string GameLogic::fbLinkOf(long long idj) const {
    std::lock_guard lock(mutex_);
    auto it = fbLinks_.find(idj);
    return it == fbLinks_.end() ? std::string() : it->second;
}

ActionReply GameLogic::connectFB(const ActionRequest& request, const GraphRoutes& graph) {
    std::lock_guard lock(mutex_);
    auto player = playerOf(request);
    if (!player) {
        ActionReply r;
        r.plainText = "ERREUR SITE DECO";
        return r;
    }
    const std::string fbId = request.text("fb_id");
    const auto etape = request.integer("etape").value_or(1);
    ActionReply r = acknowledge(request, "link_account_tavra", "xml_id");
    const auto proprietaire = graph.userOfToken(request.text("token"));
    // The token's user must equal the fb_id sent, which stops a player from linking another user's
    // account.
    if (!proprietaire || *proprietaire != fbId) {
        // A token that is not this user's links nothing: an outcome the game does not know.
        if (log_) log_("[localserver] CONNECT_FB_MOBILE: the token is not the user's");
        r.body["link_account_tavra"]["action"] = 0;
        return r;
    }
    int action = 0;
    const std::string& mode = connectMode_;
    if (mode.empty()) {
        action = fbLinks_.contains(player->idj) ? 4 : 3;
    } else {
        // "1-3" gives 1 at the first step and 3 from step 2 on; "4" gives 4 at both. Text that
        // stoi cannot read gives 0.
        const auto tiret = mode.find('-');
        const std::string premier = mode.substr(0, tiret);
        const std::string second = tiret == std::string::npos ? premier : mode.substr(tiret + 1);
        try {
            action = std::stoi(etape >= 2 ? second : premier);
        } catch (...) {
            action = 0;
        }
    }
    if (action == 3 || action == 4) {
        // The second test keeps a forced 3 from paying an already linked player again.
        if (action == 3 && !fbLinks_.contains(player->idj)) {
            player->gems += gemsOfferts(fixtures_);
            players_.put(*player);
        }
        // A new link replaces the player's previous one.
        fbLinks_[player->idj] = fbId;
    }
    r.body["link_account_tavra"]["action"] = action;
    r.body["link_account_tavra"]["gem"] = player->gems;
    return r;
}

}  // namespace localserver
