/*
 * Keeps string and 32-bit integer settings by key in memory, with a variant that mirrors them to a
 * JSON file. The file is read once on construction; after that every change goes through
 * changed(), which writes the whole set again. Writing goes to a temporary file first, which is
 * flushed to disk and then renamed into place. A global pointer selects the store the program
 * uses, with an in-memory one as the fallback.
 */
#include "platform/SavedPreferences.h"

#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/Json.h"
#include "platform/JsonAccess.h"
#include "platform/Log.h"

#if defined(_WIN32)
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace platform {

// A key that is missing and one that holds an integer both give nullopt; nothing is converted.
std::optional<std::string> MemoryPreferences::GetString(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
    return std::nullopt;
}

std::optional<std::int32_t> MemoryPreferences::GetInt(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (const auto* n = std::get_if<std::int32_t>(&it->second)) return *n;
    return std::nullopt;
}

bool MemoryPreferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

// Replaces a value of either type, so GetInt finds nothing under this key afterwards.
void MemoryPreferences::SetString(std::string_view key, std::string value) {
    values_.insert_or_assign(std::string(key), Value(std::move(value)));
    changed();
}

void MemoryPreferences::SetInt(std::string_view key, std::int32_t value) {
    values_.insert_or_assign(std::string(key), Value(value));
    changed();
}

void MemoryPreferences::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    // Returning before changed() spares a file write when nothing was removed.
    if (it == values_.end()) return;
    values_.erase(it);
    changed();
}

void MemoryPreferences::DeleteAll() {
    values_.clear();
    changed();
}

FilePreferences::FilePreferences(std::string path) : path_(std::move(path)) { load(); }

// Fills values_ directly instead of through the setters, so loading does not trigger a write.
void FilePreferences::load() {
    std::ifstream in(path_, std::ios::binary);
    if (!in) return;  // a first start: nothing saved yet
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    const auto decoded = parseJson(text.str(), &error);
    if (!decoded || !decoded->is_object()) {
        logLine(LogLevel::Warning, "[SavedPreferences] " + path_ + " is unreadable (" +
                                       (decoded ? std::string("not an object") : error) + "); using defaults");
        return;
    }
    for (auto it = decoded->begin(); it != decoded->end(); ++it) {
        const Json& v = it.value();
        // Only text and whole numbers within 32 bits are taken. 3000000000 is above 2147483647, so
        // it is skipped with a warning and will be absent from the next write.
        if (const auto* s = jsonText(&v)) {
            values_.insert_or_assign(it.key(), Value(*s));
        } else if (auto n = jsonWhole(&v); n && *n >= std::numeric_limits<std::int32_t>::min() &&
                                           *n <= std::numeric_limits<std::int32_t>::max()) {
            values_.insert_or_assign(it.key(), Value(static_cast<std::int32_t>(*n)));
        } else {
            logLine(LogLevel::Warning, "[SavedPreferences] ignored the saved value of " + it.key());
        }
    }
}

// The setters return nothing, so the outcome is kept here.
void FilePreferences::changed() { lastWriteOk_ = write(); }

bool FilePreferences::write() {
    Json all = Json::object();
    for (const auto& [key, value] : values_) {
        if (const auto* s = std::get_if<std::string>(&value)) all[key] = *s;
        else all[key] = std::get<std::int32_t>(value);
    }
    const std::string text = toCompactJson(all);
    const std::string temp = path_ + ".tmp";

    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        logLine(LogLevel::Error, "[SavedPreferences] cannot write " + temp);
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // Each call stands before "&& ok", so it runs even after an earlier failure and the file still
    // gets closed. fflush must come before the sync, which only sees what has left the stdio
    // buffer.
    ok = std::fflush(f) == 0 && ok;
#if defined(_WIN32)
    ok = _commit(_fileno(f)) == 0 && ok;
#else
    ok = ::fsync(fileno(f)) == 0 && ok;
#endif
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        // A full disk: the old file stays whole.
        std::remove(temp.c_str());
        logLine(LogLevel::Error, "[SavedPreferences] writing " + temp + " failed; the saved values are unchanged");
        return false;
    }
    // A false result stops here with the old file untouched and the finished temporary file left
    // behind.
    if (beforeRenameForTesting && !beforeRenameForTesting()) return false;
#if defined(_WIN32)
    // On Windows std::rename does not replace an existing file.
    std::remove(path_.c_str());
#endif
    if (std::rename(temp.c_str(), path_.c_str()) != 0) {
        std::remove(temp.c_str());
        logLine(LogLevel::Error, "[SavedPreferences] cannot replace " + path_);
        return false;
    }
#if !defined(_WIN32)
    // The rename itself reaches the disk with its folder.
    const auto slash = path_.find_last_of('/');
    // "a/b.json" gives "a", "/b.json" gives "/" and a bare name gives the current folder.
    const std::string dossier = slash == std::string::npos ? std::string(".") : path_.substr(0, slash == 0 ? 1 : slash);
    if (int fd = ::open(dossier.c_str(), O_RDONLY); fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#endif
    return true;
}

namespace {
MemoryPreferences& defaultStore() {
    static MemoryPreferences store;
    return store;
}
// Not owned: whoever sets it must keep the store alive until it is replaced or reset with null,
// which brings back the default store.
SavedPreferences* gStore = nullptr;
}  // namespace

void setSavedPreferences(SavedPreferences* store) { gStore = store; }
SavedPreferences& savedPreferences() { return gStore ? *gStore : defaultStore(); }

}  // namespace platform
