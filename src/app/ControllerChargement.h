#pragma once
#include <string>

#include "platform/Callback.h"

// The loading controller's language switch. The text-file loader plugs in
// through OnChargerTextes and calls LocaleLoaded when the file is read.
class ControllerChargement {
public:
    // The language's text file has been read.
    static inline bool isLocaleloaded = false;
    // Asked to load a text file: its address and whether to read it even when
    // it is the file last loaded.
    static inline platform::Delegate<const std::string&, bool> OnChargerTextes;

    // Sets the game's language and loads its texts; nothing when force is false
    // and the language is already the player's. With maj the server is told
    // (CHANGE_LANGE). A language that is not the game's is refused (logged).
    static void ChangeLangue(const std::string& langue, bool force, bool maj);
    static void LocaleLoaded();
};
