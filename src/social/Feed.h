/*
 * Keeps the arguments of one FacebookController::Feed call until the share before it ends and they
 * are passed to that method again; Dispose then lets go of the callback and both lists.
 */
#pragma once
#include <string>
#include <vector>

#include "app/TypeFeed.h"
#include "platform/Callback.h"

// A share waiting for the one in progress.
struct Feed {
    Feed(TypeFeed t, platform::Delegate<bool> fin, std::vector<std::string> r, std::vector<std::string> b, bool pre)
        : typeFeed(t), onComplete(std::move(fin)), replace(std::move(r)), by(std::move(b)), showPrePopup(pre) {}
    TypeFeed typeFeed;
    platform::Delegate<bool> onComplete;
    std::vector<std::string> replace;
    std::vector<std::string> by;
    bool showPrePopup = false;
    void Dispose() {
        onComplete = {};
        replace.clear();
        by.clear();
    }
};
