#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/RawLoader.h"
#include "net/TableTextes.h"
#include "platform/Callback.h"
#include "platform/Component.h"

// The localised text table: numeric id to text in the player's language, read
// from a text file of the game's format (a downloaded one, or a built-in one).
//
// Format: records open with "<|>texte" and read "id=text"; "##" opens a comment.
// A segment runs from a marker to the next "<|>texte" or "##"; the scan then
// resumes 8 characters after the start of the marker that ended it (so the 6
// characters after a "##" are skipped). Line ends inside a text become "<br>",
// the text is then turned from HTML into rich-text markup, and a later record
// of the same id wins. Reading is spread over frames, 200 segments a frame.
//
// State is process-wide; the behaviour on the loading scene is only the owner
// of the reading task.
class LocaleParser : public platform::Component {
public:
    static constexpr std::string_view _startKey = "<|>texte";
    static constexpr std::string_view _commentKey = "##";
    static constexpr int SEGMENTS_PAR_FRAME = 200;

    static inline LocaleParser* Instance = nullptr;

    // Downloads a text file through the cache and reads it. Nothing when force is
    // false and url is the file last loaded. A relative URL goes behind the
    // server's base URL. Older text downloads are withdrawn: only the newest is read.
    static void LoadLocale(const std::string& url, bool force);
    // The download's end: no text resets the game as a lost connection.
    static void TxtLoadComplete(const std::optional<std::string>& texte);
    // Reads the given text at once, without download (the built-in files).
    static void LoadLocaleSTR(std::string datas);
    static void SetLocale(std::map<int, std::string> textes, std::string url);

    // "" before any read; nothing for a negative id; "NOT DEFINED <id>" for an id
    // the table lacks.
    static std::optional<std::string> GetText(int index);
    static bool IsLoaded() { return _textes != nullptr; }
    // Whether the loaded table holds id.
    static bool HasText(int index) { return _textes && _textes->contains(index); }

    static void AddListener(const platform::Callback& callback);
    static void RemoveListener(const platform::Callback& callback);
    static void RemoveListeners();

    // Reads a whole text at once into a table (tests, tools).
    static std::map<int, std::string> Parse(std::string_view rawData);

    static const std::string& Url() { return _url; }
    static const std::string& UrlLoading() { return _url_loading; }

    // Tests only: no table, no listeners, no queue.
    static void ResetForTesting();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Lecture;
    // Reads one frame's worth, then schedules the rest for the next frame.
    static void ParseLocaleStep(const std::shared_ptr<Lecture>& lecture);
    static void _callLocaleChanged();
    static void lancerLecture(std::string raw);

    // Never freed: process-wide, and its download must not outlive the HTTP
    // client during the program's exit.
    static inline RawLoader* txtLoader = nullptr;
    static inline std::string _url_loading;
    static inline std::vector<platform::Callback> callbacks;
    static inline std::shared_ptr<std::map<int, std::string>>& _textes = TableTextes::Courante;
    static inline std::string _url;
};
