/*
 * Sends each line to one process-wide sink through a bare pointer that owns nothing, so an
 * installed sink must stay alive until it is replaced.
 */
#include "platform/Log.h"

#include <cstdio>

namespace platform {

namespace {
StderrLogSink& defaultSink() {
    static StderrLogSink sink;
    return sink;
}
LogSink* g_sink = nullptr;
}  // namespace

void StderrLogSink::write(LogLevel level, std::string_view line) {
    const char* prefix = level == LogLevel::Error ? "E " : level == LogLevel::Warning ? "W " : "I ";
    // The precision bounds the read, since a string_view need not end in a null byte.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}

bool CapturingLogSink::contains(std::string_view part) const {
    for (const auto& e : entries)
        if (e.line.find(part) != std::string::npos) return true;
    return false;
}

std::size_t CapturingLogSink::count(LogLevel level) const {
    std::size_t n = 0;
    for (const auto& e : entries) n += e.level == level;
    return n;
}

void setLogSink(LogSink* sink) { g_sink = sink; }
LogSink& logSink() { return g_sink ? *g_sink : defaultSink(); }
void logLine(LogLevel level, std::string_view line) { logSink().write(level, line); }

// Saves the raw pointer, null included, so nested captures must end in reverse order.
ScopedLogCapture::ScopedLogCapture() : previous_(g_sink) { g_sink = &sink; }
ScopedLogCapture::~ScopedLogCapture() { g_sink = previous_; }

}  // namespace platform
