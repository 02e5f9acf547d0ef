// Server-given text through the text-file reader and server-given addresses
// through the cache location: no crash, no hang, and no cache path outside the
// cache root or outside the file's own folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include <unistd.h>

#include "app/LocaleParser.h"
#include "app/WWWLoadElement.h"
#include "platform/Log.h"
#include "platform/PersistentData.h"

namespace {
bool strictementDans(const std::string& enfant, const std::string& parent) {
    namespace fs = std::filesystem;
    const auto rel = fs::path(enfant).lexically_normal().lexically_relative(fs::path(parent).lexically_normal());
    return !rel.empty() && *rel.begin() != ".." && *rel.begin() != ".";
}

// The cache root is made on first use: a folder of this run's own, gone at exit.
std::filesystem::path& dossierDonnees() {
    static std::filesystem::path d =
        std::filesystem::temp_directory_path() / ("zf-fuzz-data-" + std::to_string(::getpid()));
    return d;
}
void effacerDonnees() {
    std::error_code ec;
    std::filesystem::remove_all(dossierDonnees(), ec);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::ScopedLogCapture quiet;
    static const bool init = [] {
        platform::PersistentData::setFolder(dossierDonnees().string());
        std::atexit(effacerDonnees);
        return true;
    }();
    (void)init;
    const std::string_view texte(reinterpret_cast<const char*>(data), size);
    (void)LocaleParser::Parse(texte);

    const std::string url = "http://h/" + std::string(texte);
    const auto e = WWWLoadElement::Calculer(url);
    if (e.cacheable) {
        if (!strictementDans(e.fileFolder, WWWLoadElement::CacheRoot())) std::abort();
        if (!strictementDans(e.filePath, e.fileFolder)) std::abort();
        if (std::filesystem::path(e.filePath).parent_path().lexically_normal() !=
            std::filesystem::path(e.fileFolder).lexically_normal())
            std::abort();
    }
    return 0;
}
