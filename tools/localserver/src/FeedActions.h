#pragma once
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <tuple>

#include "GameLogic.h"

namespace localserver {

// FB_FEED: a reported share grants tokens once per share type and day for a
// player (the server's cap, so a client sending the report again gains nothing),
// and answers the token total.
class FeedActions {
public:
    static constexpr int kGainParPartage = 1;

    FeedActions(GameLogic& logic, GameLogic::Clock clock, GameLogic::Log log = {})
        : logic_(logic), clock_(std::move(clock)), log_(std::move(log)) {}

    ActionReply fbFeed(const ActionRequest& request);

    // The page a shared link opens (what the network shows of the post): its
    // title, text, picture and caption from the link's raw query (form
    // encoded: "+" is a space), every value escaped, and a picture kept only
    // when it is an http or https address.
    static std::string SharePage(const std::string& rawQuery);

private:
    GameLogic& logic_;
    GameLogic::Clock clock_;
    GameLogic::Log log_;
    std::mutex mutex_;
    std::set<std::tuple<long long, long long, long long>> granted_;  // player, type, day
};

}  // namespace localserver
