/*
 * Scans a text file for the ids it already defines, then appends a placeholder record for each id
 * in the client's tables that the scan did not find. The wanted ids are gathered into a sorted
 * set, so duplicates between tables collapse and the added records come in ascending order.
 * Existing text is kept as it is, apart from a final newline when one is lacking.
 */
#include "TextFiles.h"

#include <set>
#include <string>

#include "net/ModelTexte.h"

namespace localserver {

namespace {
constexpr std::string_view kMarker = "<|>texte";

// Every id the client can ask for: the named list, the ids that follow the
// review mode and the tables by kind.
std::set<int> clientIds() {
    std::set<int> ids;
    for (const auto& id : ModelTexte::Ids()) ids.insert(id.id);
    auto add = [&](int id) {
        if (id >= 0) ids.insert(id);
    };
    for (int id : {ModelTexte::POPUP_FB_INVITE_TITRE_NO_FRIENDS, ModelTexte::POPUP_FB_INVITE_TEXTE_NO_FRIENDS,
                   ModelTexte::POPUP_FB_INVITE_ADD_NEW_BUTTON, ModelTexte::POPUP_GAIN_FEED_TITRE,
                   ModelTexte::POPUP_GAIN_FEED_TEXTE_S, ModelTexte::POPUP_GAIN_FEED_TEXTE_P,
                   ModelTexte::POPUP_GAIN_FEED_BOUTON})
        add(id);
    // The two calls below pick their id from the shared mode_review flag, so each is asked under
    // both values and the flag is put back after each pass.
    for (bool review : {false, true}) {
        const bool kept = ModelPrincipal::mode_review;
        ModelPrincipal::mode_review = review;
        add(ModelTexte::MATCH3_INFO_TIRELIRE_JOUEUR());
        add(ModelTexte::PREPOPUP_CAVERNE_TEXTE());
        ModelPrincipal::mode_review = kept;
    }
    auto addAll = [&](const auto& table) {
        for (int id : table) add(id);
    };
    addAll(ModelTexte::POPUP_FB_INVITE_TITRE);
    addAll(ModelTexte::FACEBOOK_REQUESTS_MESSAGES);
    addAll(ModelTexte::FACEBOOK_REQUESTS_TITLES);
    addAll(ModelTexte::POPUP_CONNECT_FB_ERREUR_TEXTES);
    addAll(ModelTexte::FACEBOOK_FEEDS_NAMES);
    addAll(ModelTexte::FACEBOOK_FEEDS_DESCRIPTIONS);
    addAll(ModelTexte::FACEBOOK_FEEDS_POPUPS);
    addAll(ModelTexte::FACEBOOK_FEEDS_TITRES);
    addAll(ModelTexte::MATCH_3_COMPLIMENTS);
    addAll(ModelTexte::MATCH_3_BONUS);
    addAll(ModelTexte::MATCH_3_MODE);
    addAll(ModelTexte::MATCH_3_INFOS_BONUS);
    addAll(ModelTexte::LEVEL_NAMES);
    addAll(ModelTexte::CAVERNE_ECHANGE_PP_NAINS);
    return ids;
}
}  // namespace

std::set<int> textIdsIn(std::string_view file) {
    std::set<int> ids;
    // The search resumes one character after the last marker, so a marker with no usable id is
    // passed over without ending the scan.
    for (auto at = file.find(kMarker); at != std::string_view::npos; at = file.find(kMarker, at + 1)) {
        std::size_t p = at + kMarker.size();
        while (p < file.size() && (file[p] == '\r' || file[p] == '\n' || file[p] == ' ')) ++p;
        int id = 0;
        std::size_t digits = 0;
        // Nine digits at most keep id within an int. A tenth digit is left unread, fails the '='
        // test below and drops the record.
        while (p < file.size() && file[p] >= '0' && file[p] <= '9' && digits < 9) {
            id = id * 10 + (file[p++] - '0');
            ++digits;
        }
        // The '=' must touch the number: "<|>texte", a newline and "12=abc" give 12, while "12
        // =abc" gives nothing. An empty text after '=' still counts as defined.
        if (digits > 0 && p < file.size() && file[p] == '=') ids.insert(id);
    }
    return ids;
}

std::string standInText(std::string_view langue, int id) {
    const std::string n = std::to_string(id);
    if (langue == "fr") return "Ce texte (n° " + n + ") arrive bientôt.";
    if (langue == "de") return "Dieser Text (Nr. " + n + ") folgt bald.";
    if (langue == "it") return "Questo testo (n. " + n + ") arriva presto.";
    return "This text (no. " + n + ") is coming soon.";
}

std::string completeTextFile(std::string file, std::string_view langue) {
    const auto present = textIdsIn(file);
    // Without this newline the first added marker would be glued to the last line of the existing
    // text.
    if (!file.empty() && file.back() != '\n') file.push_back('\n');
    for (int id : clientIds()) {
        if (present.count(id)) continue;
        file += kMarker;
        file += '\n' + std::to_string(id) + '=' + standInText(langue, id) + '\n';
    }
    return file;
}

}  // namespace localserver
