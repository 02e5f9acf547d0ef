/*
 * Keeps the addresses the game uses as shared static settings. Built-in values are written first,
 * during static initialisation; Init then replaces most settings from the server's address object,
 * whose short keys the tables below map to their targets. Init checks the required keys and the
 * music lengths before it writes anything, so a refused object changes nothing. GetURL and
 * AvecPrefixe turn stored entries into full addresses by putting URL_BASE in front where needed.
 */
#include "net/ParamServeur.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "net/RemplacerTout.h"
#include "net/Settings.h"
#include "platform/Log.h"

// These definitions must stay above kInitialise: objects in one source file are initialised in
// order, and its initialiser writes to them.
std::array<std::string, NB_ACTIONS_SERVEUR> ParamServeur::ACTIONS_URLS;
std::string ParamServeur::URL_BASE;
std::string ParamServeur::URL_PING;
std::string ParamServeur::URL_TEXTES;
std::vector<std::string> ParamServeur::URL_IMAGES_MATCH3;
std::vector<std::string> ParamServeur::URL_MUSIQUES;
std::vector<std::string> ParamServeur::URL_IMAGES_FEED;
std::string ParamServeur::URL_IMAGES_PAIEMENTS;
std::string ParamServeur::URL_IMAGES_NOTIFS;
std::string ParamServeur::URL_IMAGES_NOTIFS_SD;
std::string ParamServeur::URL_CADEAUX_ORIGINE;
std::string ParamServeur::URL_CADEAUX_LOCALE;
std::string ParamServeur::URL_TXT_LEGAL_BOUTIQUE;
std::string ParamServeur::URL_LEARN_MORE;
std::string ParamServeur::URL_WINNERS;
std::string ParamServeur::URL_PRIZES;
std::string ParamServeur::URL_FGA_RULES;
std::string ParamServeur::URL_GAME_RULES;
std::string ParamServeur::URL_SWEEP_RULES;
std::string ParamServeur::URL_POLICIES;
std::string ParamServeur::URL_AIDE;
std::string ParamServeur::URL_AIDE_CAVERNE;
std::string ParamServeur::URL_AIDE_M3;
std::string ParamServeur::URL_COURONNES;
std::string ParamServeur::URL_VALIDE_CADEAU;
std::string ParamServeur::URL_INFO_MIGRATION;
std::string ParamServeur::URL_FB_FEED;
std::string ParamServeur::URL_FRAME_PROFIL;
std::string ParamServeur::URL_FRAME_MESSAGERIE;

namespace {
// Default for EstAppareilSD; Hooks compares against its address to see whether another test was
// installed.
bool pasSD() { return false; }

using A = ActionsServeur;

// Slots filled from the address object, in the order they are written.
struct Slot {
    A action;
    const char* cle;
};
// Each key here is required: a new row makes Init refuse address objects that lack it.
constexpr Slot kSlots[] = {
    {A::LOGIN, "a57"},
    {A::MATCH3, "a56"},
    {A::CAVERNE, "a31"},
    {A::SOCIAL, "a35"},
    {A::DAILY_BONUS, "a15"},
    {A::GET_PAIEMENT_MOBILE, "a58"},
    {A::VALIDE_PAIEMENT_MOBILE, "a59"},
    {A::ACHAT_FIDELITE, "a60"},
    {A::CHANGE_LANGE, "a7"},
    {A::LOGOUT, "a3"},
    {A::SHARED_OBJECT, "a13"},
    {A::FB_VIE, "a36"},
    {A::RANKING, "a24"},
    {A::CONNECT_FB_MOBILE, "a62"},
    {A::FB_FEED, "a37"},
    {A::RECEPTION_VIE, "a38"},
    {A::PRE_CAVERNE, "a63"},
    {A::GET_MESSAGES, "a8"},
    {A::SEND_MESSAGES, "a9"},
    {A::PROFIL, "a6"},
    {A::UPDATE_PAYMENTS, "a34"},
    {A::UPDATE_INFOS_PACKS_PAYMENTS, "a66"},
    {A::POPUP_NOTIFS, "a67"},
    {A::LIVRAISON_TICKETS, "a48"},
    {A::SAVE_CONVERSION_DATA, "a68"},
    {A::ERROR_LOGGER, "a69"},
    {A::OUVERTURE_BOUTIQUE_FB, "a70"},
    {A::LOGIN_V2, "a71"},
    {A::SYNC_GS, "a72"},
    {A::ERROR_LOGGER_2, "a27"},
    {A::SERVICE_M3_SAVE_EN_COURS, "a73"},
    {A::SERVICE_VIDEOS_M3, "a74"},
};

struct Reglage {
    std::string* cible;
    const char* cle;
};
const Reglage kTextes[] = {
    {&ParamServeur::URL_TEXTES, "f1"},
    {&ParamServeur::URL_IMAGES_PAIEMENTS, "f8"},
    {&ParamServeur::URL_IMAGES_NOTIFS, "f9"},
    {&ParamServeur::URL_IMAGES_NOTIFS_SD, "f12"},
    {&ParamServeur::URL_CADEAUX_ORIGINE, "f10"},
    {&ParamServeur::URL_CADEAUX_LOCALE, "f11"},
    {&ParamServeur::URL_TXT_LEGAL_BOUTIQUE, "f13"},
};
// Init checks and fills these rows, and RestaurerValeursIntegrees clears them, so a new page needs
// only its row here and its static string.
const Reglage kPages[] = {
    {&ParamServeur::URL_LEARN_MORE, "a26"},
    {&ParamServeur::URL_WINNERS, "a23"},
    {&ParamServeur::URL_PRIZES, "a23"},
    {&ParamServeur::URL_FGA_RULES, "a42"},
    {&ParamServeur::URL_GAME_RULES, "a30"},
    {&ParamServeur::URL_SWEEP_RULES, "a29"},
    {&ParamServeur::URL_POLICIES, "a28"},
    {&ParamServeur::URL_AIDE, "a55"},
    {&ParamServeur::URL_AIDE_CAVERNE, "a40"},
    {&ParamServeur::URL_AIDE_M3, "a18"},
    {&ParamServeur::URL_COURONNES, "a52"},
    {&ParamServeur::URL_VALIDE_CADEAU, "a12"},
    {&ParamServeur::URL_FB_FEED, "a43"},
    {&ParamServeur::URL_INFO_MIGRATION, "a39"},
    {&ParamServeur::URL_FRAME_PROFIL, "a64"},
    {&ParamServeur::URL_FRAME_MESSAGERIE, "a65"},
};

// Null counts as a text, so the server may leave an address blank but may not drop its key.
bool estTexte(const platform::Json& urls, const char* cle) {
    auto it = urls.find(cle);
    return it != urls.end() && (it->is_string() || it->is_null());
}

// Call it only for a key that estTexte has accepted; null then becomes "".
std::string texte(const platform::Json& urls, const char* cle) {
    const auto& v = urls.at(cle);
    return v.is_string() ? v.get<std::string>() : std::string();
}

// A list entry as text: strings as they are, null as "", anything else as its JSON.
std::string entreeTexte(const platform::Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return {};
    return platform::toCompactJson(v);
}

// Lists are optional: a missing key or another type gives nullptr, which is no reason to refuse
// the object.
const platform::Json* liste(const platform::Json& urls, const char* cle) {
    auto it = urls.find(cle);
    return it != urls.end() && it->is_array() ? &*it : nullptr;
}

// Keeps order and count, a null entry becoming "", so indexes still match the server's list.
std::vector<std::string> textes(const platform::Json& l) {
    std::vector<std::string> out;
    out.reserve(l.size());
    for (const auto& v : l) out.push_back(entreeTexte(v));
    return out;
}

// A music length, read leniently as the server writes numbers, in the invariant
// culture; nothing when it is no number.
std::optional<float> longueur(const platform::Json& v) {
    if (v.is_null()) return 0.0f;
    if (v.is_boolean()) return v.get<bool>() ? 1.0f : 0.0f;
    if (v.is_number()) return static_cast<float>(v.get<double>());
    if (!v.is_string()) return std::nullopt;
    const auto& s = v.get_ref<const std::string&>();
    double d = 0;
    const char* debut = s.data();
    // from_chars takes no leading plus sign, so "+12.5" is read from the 1 on and gives 12.5.
    if (!s.empty() && s[0] == '+') ++debut;
    auto [fin, ec] = std::from_chars(debut, s.data() + s.size(), d);
    // The whole text must be consumed: "12,5" stops at the comma and is refused, as are "" and
    // "inf".
    if (ec != std::errc() || fin != s.data() + s.size() || !std::isfinite(d)) return std::nullopt;
    return static_cast<float>(d);
}

void refuser(const std::string& raison) {
    platform::logLine(platform::LogLevel::Error, "[ParamServeur] Init refused: " + raison);
}
}  // namespace

bool (*ParamServeur::EstAppareilSD)() = &pasSD;
platform::Delegate<const std::vector<float>&> ParamServeur::OnLongueursMusiques;

platform::HookStates ParamServeur::Hooks() {
    // Each flag is true while its hook still has its default or is unset.
    return {{"ParamServeur.EstAppareilSD", EstAppareilSD == &pasSD},
            {"ParamServeur.OnLongueursMusiques", OnLongueursMusiques.isNull()}};
}

// Recomputes URL_PING with the base. Error logger slots were joined to the base when written and
// keep the old one.
void ParamServeur::SetURLBase(std::string url) {
    URL_BASE = std::move(url);
    URL_PING = URL_BASE + std::string(Settings::CHEMIN_PING);
}

void ParamServeur::RestaurerValeursIntegrees() {
    for (auto& s : ACTIONS_URLS) s.clear();
    URL_BASE = std::string(Settings::URL_BASE);
    // No row of kSlots names INIT, so Init leaves this path in place.
    ACTIONS_URLS[static_cast<std::size_t>(A::INIT)] = std::string(Settings::CHEMIN_INIT);
    ACTIONS_URLS[static_cast<std::size_t>(A::ERROR_LOGGER)] = URL_BASE + std::string(Settings::CHEMIN_LOG_ERREURS);
    for (const auto& r : kTextes) r.cible->clear();
    for (const auto& r : kPages) r.cible->clear();
    URL_IMAGES_MATCH3.clear();
    URL_MUSIQUES.clear();
    URL_IMAGES_FEED.clear();
    // Passes the base through the setter so that URL_PING is derived from it as well.
    SetURLBase(URL_BASE);
}

namespace {
// The class's built-in values exist before any use, as for a class initialiser.
const bool kInitialise = (ParamServeur::RestaurerValeursIntegrees(), true);
}  // namespace

// Returns false, with the reason logged, when the object is refused. An optional list that is
// absent keeps its earlier value, while an empty array clears it.
bool ParamServeur::Init(const platform::Json& urls) {
    if (!urls.is_object()) {
        refuser("the address object is not an object");
        return false;
    }
    // Check everything first, so that a bad object leaves no setting half written.
    for (const auto& r : kTextes)
        if (!estTexte(urls, r.cle)) return refuser(std::string("key ") + r.cle + " missing or not a text"), false;
    for (const auto& s : kSlots)
        if (!estTexte(urls, s.cle)) return refuser(std::string("key ") + s.cle + " missing or not a text"), false;
    for (const auto& r : kPages)
        if (!estTexte(urls, r.cle)) return refuser(std::string("key ") + r.cle + " missing or not a text"), false;
    std::vector<float> longueurs;
    if (const auto* l = liste(urls, "f14")) {
        for (const auto& v : *l) {
            auto f = longueur(v);
            if (!f) return refuser("an entry of f14 is no number"), false;
            longueurs.push_back(*f);
        }
        // Extra lengths are cut off with a warning; a shorter list is passed on without padding.
        if (longueurs.size() > NB_LONGUEURS_MUSIQUE) {
            platform::logLine(platform::LogLevel::Warning,
                              "[ParamServeur] f14 has " + std::to_string(longueurs.size()) + " lengths, kept " +
                                  std::to_string(NB_LONGUEURS_MUSIQUE));
            longueurs.resize(NB_LONGUEURS_MUSIQUE);
        }
    }

    URL_TEXTES = texte(urls, "f1");
    if (const auto* l = liste(urls, "f2")) {
        URL_IMAGES_MATCH3 = textes(*l);
        // Only the first entry is adapted for SD devices; the others stay as the server sent them.
        if (!URL_IMAGES_MATCH3.empty() && EstAppareilSD && EstAppareilSD())
            RemplacerTout(URL_IMAGES_MATCH3[0], "tavra/", "tavra_sd/");
    }
    if (const auto* l = liste(urls, "f3")) URL_MUSIQUES = textes(*l);
    // Called even without f14, then with an empty list. Handlers already see the new URL_MUSIQUES,
    // but the action slots and pages are still the old ones.
    OnLongueursMusiques(longueurs);
    if (const auto* l = liste(urls, "f4")) URL_IMAGES_FEED = textes(*l);
    for (const auto& r : kTextes)
        if (r.cible != &URL_TEXTES) *r.cible = texte(urls, r.cle);
    for (const auto& s : kSlots) {
        std::string v = texte(urls, s.cle);
        // The logger slots hold full addresses, unlike the others, which GetURL completes on each
        // call.
        if (s.action == A::ERROR_LOGGER || s.action == A::ERROR_LOGGER_2) v = URL_BASE + v;
        ACTIONS_URLS[static_cast<std::size_t>(s.action)] = std::move(v);
    }
    for (const auto& r : kPages) *r.cible = texte(urls, r.cle);
    return true;
}

std::string ParamServeur::AvecPrefixe(std::string_view url) {
    // A text with "http" anywhere in it is returned unchanged; "x.php" becomes URL_BASE followed
    // by "x.php".
    if (url.find("http") != std::string_view::npos) return std::string(url);
    return URL_BASE + std::string(url);
}

// Gives "" for a number out of range or an unfilled slot, rather than the bare base address.
std::string ParamServeur::GetURL(ActionsServeur action) {
    const auto i = static_cast<std::int32_t>(action);
    if (i < 0 || i >= NB_ACTIONS_SERVEUR) return {};
    const std::string& slot = ACTIONS_URLS[static_cast<std::size_t>(i)];
    if (slot.empty()) return {};
    // Already joined to the base when stored; AvecPrefixe would add it a second time if the base
    // had no "http".
    if (action == A::ERROR_LOGGER || action == A::ERROR_LOGGER_2) return slot;
    return AvecPrefixe(slot);
}
