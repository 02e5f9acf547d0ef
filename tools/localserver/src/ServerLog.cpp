/*
 * Stamps each line with the UTC time in whole seconds and writes it under one mutex, so lines from
 * several threads do not mix.
 */
#include "ServerLog.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace localserver {

void ServerLog::open(const std::filesystem::path& file, bool quiet) {
    std::lock_guard lock(mutex_);
    quiet_ = quiet;
    if (file.empty()) return;
    std::error_code ec;
    // With ec a failure here does not throw; if the file then cannot be opened, line() skips it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    file_.open(file, std::ios::app);
}

void ServerLog::line(std::string_view text) {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    char stamp[32];
    std::tm tm{};
    gmtime_r(&now, &tm);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &tm);
    std::lock_guard lock(mutex_);
    // The view need not end in a null, hence the explicit length.
    if (!quiet_) std::fprintf(stderr, "%s %.*s\n", stamp, static_cast<int>(text.size()), text.data());
    if (file_) {
        file_ << stamp << ' ' << text << '\n';
        file_.flush();
    }
}

}  // namespace localserver
