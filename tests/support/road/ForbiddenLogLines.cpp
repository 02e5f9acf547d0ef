/*
 * Stands in front of the current log sink, keeps a copy of the lines that contain a marker, and
 * passes every line on.
 */
#include "support/road/ForbiddenLogLines.h"

#include <array>
#include <string_view>

namespace localserver::testing {
namespace {
// The local server's stand-in text in each language, and the client's own markers.
constexpr std::array<std::string_view, 9> kMarkers = {
    "[Templates] unknown template", "not available: ", "popupp non existant", "NOT DEFINED ",
    ") is coming soon.",            ") arrive bientôt.", ") folgt bald.",      ") arriva presto.",
    "not an absolute URL",
};
}  // namespace

ForbiddenLogLines::ForbiddenLogLines() : previous_(&platform::logSink()) { platform::setLogSink(this); }

// Puts back the sink found at construction, so nested instances must end in reverse order.
ForbiddenLogLines::~ForbiddenLogLines() { platform::setLogSink(previous_); }

bool ForbiddenLogLines::Forbidden(std::string_view line) {
    for (auto m : kMarkers)
        if (line.find(m) != std::string_view::npos) return true;
    return false;
}

void ForbiddenLogLines::write(platform::LogLevel level, std::string_view line) {
    if (Forbidden(line)) {
        std::lock_guard<std::mutex> garde(mutex_);
        seen_.emplace_back(line);
    }
    // Called after the lock is released, so a slow previous sink does not hold up seen().
    previous_->write(level, line);
}

std::vector<std::string> ForbiddenLogLines::seen() const {
    std::lock_guard<std::mutex> garde(mutex_);
    return seen_;
}

}  // namespace localserver::testing
