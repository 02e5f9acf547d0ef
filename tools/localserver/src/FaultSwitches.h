#pragma once
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace localserver {

// What the server does instead of its normal reply, set per test through the
// control endpoint.
enum class FaultKind {
    Delay,           // answer normally after delayMs
    Hang,            // never answer (until the server stops or holdMs passes; released: the normal reply)
    Close,           // drop the connection before a full reply
    Http500,         // status 500 with an empty body
    Garbage,         // a body that is no JSON
    Marker,          // a plain-text error marker (marker text)
    RefusedVersion,  // the version-refused marker
    WrongId,         // the normal reply with a wrong echoed request id
    NoService,       // the normal reply without its service object
    Retry,           // ask the client to resend under a new id (retryXmlId)
    BrowserConflict, // the reply flags another browser session
    SaveRefused,     // a level light save refused (status 0), nothing kept
};

std::optional<FaultKind> faultKindFromName(std::string_view name);
const char* faultKindName(FaultKind kind);

struct FaultRule {
    std::string target;  // an action name, "ping", "texts", or "*" for every action
    FaultKind kind = FaultKind::Delay;
    int delayMs = 0;
    int remaining = 1;   // how many matching requests it still applies to; -1 = all
    int skip = 0;        // matching requests left to pass untouched before it applies
    std::string marker;  // for Marker
    long long retryXmlId = 0;
};

// The armed faults; each request takes the first rule that matches its target.
class FaultSwitches {
public:
    void add(FaultRule rule);
    // "*" matches server actions only, never the ping or the static files.
    std::optional<FaultRule> take(std::string_view target, bool isAction);
    void clear();
    std::size_t size() const;

private:
    mutable std::mutex mutex_;
    std::vector<FaultRule> rules_;
};

}  // namespace localserver
