// Device facts, the desktop's URL opener and its pointer shapes through SDL.
#include <SDL.h>

#include "platform/Log.h"
#include "platform/SystemInfo.h"

namespace platform {

// Overwrites a field only when SDL returns a usable value for it, so what the caller preset for
// memory, dpi and language survives a failed query.
void readSystemInfo(DeviceInfo& info) {
    int ram = SDL_GetSystemRAM();
    if (ram > 0) info.systemMemoryMB = ram;
    // Display queries need the video subsystem; before it is up, dpi keeps its earlier value.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        float ddpi = 0;
        if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) info.dpi = ddpi;
    }
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) {
            info.systemLanguageCode = locales[0].language;
            info.systemLanguage = Device::languageFromCode(info.systemLanguageCode);
        }
        // The locale array and its strings are one allocation, so this single free ends the use of
        // language too.
        SDL_free(locales);
    }
    SDL_version v;
    // Gives the version of the SDL library running, which may differ from the headers compiled
    // against.
    SDL_GetVersion(&v);
    info.operatingSystem = SDL_GetPlatform();
    info.deviceModel = std::string("desktop (") + SDL_GetPlatform() + ", SDL " + std::to_string(v.major) + "." +
                       std::to_string(v.minor) + ")";
}

bool openUrlOnDesktop(const std::string& url) {
    if (!isWebUrl(url)) return false;
    if (SDL_OpenURL(url.c_str()) != 0) {
        logLine(LogLevel::Warning, std::string("device: the browser did not open: ") + SDL_GetError());
        return false;
    }
    return true;
}

void showPointerOnDesktop(PointerShape shape) {
    // Made once each and kept for the run, as SDL expects of a shown cursor.
    static SDL_Cursor* arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    static SDL_Cursor* hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    SDL_Cursor* c = shape == PointerShape::Hand ? hand : arrow;
    // Where the system cursor could not be made, the current pointer stays.
    if (c) SDL_SetCursor(c);
}

}  // namespace platform
