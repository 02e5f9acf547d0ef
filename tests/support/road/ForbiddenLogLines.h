#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "platform/Log.h"

namespace localserver::testing {

// While it lives, every log line still reaches the sink in place and the lines
// a player would pay for are kept: a template no scene has, a service nobody
// installed, a pop-up kind nobody registered, a stand-in or undefined text,
// a download from an address that is not one.
class ForbiddenLogLines final : public platform::LogSink {
public:
    ForbiddenLogLines();
    ~ForbiddenLogLines() override;
    ForbiddenLogLines(const ForbiddenLogLines&) = delete;
    ForbiddenLogLines& operator=(const ForbiddenLogLines&) = delete;

    void write(platform::LogLevel level, std::string_view line) override;
    // Whether a line of the game's log is one of those.
    static bool Forbidden(std::string_view line);
    std::vector<std::string> seen() const;

private:
    platform::LogSink* previous_;
    mutable std::mutex mutex_;  // the in-process server's threads log too
    std::vector<std::string> seen_;
};

}  // namespace localserver::testing
