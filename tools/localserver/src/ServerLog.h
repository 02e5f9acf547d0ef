#pragma once
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>

namespace localserver {

// The server's log: every line to stderr (unless quiet) and to server.log in the
// data folder. Callers pass only redacted text.
class ServerLog {
public:
    void open(const std::filesystem::path& file, bool quiet);
    void line(std::string_view text);

private:
    std::mutex mutex_;
    std::ofstream file_;
    bool quiet_ = false;
};

}  // namespace localserver
