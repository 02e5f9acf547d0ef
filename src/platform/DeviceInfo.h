#pragma once
#include <functional>
#include <string>
#include <vector>

namespace platform {

enum class DeviceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown };

// The engine's names of the system languages the game tells apart.
// The pointer's shape over the game window.
enum class PointerShape { Arrow, Hand };

enum class SystemLanguage { English, French, German, Italian, Spanish, Portuguese, Dutch, Russian, Unknown };

// What the game reads of the device. The player fills it from the window and
// the system; tests set the fields they need.
struct DeviceInfo {
    int screenWidth = 768;
    int screenHeight = 1024;
    float dpi = 160;
    DeviceOrientation orientation = DeviceOrientation::Portrait;
    SystemLanguage systemLanguage = SystemLanguage::English;
    std::string systemLanguageCode = "en";  // ISO 639-1
    int systemMemoryMB = 4096;
    int graphicsMemoryMB = 1024;
    std::string appVersion = "1.0.0";
    std::string deviceModel = "desktop";
    std::string operatingSystem = "Linux";  // the system's own name of itself
    bool networkAvailable = true;           // false when the device has no network at all
    int safeAreaTop = 0;  // pixels hidden by a notch at the top, 0 for none
};

// The device services: the live information, the unique id, the quality level
// and opening URLs.
class Device {
public:
    static DeviceInfo& info();
    // Back to the defaults (tests).
    static void reset();

    // Made once, kept in the persistent data folder ("device-id") and read back
    // on every later start; 32 lowercase hex digits.
    static std::string uniqueId();

    // The engine's graphics quality level, 0..5.
    static int qualityLevel();
    static void setQualityLevel(int level);

    // Every URL the game asks to open is recorded; the player installs an
    // opener that hands http and https URLs to the desktop.
    static void openUrl(const std::string& url);
    static const std::vector<std::string>& openedUrls();
    using UrlOpener = std::function<void(const std::string&)>;
    static void setUrlOpener(UrlOpener opener);

    // The pointer's shape: remembered always, shown by the presenter the player
    // installs (the desktop's system cursors); headless, nothing shows it.
    static void setPointerShape(PointerShape shape);
    static PointerShape pointerShape();
    using PointerPresenter = std::function<void(PointerShape)>;
    static void setPointerPresenter(PointerPresenter presenter);

    static SystemLanguage languageFromCode(const std::string& isoCode);
    static DeviceOrientation orientationOf(int width, int height);
};

// "http://..." or "https://..." with a host and nothing that could be read as
// another command: the only URLs handed to the desktop.
bool isWebUrl(const std::string& url);

}  // namespace platform
