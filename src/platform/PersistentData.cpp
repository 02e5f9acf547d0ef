/*
 * Resolves one data folder, caches it, and reads and writes whole files beneath it. Each file call
 * goes through pathOf, which checks the relative path before asking folder() for the root;
 * folder() picks the root on its first call and creates it. The override and the resolved path are
 * function-local statics shared by the process, and they carry no lock of their own.
 */
#include "platform/PersistentData.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Log.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

std::string& overrideFolder() {
    static std::string f;
    return f;
}

// The first variable that is set and not empty wins; an empty one counts as unset.
std::string environmentFolder() {
    auto env = [](const char* n) -> std::string {
        const char* v = std::getenv(n);
        return v && *v ? v : "";
    };
    if (auto d = env("ZF_DATA_DIR"); !d.empty()) return d;
    if (auto x = env("XDG_DATA_HOME"); !x.empty()) return (fs::path(x) / "zanfora").string();
    if (auto h = env("HOME"); !h.empty()) return (fs::path(h) / ".local" / "share" / "zanfora").string();
    return (fs::temp_directory_path() / "zanfora").string();
}

std::string& resolved() {
    static std::string r;
    return r;
}

}  // namespace

const std::string& PersistentData::folder() {
    std::string& r = resolved();
    if (r.empty()) {
        r = overrideFolder().empty() ? environmentFolder() : overrideFolder();
        std::error_code ec;
        fs::create_directories(r, ec);
        // A failure is only logged: the path is still kept and returned, and later reads and
        // writes then report it through their own results.
        if (ec) logLine(LogLevel::Warning, "data folder " + r + " cannot be created: " + ec.message());
    }
    return r;
}

void PersistentData::setFolder(std::string folder) {
    overrideFolder() = std::move(folder);
    // Clearing the cache makes the next folder() call resolve again; an empty override means the
    // environment decides.
    resolved().clear();
}

void PersistentData::resetFolder() { setFolder(""); }

std::optional<std::string> PersistentData::pathOf(std::string_view relative) {
    if (relative.empty() || relative.find('\0') != std::string_view::npos) return std::nullopt;
    fs::path rel{std::string(relative)};
    // Joining with an absolute right-hand side would replace the data folder instead of extending
    // it.
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) return std::nullopt;
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    return (fs::path(folder()) / rel).string();
}

std::optional<std::string> PersistentData::readFile(std::string_view relative) {
    auto p = pathOf(relative);
    if (!p) return std::nullopt;
    std::ifstream in(*p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool PersistentData::writeFile(std::string_view relative, std::string_view content) {
    auto p = pathOf(relative);
    if (!p) return false;
    std::error_code ec;
    fs::create_directories(fs::path(*p).parent_path(), ec);
    // The temporary file sits beside the target, so the rename stays within one directory.
    std::string tmp = *p + ".tmp";
    {
        // The inner scope closes the stream before the rename.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        if (!out) return false;
    }
    fs::rename(tmp, *p, ec);
    if (ec) {
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace platform
