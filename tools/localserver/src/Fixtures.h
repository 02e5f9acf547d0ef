#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/Json.h"

namespace localserver {

// One level plan as the fixtures write it: its size, moves and cell codes.
struct LevelFixture {
    int number = 0;
    int rows = 0;
    int columns = 0;
    int moves = 0;
    int colours = 4;
    int roundMax = 1;
    int mushroomPercent = 0;
    platform::Json plan;  // list of rows of cell codes
};

// The reply templates and levels read from the fixture folder at start.
class Fixtures {
public:
    // Reads init.json, login.json, match3.json, welcome_popup.json, levels/level_N.json,
    // texts/<lang>.txt and the optional home.json, startup_popups.json, hostile_texts.json
    // (when switched on, its messages, home lists and mails replace the others)
    // and pages/<name>.html. False, with the reason, when a required file is missing or
    // malformed.
    bool load(const std::filesystem::path& folder, std::string* error);

    const platform::Json& init() const { return init_; }
    const platform::Json& login() const { return login_; }
    const platform::Json& match3() const { return match3_; }
    const platform::Json& welcomePopup() const { return welcomePopup_; }
    // The start-up messages and promotion of every login, when its "active"
    // switch is on (startup_popups.json, optional; an empty object without it).
    const platform::Json& startupPopups() const { return startupPopups_; }
    // The level's save intervals of every match-3 reply, when its
    // "short_intervals" switch is on (level_saves.json, optional).
    const platform::Json& levelSaves() const { return levelSaves_; }
    // What the login adds around the home screen: news cards, start-up messages,
    // the commercial offer, the daily bonus, and "mail" (the unread count).
    const platform::Json& home() const { return home_; }
    // The mails each player gets while home's "mail" switch is on, and the
    // switches for faulty bodies (mail.json, optional; an empty object without it).
    const platform::Json& mail() const { return mail_; }
    const std::map<int, LevelFixture>& levels() const { return levels_; }
    // The level of that number, or the last one when the player went past them all.
    const LevelFixture& level(int number) const;
    int lastLevel() const { return levels_.empty() ? 0 : levels_.rbegin()->first; }
    std::optional<std::string> texts(const std::string& lang) const;
    // A written web page by its name (pages/<name>.html), when the fixtures hold one.
    std::optional<std::string> page(const std::string& name) const;
    // The endpoint path (no leading "/") of a key of the address object, or "".
    std::string endpointOf(const std::string& key) const;
    long long uidAdd() const;

private:
    platform::Json init_, login_, match3_, welcomePopup_, startupPopups_ = platform::Json::object(),
        levelSaves_ = platform::Json::object(),
        home_ = platform::Json::object(), mail_ = platform::Json::object();
    std::map<int, LevelFixture> levels_;
    std::map<std::string, std::string> texts_;
    std::map<std::string, std::string> pages_;
};

// Validates a cell-code plan: rows x columns texts of three decimal digits each.
bool isValidPlan(const platform::Json& plan, int rows, int columns, std::string* why = nullptr);

}  // namespace localserver
