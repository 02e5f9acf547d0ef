#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The application's persistent data folder: a per-user folder that survives
// restarts (the download cache, the device id). Tests point it at a scratch
// folder. Paths under it are always relative and never climb out of it.
class PersistentData {
public:
    // $ZF_DATA_DIR, else $XDG_DATA_HOME/zanfora, else ~/.local/share/zanfora,
    // else a folder in the temporary directory; created on first use.
    static const std::string& folder();
    static void setFolder(std::string folder);
    // Back to the environment's folder.
    static void resetFolder();

    // The full path of a file under the folder, or nothing when the relative
    // path is absolute, empty or climbs out with "..".
    static std::optional<std::string> pathOf(std::string_view relative);
    static std::optional<std::string> readFile(std::string_view relative);
    // Written to a temporary file and renamed, so a crash leaves the old content.
    static bool writeFile(std::string_view relative, std::string_view content);
};

}  // namespace platform
