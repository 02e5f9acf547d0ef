#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

// Where log lines go: the console in the game, a capture in tests.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(LogLevel level, std::string_view line) = 0;
};

class StderrLogSink final : public LogSink {
public:
    void write(LogLevel level, std::string_view line) override;
};

// Keeps every line; tests read it back.
class CapturingLogSink final : public LogSink {
public:
    struct Entry {
        LogLevel level;
        std::string line;
    };
    void write(LogLevel level, std::string_view line) override { entries.push_back({level, std::string(line)}); }
    bool contains(std::string_view part) const;
    std::size_t count(LogLevel level) const;
    void clear() { entries.clear(); }
    std::vector<Entry> entries;
};

// The process-wide sink (stderr unless one is installed).
void setLogSink(LogSink* sink);
LogSink& logSink();
void logLine(LogLevel level, std::string_view line);

// Installs a capturing sink for the scope of a test, then puts the previous back.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
    CapturingLogSink sink;

private:
    LogSink* previous_;
};

}  // namespace platform
