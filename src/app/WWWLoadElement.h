#pragma once
#include <string>
#include <string_view>

#include "app/WWWDownload.h"
#include "platform/Callback.h"

// The description of one download and of where its copy lives in the disk cache.
//
// Cache layout: for .../dir/sub/name.ext?query the copy of one version lives in
// <cache root>/dir/sub/<base name>/<version><extension>. The version is the
// query without "?", "=" and "&", else the text after the first "_E" of the
// base name, else "no_version". All versions of one base name share a folder,
// so fetching a new version deletes the old one. Every path component is kept
// as it is when it is made of [A-Za-z0-9._%-] only and is neither empty, "." nor
// ".."; any other component becomes a hashed name, so no address can reach
// outside the file's own folder.
class WWWLoadElement {
public:
    using OnComplete = platform::Delegate<const WWWDownload*>;  // null: no download
    using OnError = platform::Delegate<const std::string&>;
    using OnProgress = platform::Delegate<float>;

    static constexpr std::string_view NO_VERSION = "no_version";
    // An unversioned copy is fetched again once it is this old.
    static constexpr double VALIDITE_HEURES = 300;

    std::string url;
    OnComplete onComplete;
    OnError onError;
    OnProgress onProgress;
    bool save_to_disk = false;
    bool force_reload = false;
    bool for_preload = false;
    int nb_retry = 0;
    std::string fileFolder;
    std::string filePath;
    std::string version;
    // False when the address is not an absolute URL: the download fails at once.
    bool urlValide = false;
    // False when the address has no safe cache location: fetched, never cached.
    bool cacheable = false;
    // The log line of a failed attempt.
    std::string libelleErreur = "Loading file Error";

    WWWLoadElement(std::string url, OnComplete onComplete, OnError onError, OnProgress onProgress, bool saveToDisk,
                   bool forceReload, bool forPreload);

    struct Emplacement {
        bool urlValide = false;
        bool cacheable = false;
        std::string fileFolder, filePath, version;
    };
    static Emplacement Calculer(std::string_view url);

    // A valid copy of the URL is in the cache (a versioned copy never ages).
    static bool IsAvailableInCache(std::string_view url);
    static bool CopieValide(const std::string& filePath, std::string_view version);
    static std::string ToValidFileName(std::string_view name);
    // Deletes the URL's cache folder (a copy found unusable after its download).
    static void SupprimerCopie(std::string_view url);
    // The folder every cached file lives under, inside the persistent data folder
    // (the saved preferences stay outside it).
    static std::string CacheRoot();

    void Dispose();
};
