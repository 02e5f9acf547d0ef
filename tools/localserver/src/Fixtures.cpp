/*
 * Reads the fixture folder into memory once, checks it, and then serves lookups from the copies.
 * load goes through the required templates, the levels, the texts and the optional files, and
 * stops at the first one that is missing while required or malformed, leaving what it had read so
 * far in place. The lookups rely on shapes that load has checked, so level, endpointOf and uidAdd
 * need a load that returned true.
 */
#include "Fixtures.h"

#include <fstream>
#include <sstream>

#include "TextFiles.h"

namespace localserver {

namespace {
std::optional<std::string> readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Reads one file that must hold a JSON object and, when rootKey is given, an object under that
// key. out is assigned only on success, so a failure leaves the caller's value as it was.
bool readJson(const std::filesystem::path& file, const char* rootKey, platform::Json& out, std::string* error) {
    auto text = readText(file);
    if (!text) {
        if (error) *error = "missing fixture " + file.string();
        return false;
    }
    std::string why;
    auto doc = platform::parseJson(*text, &why);
    // Looking up a missing root key yields null, which fails the object test just like a wrong
    // type.
    if (!doc || !doc->is_object() || (rootKey && !(*doc)[rootKey].is_object())) {
        if (error) *error = "malformed fixture " + file.string() + (why.empty() ? "" : ": " + why);
        return false;
    }
    out = std::move(*doc);
    return true;
}

// The fallback covers both a missing key and a value that is no whole number.
int intOf(const platform::Json& j, const char* key, int fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number_integer() ? it->get<int>() : fallback;
}
}  // namespace

// Checks the size first, then the rows, then each cell, and gives the first reason found. Boards
// go from 1x1 to 20x20, and a cell must be text of exactly three digits: "007" passes, while "7"
// and the number 7 do not.
bool isValidPlan(const platform::Json& plan, int rows, int columns, std::string* why) {
    auto fail = [&](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    if (rows < 1 || columns < 1 || rows > 20 || columns > 20) return fail("bad board size");
    if (!plan.is_array() || plan.size() != static_cast<std::size_t>(rows)) return fail("plan rows != ligne");
    for (const auto& row : plan) {
        if (!row.is_array() || row.size() != static_cast<std::size_t>(columns)) return fail("plan row != colonne");
        for (const auto& cell : row) {
            if (!cell.is_string()) return fail("cell is no text");
            const auto& code = cell.get_ref<const std::string&>();
            if (code.size() != 3 || code.find_first_not_of("0123456789") != std::string::npos)
                return fail("cell code is not three digits: " + code);
        }
    }
    return true;
}

bool Fixtures::load(const std::filesystem::path& folder, std::string* error) {
    if (!readJson(folder / "init.json", "ij", init_, error)) return false;
    // endpointOf searches this object without checking it again, so a wrong shape has to be
    // refused here.
    if (!init_["ij"]["v"].is_object()) {
        if (error) *error = "init.json has no address object";
        return false;
    }
    if (!readJson(folder / "login.json", "login", login_, error)) return false;
    if (!readJson(folder / "match3.json", "service_m3", match3_, error)) return false;
    if (!readJson(folder / "welcome_popup.json", nullptr, welcomePopup_, error)) return false;
    // Reset first, so that an absent optional file means an empty object. A file that is present
    // but malformed still fails the load.
    home_ = platform::Json::object();
    if (std::filesystem::exists(folder / "home.json") && !readJson(folder / "home.json", nullptr, home_, error))
        return false;
    mail_ = platform::Json::object();
    if (std::filesystem::exists(folder / "mail.json") && !readJson(folder / "mail.json", nullptr, mail_, error))
        return false;

    levels_.clear();
    // With the error code, a missing levels folder gives an empty loop instead of an exception;
    // the empty check after the loop then reports it.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "levels", ec)) {
        if (entry.path().extension() != ".json") continue;
        platform::Json j;
        if (!readJson(entry.path(), nullptr, j, error)) return false;
        LevelFixture level;
        // A missing number, size or plan gets a value that the check below refuses, while colours
        // and roundMax have usable defaults.
        level.number = intOf(j, "niveau", 0);
        level.rows = intOf(j, "ligne", 0);
        level.columns = intOf(j, "colonne", 0);
        level.moves = intOf(j, "coup", 0);
        level.colours = intOf(j, "quant_couleur", 4);
        level.roundMax = intOf(j, "round_max", 1);
        level.mushroomPercent = intOf(j, "pourcif_champi", 0);
        level.plan = j.value("plan", platform::Json());
        std::string why;
        if (level.number < 1 || !isValidPlan(level.plan, level.rows, level.columns, &why)) {
            if (error) *error = "bad level " + entry.path().string() + ": " + why;
            return false;
        }
        // The key is the number written in the file, not the file name. If two files carry the
        // same number, the one read last stays, and directory order is unspecified.
        levels_[level.number] = std::move(level);
    }
    // level takes the first or last entry when a number is unknown, so the map must never be empty
    // after a successful load.
    if (levels_.empty()) {
        if (error) *error = "no level in " + (folder / "levels").string();
        return false;
    }

    texts_.clear();
    // Each of these languages is required; one missing file fails the load.
    for (const char* lang : {"fr", "en", "de", "it"}) {
        auto text = readText(folder / "texts" / (std::string(lang) + ".txt"));
        if (!text) {
            if (error) *error = std::string("missing text file for ") + lang;
            return false;
        }
        texts_[lang] = completeTextFile(std::move(*text), lang);
    }

    startupPopups_ = platform::Json::object();
    if (std::filesystem::exists(folder / "startup_popups.json") &&
        !readJson(folder / "startup_popups.json", nullptr, startupPopups_, error))
        return false;

    // hostile_texts.json, when switched on, puts what a careless or hostile
    // server may send in place of the start-up messages, the home lists and the mails.
    if (std::filesystem::exists(folder / "hostile_texts.json")) {
        // This block must come after the home, mail and start-up files are read, because it
        // overwrites parts of them.
        platform::Json hostile;
        if (!readJson(folder / "hostile_texts.json", nullptr, hostile, error)) return false;
        const auto active = hostile.find("active");
        if (active != hostile.end() && active->is_boolean() && active->get<bool>()) {
            if (const auto m = hostile.find("startup_messages"); m != hostile.end()) {
                // Switched on here as well, so the replaced messages do not depend on the switch
                // in startup_popups.json.
                startupPopups_["active"] = true;
                startupPopups_["messages"] = *m;
            }
            // The home lists are replaced key by key and the other keys stay, whereas messages and
            // mails are replaced whole.
            if (const auto h = hostile.find("home"); h != hostile.end() && h->is_object())
                for (auto it = h->begin(); it != h->end(); ++it) home_[it.key()] = it.value();
            if (const auto m = hostile.find("mails"); m != hostile.end()) mail_["mails"] = *m;
        }
    }

    levelSaves_ = platform::Json::object();
    if (std::filesystem::exists(folder / "level_saves.json") &&
        !readJson(folder / "level_saves.json", nullptr, levelSaves_, error))
        return false;

    // Optional: the written web pages (pages/<name>.html); other names get a
    // generated one.
    pages_.clear();
    // A missing pages folder gives an empty loop and is no error.
    std::error_code ecPages;
    for (const auto& e : std::filesystem::directory_iterator(folder / "pages", ecPages)) {
        if (!e.is_regular_file() || e.path().extension() != ".html") continue;
        // Stored under the file name without its extension, so pages/help.html is found as "help".
        // A page that cannot be opened is left out without failing the load.
        if (auto page = readText(e.path())) pages_[e.path().stem().string()] = std::move(*page);
    }
    return true;
}

std::optional<std::string> Fixtures::page(const std::string& name) const {
    auto it = pages_.find(name);
    if (it == pages_.end()) return std::nullopt;
    return it->second;
}

const LevelFixture& Fixtures::level(int number) const {
    auto it = levels_.find(number);
    if (it != levels_.end()) return it->second;
    // A number below the first level gives the first; any other unknown number gives the last,
    // even inside a gap. With levels 1, 2 and 5, number 0 gives 1, while 3 and 8 both give 5.
    return number < levels_.begin()->first ? levels_.begin()->second : levels_.rbegin()->second;
}

std::optional<std::string> Fixtures::texts(const std::string& lang) const {
    auto it = texts_.find(lang);
    if (it == texts_.end()) return std::nullopt;
    return it->second;
}

std::string Fixtures::endpointOf(const std::string& key) const {
    const auto& v = init_["ij"]["v"];
    auto it = v.find(key);
    // An unknown key and a value that is no text both give an empty string.
    return it != v.end() && it->is_string() ? it->get<std::string>() : std::string();
}

long long Fixtures::uidAdd() const {
    const auto& ij = init_["ij"];
    auto it = ij.find("uid");
    return it != ij.end() && it->is_number_integer() ? it->get<long long>() : 0;
}

}  // namespace localserver
