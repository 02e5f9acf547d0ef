/*
 * Decides whether a level's save record is acceptable, and prepares small pieces of match-3
 * replies. checkPartieClient goes from form to content and stops at the first failure, so each
 * later step leans on what the earlier ones proved. Its integrity check rebuilds the expected text
 * from the moves count and the level's texts, which cadenasOf can draw from a JSON list.
 */
#include "LevelActions.h"

#include <cctype>
#include <string_view>

#include "Fixtures.h"
#include "net/Vigenere.h"

namespace localserver {

namespace {
// This is not alphabetical order, so the comparison in checkPartieClient can succeed only while
// Json iterates keys in the order they were written.
constexpr const char* kCles[] = {"etat", "move", "final_move", "score", "plan", "cdsi", "cdsi_o", "gid"};

bool hexa(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

bool chiffres(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// "<hex>_<decimal>_<hex>"
bool scoreValide(const std::string& s) {
    // Exactly two underscores are required. "1f_250_a0" splits at 2 and 6 into "1f", "250" and
    // "a0"; an empty part fails because hexa and chiffres both refuse empty text.
    const auto a = s.find('_');
    const auto b = a == std::string::npos ? std::string::npos : s.find('_', a + 1);
    if (b == std::string::npos || s.find('_', b + 1) != std::string::npos) return false;
    return hexa(std::string_view(s).substr(0, a)) && chiffres(std::string_view(s).substr(a + 1, b - a - 1)) &&
           hexa(std::string_view(s).substr(b + 1));
}
}  // namespace

std::optional<std::string> checkPartieClient(const std::string& text, const std::string& uid,
                                             const std::vector<std::string>& cadenas, int rows, int columns) {
    const auto record = platform::parseJson(text);
    if (!record || !record->is_object()) return "the record is not a JSON object";
    std::vector<std::string> cles;
    for (auto it = record->begin(); it != record->end(); ++it) cles.push_back(it.key());
    // Comparing whole lists refuses a missing, an extra or a moved key alike. It must come before
    // the reads below: r is const, and its operator[] needs the key to exist.
    if (cles != std::vector<std::string>(std::begin(kCles), std::end(kCles))) return "keys missing or out of order";
    const platform::Json& r = *record;
    const std::string etat = r["etat"].is_string() ? r["etat"].get<std::string>() : "";
    if (etat != "en_cours" && etat != "gagne" && etat != "perdu") return "unknown etat";
    if (!r["move"].is_number_integer() || r["move"].get<long long>() < 0) return "no moves count";
    if (!r["final_move"].is_number_integer() || r["final_move"].get<long long>() != -1) return "final_move is not -1";
    if (!r["score"].is_null() && (!r["score"].is_string() || !scoreValide(r["score"].get<std::string>())))
        return "unreadable score";
    std::string why;
    if (!isValidPlan(r["plan"], rows, columns, &why)) return why.empty() ? "invalid plan" : why;
    if (!r["gid"].is_string() || r["gid"].get<std::string>() != uid) return "gid is not the player's id";
    if (!r["cdsi"].is_string() || !r["cdsi_o"].is_string()) return "no integrity pair";
    std::string attendu;
    // Each decimal digit of the moves count picks the text at that index: 12 gives text 1 followed
    // by text 2. A digit beyond the list adds nothing, so with three texts 305 gives text 0 alone.
    // The count was checked as not negative, so no minus sign can reach the subtraction.
    for (char c : std::to_string(r["move"].get<long long>())) {
        const auto d = static_cast<std::size_t>(c - '0');
        if (d < cadenas.size()) attendu += cadenas[d];
    }
    if (r["cdsi_o"].get<std::string>() != attendu) return "cdsi_o does not follow the moves count";
    if (r["cdsi"].get<std::string>() != Vigenere::CrypteVigenere(attendu, uid, false))
        return "cdsi does not match cdsi_o";
    if (etat == "gagne")
        for (const auto& row : r["plan"])
            for (const auto& code : row) {
                // Only the first character of a code matters here. A cell that is not a string
                // becomes empty and is passed over like a block.
                const std::string c = code.is_string() ? code.get<std::string>() : std::string();
                if (c.empty() || c[0] == '6') continue;  // blocks
                if (c[0] != '2') return "a won record with a cell not pink";
            }
    return std::nullopt;
}

// Entries that are not strings are left out and the later ones move down, which changes the digit
// that selects them in checkPartieClient.
std::vector<std::string> cadenasOf(const platform::Json& names) {
    std::vector<std::string> out;
    if (names.is_array())
        for (const auto& n : names)
            if (n.is_string()) out.push_back(n.get<std::string>());
    return out;
}

// Without a true boolean switch the reply keeps whatever intervals it had. When on, a missing
// value falls back to 2 for temps_max and 1 for temps_min.
void applySaveIntervals(const platform::Json& levelSaves, platform::Json& serviceM3) {
    const auto on = levelSaves.find("short_intervals");
    if (on == levelSaves.end() || !on->is_boolean() || !on->get<bool>()) return;
    serviceM3["temps_max"] = levelSaves.value("temps_max", 2);
    serviceM3["temps_min"] = levelSaves.value("temps_min", 1);
}

platform::Json refusedLightSave(long long xmlId) {
    return {{"service_m3_light", {{"xml_id", xmlId}, {"status", 0}}}};
}

}  // namespace localserver
