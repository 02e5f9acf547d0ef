#pragma once
#include <string>
#include <vector>

#include "platform/Callback.h"
#include "platform/Component.h"

// Switches the game's language and tells the game when the texts of the
// current language are ready: a one-shot notification (OnMinReady) that the
// start-up waits on, and the language-changed event langueOK that screens use
// to refresh their texts. State is process-wide.
class ControllerChargement : public platform::Component {
public:
    using MinReadyEventAction = platform::Callback;

    static inline ControllerChargement* Instance = nullptr;
    // The language's text file has been read.
    static inline bool isLocaleloaded = false;

    static bool MinReady() { return _minReady; }
    // Setting true calls the waiting callbacks once, in order, and forgets them.
    static void SetMinReady(bool value);
    // Called at once when the texts are ready, else once when they next are.
    static void OnMinReady(const MinReadyEventAction& callback);
    static void AddMinReadyEvent(const MinReadyEventAction& callback);
    static void RemoveMinReadyEvent(const MinReadyEventAction& callback);
    static std::size_t MinReadyEventCount() { return MinReadyEvent.size(); }

    // The language-changed event. A listener is kept once per (target, method),
    // so a refresh subscribed at every start-up runs once per change.
    static void AddLangueOK(const platform::Callback& listener);
    static void RemoveLangueOK(const platform::Callback& listener);

    // Reads a built-in text file; then after (when set) and the view refresh.
    // Neither MinReady nor isLocaleloaded changes.
    static void PreloadOfflineTexts(std::string datas, platform::Callback after);
    // Sets the game's language and loads its text file (through the cache);
    // nothing when force is false and it already is the player's language. With
    // maj the server is told (CHANGE_LANGE) without waiting. A language that is
    // not the game's is refused (logged): it would name a file.
    static void ChangeLangue(const std::string& langue, bool force, bool maj);
    // The text parser's listener once the file is read.
    static void LocaleLoaded();

    // Tests only.
    static void ResetForTesting();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline bool _minReady = false;
    static inline std::vector<MinReadyEventAction> MinReadyEvent;
    static inline std::vector<platform::Callback> langueOK;
};
