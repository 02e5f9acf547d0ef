/*
 * Turns a URL into a cache folder, a file path and a version, and answers whether the copy found
 * there may still be used. Calculer does the whole derivation; the constructor, IsAvailableInCache
 * and SupprimerCopie all go through it, so they agree on the location. It works on text and does
 * not touch the disk, while the functions built on it do the file tests and deletions. A change to
 * its naming rules makes copies already on disk unreachable.
 */
#include "app/WWWLoadElement.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

#include "foundation/Texte.h"
#include "platform/PersistentData.h"

namespace fs = std::filesystem;

namespace {

// Long names, often long queries, are hashed beyond this length, which stays well under the usual
// 255-byte limit on a file name.
constexpr std::size_t kLongueurMaxComposant = 120;

bool caractereSur(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '%' || c == '-';
}

// A component made only of safe characters stays as it is; any other becomes
// "~" and a hash, which no kept component can equal ("~" is not safe).
std::string composantSur(std::string_view s) {
    // "." and ".." consist of accepted characters, so they need their own test.
    bool sur = !s.empty() && s != "." && s != ".." && s.size() <= kLongueurMaxComposant;
    for (char c : s)
        if (!caractereSur(c)) sur = false;
    if (sur) return std::string(s);
    // Each byte is XORed in and the product wraps at 64 bits, as unsigned arithmetic allows. Both
    // constants decide the names on disk, so changing one loses the existing hashed copies.
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    static const char* hex = "0123456789abcdef";
    std::string out = "~";
    // Writes from the highest four bits down and keeps leading zeros, so the name is 17 characters
    // long with its "~".
    for (int i = 60; i >= 0; i -= 4) out += hex[(h >> i) & 0xF];
    return out;
}

bool schemaAbsolu(std::string_view url, std::size_t& finSchema) {
    const auto p = url.find("://");
    if (p == std::string_view::npos || p == 0) return false;
    for (std::size_t i = 0; i < p; ++i) {
        const char c = url[i];
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
        if (!ok) return false;
    }
    finSchema = p + 3;
    return true;
}

}  // namespace

std::string WWWLoadElement::CacheRoot() { return platform::PersistentData::folder() + "/cache"; }

// Example: "?v=3&x=1" becomes "v3x1".
std::string WWWLoadElement::ToValidFileName(std::string_view name) {
    return Texte::Replace(std::string(name), {"?", "=", "&"}, {"", "", ""});
}

// Returns early with the flags reached so far: both false for a bad address, urlValide alone when
// no cache location is accepted.
WWWLoadElement::Emplacement WWWLoadElement::Calculer(std::string_view url) {
    Emplacement e;
    std::size_t debut = 0;
    if (!schemaAbsolu(url, debut)) return e;
    // The fragment goes before the query is looked for, so it cannot end up in the version.
    if (const auto f = url.find('#'); f != std::string_view::npos) url = url.substr(0, f);
    std::string_view requete;
    if (const auto q = url.find('?', debut); q != std::string_view::npos) {
        requete = url.substr(q);
        url = url.substr(0, q);
    }
    const auto slash = url.find('/', debut);
    if (url.substr(debut, slash == std::string_view::npos ? std::string_view::npos : slash - debut).empty()) return e;
    e.urlValide = true;
    const std::string_view chemin = slash == std::string_view::npos ? std::string_view("/") : url.substr(slash);

    std::vector<std::string_view> segments;
    // The bound is <=, so a trailing slash yields an empty last segment: "/a/" gives "", "a", "".
    // The list therefore has at least one entry and back() is valid.
    for (std::size_t i = 0; i <= chemin.size();) {
        auto j = chemin.find('/', i);
        if (j == std::string_view::npos) j = chemin.size();
        segments.push_back(chemin.substr(i, j - i));
        i = j + 1;
    }
    const std::string_view nom = segments.back();
    segments.pop_back();

    // Cuts at the first dot: "pack.tar.gz" gives "pack" and ".tar.gz".
    const auto point = nom.find('.');
    std::string base(nom.substr(0, point));
    const std::string extension(point == std::string_view::npos ? std::string_view() : nom.substr(point));
    // A query wins over "_E", and the base name then stays whole. Without one, icon_E12.png gives
    // version "12" and base "icon", stored as icon/12.png.
    if (!requete.empty()) {
        e.version = std::string(requete);
    } else if (const auto v = base.find("_E"); v != std::string::npos) {
        e.version = base.substr(v + 2);
        base.resize(v);
    } else {
        e.version = std::string(NO_VERSION);
    }

    const std::string racine = CacheRoot();
    std::string dossier = racine;
    for (auto s : segments)
        if (!s.empty()) dossier += "/" + composantSur(s);
    dossier += "/" + composantSur(base);
    // Only the version and extension part loses "?", "=" and "&": the folder is
    // the same for the test and the write.
    std::string fichier = dossier + "/" + composantSur(ToValidFileName(e.version + extension));

    // The components cannot climb, but the final paths are checked all the same.
    const fs::path r = fs::path(racine).lexically_normal();
    const fs::path d = fs::path(dossier).lexically_normal();
    const auto rel = d.lexically_relative(r);
    // The cache root itself is refused as well as anything outside it, because a load deletes its
    // whole folder when the copy is stale.
    if (rel.empty() || *rel.begin() == ".." || *rel.begin() == ".") return e;
    e.cacheable = true;
    e.fileFolder = std::move(dossier);
    e.filePath = std::move(fichier);
    return e;
}

WWWLoadElement::WWWLoadElement(std::string url_, OnComplete onComplete_, OnError onError_, OnProgress onProgress_,
                               bool saveToDisk, bool forceReload, bool forPreload)
    : url(std::move(url_)),
      onComplete(std::move(onComplete_)),
      onError(std::move(onError_)),
      onProgress(std::move(onProgress_)),
      save_to_disk(saveToDisk),
      force_reload(forceReload),
      for_preload(forPreload) {
    // url_ has been moved from by now, so the member is what gets read.
    auto e = Calculer(url);
    urlValide = e.urlValide;
    cacheable = e.cacheable;
    fileFolder = std::move(e.fileFolder);
    filePath = std::move(e.filePath);
    version = std::move(e.version);
}

bool WWWLoadElement::CopieValide(const std::string& filePath, std::string_view version) {
    std::error_code ec;
    if (filePath.empty() || !fs::is_regular_file(filePath, ec)) return false;
    // A version is part of the file name, so a match is enough. An unversioned copy is judged by
    // its last write, and 300 hours make twelve and a half days.
    if (version != NO_VERSION) return true;
    const auto ecrit = fs::last_write_time(filePath, ec);
    if (ec) return false;
    const auto age = fs::file_time_type::clock::now() - ecrit;
    return age < std::chrono::duration<double, std::ratio<3600>>(VALIDITE_HEURES);
}

// Just looks: a stale copy stays on disk here, whereas starting a load would delete it.
bool WWWLoadElement::IsAvailableInCache(std::string_view url) {
    const auto e = Calculer(url);
    if (!e.cacheable) return false;
    std::error_code ec;
    return fs::is_directory(e.fileFolder, ec) && CopieValide(e.filePath, e.version);
}

void WWWLoadElement::SupprimerCopie(std::string_view url) {
    const auto e = Calculer(url);
    // Without a cache location the folder is empty and there is nothing to delete.
    if (!e.cacheable) return;
    std::error_code ec;
    fs::remove_all(e.fileFolder, ec);
}

void WWWLoadElement::Dispose() {
    url.clear();
    // Emptying the delegates also lets go of whatever they captured.
    onComplete = {};
    onError = {};
    onProgress = {};
    fileFolder.clear();
    filePath.clear();
    version.clear();
}
