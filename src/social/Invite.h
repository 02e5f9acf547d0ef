#pragma once
#include <string>

#include "platform/Callback.h"
#include "social/ModelFBRequest.h"

// An app request waiting for the one being sent.
struct Invite {
    Invite(TypeInvite t, std::string d, std::string liste, platform::Delegate<bool> fin)
        : typeInvite(t), data(std::move(d)), friendList(std::move(liste)), onComplete(std::move(fin)) {}
    TypeInvite typeInvite;
    std::string data;
    std::string friendList;  // ids joined with ","
    platform::Delegate<bool> onComplete;
    void Dispose() { onComplete = {}; }
};
