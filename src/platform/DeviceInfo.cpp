/*
 * Keeps the device's facts and services in one process-wide state that the static functions read
 * and change. Opening a URL or changing the pointer is first recorded there, then passed to a
 * callback if one is installed, so the code also works with no desktop behind it. The unique id is
 * the one value that is also kept on disk.
 */
#include "platform/DeviceInfo.h"

#include <algorithm>
#include <cctype>
#include <random>

#include "platform/Log.h"
#include "platform/PersistentData.h"

namespace platform {
namespace {

struct State {
    DeviceInfo info;
    std::string uniqueId;
    // Part of the cache's key: when the persistent folder changes, the cached id no longer
    // applies.
    std::string idFolder;  // the folder the id was read from
    int quality = 3;
    std::vector<std::string> opened;
    Device::UrlOpener opener;
    PointerShape pointer = PointerShape::Arrow;
    Device::PointerPresenter presenter;
};

// Created on first use, so it is ready even for a call made while other statics are being
// initialised.
State& state() {
    static State s;
    return s;
}

// The casts matter: the ctype functions are undefined for negative char values.
bool validId(const std::string& s) {
    return s.size() == 32 && std::all_of(s.begin(), s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) && !std::isupper(static_cast<unsigned char>(c)); });
}

// Masking with 15 keeps four random bits per digit, so 32 digits carry 128 bits.
std::string freshId() {
    std::random_device rd;
    static const char* hex = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) id += hex[rd() & 15];
    return id;
}

}  // namespace

DeviceInfo& Device::info() { return state().info; }

// The callbacks are moved out and put back because assigning a fresh State would drop them. The
// state is assigned in place, so references from info() stay valid and show the defaults.
void Device::reset() {
    UrlOpener keep = std::move(state().opener);
    PointerPresenter keepPresenter = std::move(state().presenter);
    state() = State{};
    state().opener = std::move(keep);
    state().presenter = std::move(keepPresenter);
}

// Answers from memory while the folder is the same, else from the file, else with a new id.
std::string Device::uniqueId() {
    State& s = state();
    const std::string& folder = PersistentData::folder();
    if (!s.uniqueId.empty() && s.idFolder == folder) return s.uniqueId;
    s.idFolder = folder;
    auto stored = PersistentData::readFile("device-id");
    std::string id = stored ? *stored : "";
    while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back()))) id.pop_back();
    // A missing file gives an empty text, which fails here just like a damaged one, and both are
    // replaced. Trailing blanks, such as a final newline, were already trimmed.
    if (!validId(id)) {
        id = freshId();
        if (!PersistentData::writeFile("device-id", id))
            logLine(LogLevel::Warning, "device: the device id cannot be saved; it lasts for this run only");
    }
    // Cached even when saving failed, so the id stays stable for as long as the folder does.
    s.uniqueId = id;
    return id;
}

int Device::qualityLevel() { return state().quality; }

// Out-of-range levels are pulled to the nearest bound: 9 becomes 5 and -1 becomes 0.
void Device::setQualityLevel(int level) { state().quality = std::clamp(level, 0, 5); }

bool isWebUrl(const std::string& url) {
    std::string lower(url.substr(0, 8));
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The length of the scheme, 8 or 7, is where the host begins; 0 stands for no accepted scheme.
    std::size_t hostStart = lower.rfind("https://", 0) == 0 ? 8 : lower.rfind("http://", 0) == 0 ? 7 : 0;
    if (hostStart == 0 || url.size() <= hostStart) return false;
    // No blanks or control characters: the URL reaches the desktop's opener whole.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    char first = url[hostStart];
    return first != '/' && first != '?' && first != '#';
}

void Device::openUrl(const std::string& url) {
    State& s = state();
    // Recorded before any check, so refused addresses appear in openedUrls() too.
    s.opened.push_back(url);
    if (!s.opener) return;
    if (!isWebUrl(url)) {
        logLine(LogLevel::Warning, "device: only http and https addresses open in the browser");
        return;
    }
    s.opener(url);
}

const std::vector<std::string>& Device::openedUrls() { return state().opened; }

void Device::setUrlOpener(UrlOpener opener) { state().opener = std::move(opener); }

void Device::setPointerShape(PointerShape shape) {
    State& s = state();
    // The presenter is called only on a real change, so setting the same shape every frame costs
    // nothing.
    if (s.pointer == shape) return;
    s.pointer = shape;
    if (s.presenter) s.presenter(shape);
}

PointerShape Device::pointerShape() { return state().pointer; }

void Device::setPointerPresenter(PointerPresenter presenter) { state().presenter = std::move(presenter); }

// Only the first two letters count, in either case, so "fr-CA" and "FR" both give French.
SystemLanguage Device::languageFromCode(const std::string& code) {
    std::string c = code.substr(0, 2);
    std::transform(c.begin(), c.end(), c.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    if (c == "en") return SystemLanguage::English;
    if (c == "fr") return SystemLanguage::French;
    if (c == "de") return SystemLanguage::German;
    if (c == "it") return SystemLanguage::Italian;
    if (c == "es") return SystemLanguage::Spanish;
    if (c == "pt") return SystemLanguage::Portuguese;
    if (c == "nl") return SystemLanguage::Dutch;
    if (c == "ru") return SystemLanguage::Russian;
    return SystemLanguage::Unknown;
}

// A square counts as portrait. Width and height cannot tell which way up the device is, so just
// one of the two landscape values is ever given.
DeviceOrientation Device::orientationOf(int width, int height) {
    if (width <= 0 || height <= 0) return DeviceOrientation::Unknown;
    return height >= width ? DeviceOrientation::Portrait : DeviceOrientation::LandscapeLeft;
}

}  // namespace platform
