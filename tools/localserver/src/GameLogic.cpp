/*
 * Answers the game client's actions, mostly as JSON built from fixture templates overlaid with the
 * player's own state. Control starts at init, which hands out a session id; login ties that id to
 * a player, and the other player actions find the player again through it. An action works on a
 * copy of the player, so a change lasts only once it is put back in players_. The sessions,
 * profile cards and sub-services such as match3_, mail_ and social_ are shared between requests
 * and guarded by mutex_, which public methods take and helpers such as playerOf and levelObject
 * expect to be held already.
 */
#include "GameLogic.h"

#include "LevelActions.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>

#include "net/Vigenere.h"

namespace localserver {

using platform::Json;

// The default clock, in whole seconds. Waits, bonus days and offer windows in this class are
// computed in that unit, so a clock passed to the constructor must count seconds too.
long long unixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

namespace {
constexpr const char* kSessionUnknown = "ERREUR SITE DECO";
// Caps both the ids given out by init and the sessions tied to a player by login. Each list drops
// its oldest entry once it grows past this.
constexpr std::size_t kMaxSessions = 4096;

// Exactly two lower-case ASCII letters: "fr" passes, "FR" and "fr-FR" do not.
bool isLangCode(const std::string& s) {
    return s.size() == 2 && s[0] >= 'a' && s[0] <= 'z' && s[1] >= 'a' && s[1] <= 'z';
}

// Reads an optional minus and digits, nothing else: "", "-", "+5" and "12a" give nullopt rather
// than a partial number.
std::optional<long long> parseDecimal(const std::string& s) {
    // At most 18 characters keeps the running value below 10^18, which fits a long long, so the
    // multiplication below cannot overflow.
    if (s.empty() || s.size() > 18) return std::nullopt;
    long long v = 0;
    std::size_t i = 0;
    bool negative = s[0] == '-';
    if (negative) ++i;
    if (i == s.size()) return std::nullopt;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        v = v * 10 + (s[i] - '0');
    }
    return negative ? -v : v;
}

// Walks nested objects key by key and gives the fallback as soon as a step is missing, is not an
// object, or ends on something other than an integer. A fixture that leaves out a setting
// therefore still works, with the default named at the call.
int intIn(const Json& j, std::initializer_list<const char*> path, int fallback) {
    const Json* at = &j;
    for (const char* key : path) {
        if (!at->is_object()) return fallback;
        auto it = at->find(key);
        if (it == at->end()) return fallback;
        at = &*it;
    }
    return at->is_number_integer() ? at->get<int>() : fallback;
}

// The score of a save record: "<hex>_<score>_<hex>".
int scoreOf(const std::string& text) {
    // The text between the first and last underscore is the score: "1a_250_ff" gives 250. With no
    // underscore, or just one, there is no middle part and the score is 0; so it is for a middle
    // part that is not a number or lies outside 0 to 999,999,999.
    auto first = text.find('_');
    auto last = text.rfind('_');
    if (first == std::string::npos || last == first) return 0;
    auto v = parseDecimal(text.substr(first + 1, last - first - 1));
    return v && *v >= 0 && *v < 1'000'000'000 ? static_cast<int>(*v) : 0;
}

// A missing key, a value that is not a string and a non-object all read as an empty string, so
// callers can compare the result without checking the type first.
std::string textIn(const Json& j, const char* key) {
    if (!j.is_object()) return {};
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// An empty reply whose echoed id sits under service.idKey.
ActionReply shaped(const char* service, const char* idKey) {
    ActionReply r;
    r.serviceKey = service;
    r.idKey = idKey;
    return r;
}

// The common answer when a request's session leads to no usable player. It carries plain text and
// leaves the service key and body as they are by default.
ActionReply missingSession() {
    ActionReply r;
    r.plainText = kSessionUnknown;
    return r;
}
}  // namespace

// Gives any field as text: a string as it is, null or an absent field as "", anything else as its
// JSON form, so the number 12 becomes "12". Use fields.contains where absent and empty must be
// told apart, as popupNotifs does.
std::string ActionRequest::text(const char* key) const {
    auto it = fields.find(key);
    if (it == fields.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_null()) return {};
    return it->dump();
}

// Accepts a JSON integer or a string holding one, so 5 and "5" are the same to the callers. A
// fraction, a boolean or unreadable text gives nullopt, and each caller picks its own default.
std::optional<long long> ActionRequest::integer(const char* key) const {
    auto it = fields.find(key);
    if (it == fields.end()) return std::nullopt;
    if (it->is_number_integer()) return it->get<long long>();
    if (it->is_string()) return parseDecimal(it->get<std::string>());
    return std::nullopt;
}

// An empty clock or log gets a working default, so clock_ and log_ can be called without a test
// anywhere in the class.
GameLogic::GameLogic(const Fixtures& fixtures, PlayerStore& players, Clock clock, Log log)
    : fixtures_(fixtures),
      players_(players),
      rng_(std::random_device{}()),
      clock_(clock ? std::move(clock) : unixNow),
      log_(log ? std::move(log) : [](const std::string&) {}) {}

// Draws from rng_, which is shared, so the caller must hold mutex_. Two zero-padded groups of 16
// hex digits make 32 characters; the 33rd byte of the buffer is the terminator.
std::string GameLogic::newSession() {
    char buf[33];
    std::snprintf(buf, sizeof buf, "%016llx%016llx", static_cast<unsigned long long>(rng_()),
                  static_cast<unsigned long long>(rng_()));
    return buf;
}

// Takes mutex_ itself, unlike playerOf. The page methods therefore call it before they take the
// lock, not after.
std::optional<long long> GameLogic::playerOfSession(const std::string& session) const {
    std::lock_guard lock(mutex_);
    auto it = sessionPlayers_.find(session);
    if (it == sessionPlayers_.end()) return std::nullopt;
    return it->second;
}

// Both tables are asked because they are trimmed separately: a session may have left the issued
// list while a player is still tied to it.
bool GameLogic::knowsSession(const std::string& session) const {
    std::lock_guard lock(mutex_);
    return !session.empty() && (issuedSessions_.count(session) || sessionPlayers_.count(session));
}

namespace {
// What a complete profile holds: the gifts can be sent.
constexpr const char* kChampsComplets[] = {"prenom", "nom", "email", "adresse_1", "cp", "ville"};
}  // namespace

// The gems promised for a complete profile, or 0 when the fixture gives no integer.
int GameLogic::profileBonus() const {
    const Json& b = fixtures_.login()["login"]["bonus_profil"];
    return b.is_number_integer() ? b.get<int>() : 0;
}

std::string GameLogic::languageOf(long long idj) const {
    const auto player = players_.find(idj);
    return player ? player->lang : std::string("fr");
}

// Finds the session's player and first grants the lives that came back while they were away, so
// every action built on it sees an up-to-date count. The result is a copy: the caller must put it
// back for its own changes to last. The caller must hold mutex_.
std::optional<PlayerState> GameLogic::playerOf(const ActionRequest& request) {
    if (request.session.empty()) return std::nullopt;
    auto it = sessionPlayers_.find(request.session);
    if (it == sessionPlayers_.end()) return std::nullopt;
    auto player = players_.find(it->second);
    if (!player) return std::nullopt;
    const int before = player->lives;
    refillLives(*player, clock_());
    // Writes only when a life was actually gained, so plain reads do not touch the store each
    // time.
    if (player->lives != before) players_.put(*player);
    return player;
}

// An unknown mode is refused before anything changes, so false means the mode armed earlier is
// still in force.
bool GameLogic::setMatch3Mode(const std::string& mode) {
    if (!Match3Actions::isMode(mode)) return false;
    std::lock_guard lock(mutex_);
    match3_.arm(mode);
    return true;
}

void GameLogic::resetCups() {
    std::lock_guard lock(mutex_);
    match3_.resetCups();
}

void GameLogic::refillLives(PlayerState& player, long long now) const {
    // The wait for one life comes from the fixture, 1800 seconds by default. The floor of 60 also
    // keeps the loop below moving forward when the fixture says 0 or less.
    const long long wait = std::max(60, intIn(fixtures_.match3()["service_m3"], {"param", "vie", "attente"}, 1800));
    if (player.lives >= player.livesMax) {
        player.nextLifeAt = 0;
        return;
    }
    // A player short of lives with no countdown running starts one now. Zero stands for "no
    // countdown", which is what the client is sent when the lives are full.
    if (player.nextLifeAt <= 0) player.nextLifeAt = now + wait;
    // Catches up on several lives at once and keeps the remainder. With a wait of 1800, 2 lives of
    // 5, nextLifeAt 1000 and now 3000: the third life moves the time to 2800, the fourth to 4600,
    // and the loop stops with 1600 seconds left to wait.
    while (player.lives < player.livesMax && now >= player.nextLifeAt) {
        ++player.lives;
        player.nextLifeAt += wait;
    }
    if (player.lives >= player.livesMax) player.nextLifeAt = 0;
}

// Stops at zero, then lets refillLives start the countdown. One that is already running keeps its
// time, so losing a second life does not push back the next one.
void GameLogic::loseLife(PlayerState& player, long long now) const {
    player.lives = std::max(0, player.lives - 1);
    refillLives(player, now);
}

// Turns the number shown to a player back into the internal id. The text is three check letters, a
// dash, then digits that may be grouped by dashes. The letters must match in upper case; then
// "12-345" is read as 12345 and the fixtures' uidAdd is taken off. Anything malformed, or a result
// below 1, gives nullopt.
std::optional<long long> GameLogic::decodePlayerNumber(const std::string& text) const {
    if (text.size() < 5 || text[3] != '-') return std::nullopt;
    // The check letters are the grouped digits ciphered with themselves: a number
    // typed or altered by hand does not log anyone in.
    const std::string grouped = text.substr(4);
    std::string check = Vigenere::CrypteVigenere(grouped, grouped, true).substr(0, 3);
    for (char& c : check)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (check != text.substr(0, 3)) return std::nullopt;
    std::string digits;
    for (char c : grouped)
        if (c != '-') digits.push_back(c);
    auto visible = parseDecimal(digits);
    if (!visible || *visible < 0) return std::nullopt;
    long long idj = *visible - fixtures_.uidAdd();
    if (idj < 1) return std::nullopt;
    return idj;
}

// The first step of a run: copies the init fixture, stamps it with the request's id and the time,
// and adds a fresh session id. No player is involved yet; login makes that link.
ActionReply GameLogic::init(const ActionRequest& request) {
    ActionReply r;
    r.body = fixtures_.init();
    r.serviceKey = "ij";
    r.idKey = "x";
    auto& ij = r.body["ij"];
    ij["x"] = request.xmlId;
    ij["ts"] = clock_();
    std::lock_guard lock(mutex_);
    const std::string session = newSession();
    ij["session"] = session;
    // Only a session this server gave out can log in.
    if (issuedSessions_.insert(session).second) {
        issuedOrder_.push_back(session);
        // The set answers lookups and the queue remembers the order of issue, so both must be
        // trimmed together. The 4097th id pushes out the first.
        while (issuedOrder_.size() > kMaxSessions) {
            issuedSessions_.erase(issuedOrder_.front());
            issuedOrder_.pop_front();
        }
    }
    return r;
}

// Resolves the player, counts the visit, ties the session to the player, then builds the home
// reply. With versionTwo the player is found by the coded number alone; otherwise by the device
// id. When neither finds anyone and no bad number was sent, a new account is made.
ActionReply GameLogic::login(const ActionRequest& request, bool versionTwo) {
    ActionReply r = shaped("login", "xml_id");
    std::string lang = request.text("device_lang");
    // Lower-cased before the check, so "EN" is accepted as "en". Anything that is still not two
    // letters, such as "fr_FR", falls back to "fr".
    std::transform(lang.begin(), lang.end(), lang.begin(), [](unsigned char c) { return std::tolower(c); });
    if (!isLangCode(lang)) lang = "fr";
    const std::string device = request.text("device_id");
    // One lock over the lookup, the creation and the visit: two logins of one
    // device never make two accounts, and no write is lost between them.
    std::lock_guard lock(mutex_);
    // A session is good if init issued it or if a player is already tied to it, so a client can
    // log in again after its id has dropped off the issued list.
    if (request.session.empty() ||
        (!issuedSessions_.count(request.session) && !sessionPlayers_.count(request.session)))
        return missingSession();

    std::optional<PlayerState> player;
    bool isNew = false;
    if (versionTwo) {
        auto coded = request.text("no_joueur_a_decoder");
        if (!coded.empty()) {
            auto idj = decodePlayerNumber(coded);
            if (idj) player = players_.find(*idj);
            if (!player) {
                // An unknown number: the client forgets it and logs in afresh.
                r.body["login"] = {{"xml_id", request.xmlId}, {"status", "idj_invalide"}};
                // Returns before the visit is counted or the session tied, so a wrong number
                // leaves no trace in the player data.
                return r;
            }
        }
    } else {
        // An empty result here is not an error: it leads to the creation of an account below.
        player = players_.findByDevice(device);
    }
    if (!player) {
        // An account comes only from a device that names itself.
        if (device.empty()) return missingSession();
        player = players_.create(device, lang);
        // A new player starts with the lives of match3.json's "capital" (5 as shipped).
        player->lives = std::clamp(intIn(fixtures_.match3()["service_m3"], {"capital", "vie", "quant"}, player->lives), 0,
                                   player->livesMax);
        // Decides the parts of the reply that differ for a first login: the welcome popup, the
        // home popups and the question about notifications.
        isNew = true;
    }
    // From here on the copy gathers the visit, the starting lives and the bonus offer, and one put
    // stores them all.
    player->visits += 1;
    // The day's bonus is offered once and kept with the player in the same write.
    std::optional<Json> bonus;
    if (const Json& home = fixtures_.home(); home.contains("bonus_du_jour"))
        bonus = dailyBonus_.offer(*player, clock_() / 86400, home["bonus_du_jour"]);
    // Stored before the reply is built, so the figures sent below are those the store holds.
    players_.put(*player);
    // The result is true only for a session not seen before. Logging in again with the same
    // session replaces its player without queuing it twice, so each session stands in the queue
    // once.
    if (sessionPlayers_.insert_or_assign(request.session, player->idj).second) {
        sessionOrder_.push_back(request.session);
        // Sessions of long-gone runs are forgotten first; a client keeps only its latest.
        while (sessionOrder_.size() > kMaxSessions) {
            sessionPlayers_.erase(sessionOrder_.front());
            sessionOrder_.pop_front();
        }
    }

    // Read again at the end by addStartupPopups, so the promotion's window is set around the same
    // time the client is told.
    r.body["heure"] = clock_();
    // Copies the whole login template; the lines after it overwrite the parts that belong to this
    // player. Anything set on r.body["login"] before this point would be lost.
    r.body["login"] = fixtures_.login()["login"];
    auto& login = r.body["login"];
    login["xml_id"] = request.xmlId;
    auto& info = login["info_joueur"];
    info["id"]["idj"] = player->idj;
    info["id"]["lang"] = player->lang;
    info["id"]["isFBuser"] = fbLinks_.contains(player->idj);
    info["consommable"]["gem"] = player->gems;
    info["tirelire"]["montant_usd"] = player->piggyBankCents;
    info["consommable"]["jetons"] = player->tokens;
    info["commercial"]["jours_visites"] = player->visits;
    // The shared data travels as JSON text inside a string, not as a nested object.
    login["shared"] = {{"datas", platform::toCompactJson(player->sharedData)}};
    // A bonus already granted is promised no more.
    if (player->profileBonusGiven) login["bonus_profil"] = 0;
    // Replaces the template's popup list. It has to come before the two calls below, which may add
    // their own popups to it.
    if (isNew) login["popup"] = Json::array({fixtures_.welcomePopup()});
    addHomeParts(login, *player, isNew, bonus);
    social_.addLoginParts(login);
    // The start-up switch's messages go after the home ones, and its promotion wins.
    addStartupPopups(login, r.body["heure"]);
    return r;
}

// Called under the lock the login holds.
void GameLogic::addHomeParts(Json& login, const PlayerState& player, bool isNew, const std::optional<Json>& bonus) {
    const Json& home = fixtures_.home();
    const long long now = clock_();
    // A card or offer with "duree" runs from a minute ago for that many seconds.
    auto timed = [now](Json list) {
        // Works on its own copy of the list, so the fixture keeps its "duree" for the next login.
        // Something other than a list becomes an empty one.
        if (!list.is_array()) return Json::array();
        for (auto& e : list) {
            if (!e.is_object() || !e.contains("duree")) continue;
            // With a "duree" of 3600 at time 10000, the entry runs from 9940 to 13600. A "duree"
            // that is not an integer counts as 0, so the entry ends at the time of the login.
            const long long d = e["duree"].is_number_integer() ? e["duree"].get<long long>() : 0;
            e.erase("duree");
            e["from"] = now - 60;
            e["to"] = now + d;
        }
        return list;
    };
    if (home.contains("notif")) login["notif"] = timed(home["notif"]);
    if (home.contains("popup_commercial")) login["popup_commercial"] = timed(home["popup_commercial"]);
    // Added after whatever list is there. A new player is left out and keeps just the welcome
    // popup from this stage.
    if (!isNew && home.contains("popup") && home["popup"].is_array()) {
        if (!login["popup"].is_array()) login["popup"] = Json::array();
        for (const auto& p : home["popup"]) login["popup"].push_back(p);
    }
    if (bonus) login["bonus_du_jour"] = *bonus;
    login["popup_autorisation_notif"] = isNew ? 1 : 0;
    login["boutons"]["message_clignote"] = mail_.unread(player.idj) > 0;
}

// Records the player's answer about notifications in memory and acknowledges it.
ActionReply GameLogic::popupNotifs(const ActionRequest& request) {
    std::lock_guard lock(mutex_);
    auto player = playerOf(request);
    if (!player) return missingSession();
    NotifAnswer a;
    a.idj = player->idj;
    a.service = static_cast<int>(request.integer("service").value_or(0));
    // An absent id and an empty one are kept apart: the field stays unset in the first case and is
    // "" in the second. The log line below relies on this.
    if (request.fields.contains("notif_id")) a.notifId = request.text("notif_id");
    notifAnswers_.push_back(a);
    // The registration id identifies the phone: the log says only whether there is one.
    if (log_)
        log_("POPUP_NOTIFS service " + std::to_string(a.service) +
             (a.notifId ? (a.notifId->empty() ? " without id" : " with id") : ""));
    return acknowledge(request, "fonctions_notif", "xml_id");
}

std::vector<GameLogic::NotifAnswer> GameLogic::notifAnswers() const {
    std::lock_guard lock(mutex_);
    return notifAnswers_;
}

namespace {
// An empty string counts as blank too, since no character other than a space or tab is found in
// it.
bool blank(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }
}  // namespace

// "choix" selects which part of the profile card to check and save. "cas" answers 0 when accepted,
// otherwise the number of the first check that failed, and a refused part leaves the card
// unchanged. The card is kept in profiles_, not in the player store, and this path grants no
// bonus; profilePage does that.
ActionReply GameLogic::profil(const ActionRequest& request) {
    std::lock_guard lock(mutex_);
    auto player = playerOf(request);
    if (!player) return missingSession();
    ActionReply r = acknowledge(request, "profil", "xml_id");
    const int choix = static_cast<int>(request.integer("choix").value_or(0));
    Json& fiche = profiles_[player->idj];
    // A player's first access creates an empty entry, which must be made an object before fields
    // are read from it.
    if (!fiche.is_object()) fiche = Json::object();
    Json maj = Json::object();
    int cas = 0;
    // A missing or unreadable number becomes -1, which fails each of the checks below, so absence
    // needs no case of its own.
    auto num = [&](const char* k) { return request.integer(k).value_or(-1); };
    switch (choix) {
        case 2: {
            const std::string nom = request.text("nom"), prenom = request.text("prenom"), email = request.text("email");
            cas = blank(nom) ? 1 : blank(prenom) ? 2 : email.find('@') == std::string::npos ? 4 : 0;
            if (cas == 0) {
                // Compared before the new address is stored two lines down; afterwards the two
                // would be equal and the flag could not be true. Saving the same address again
                // gives false.
                maj["mail_sent"] = fiche.value("email", std::string()) != email;
                fiche["nom"] = maj["nom"] = nom;
                fiche["prenom"] = maj["prenom"] = prenom;
                fiche["email"] = maj["email"] = email;
            }
            break;
        }
        case 3: {
            // Only the first address line, the postcode, the town and a positive country number
            // are required. The second line and the phone numbers are stored even when empty.
            const std::string ad = request.text("adresse_1"), cp = request.text("cp"), ville = request.text("ville");
            cas = blank(ad) ? 1 : blank(cp) ? 2 : blank(ville) ? 3 : num("pays") <= 0 ? 4 : 0;
            if (cas == 0)
                for (const char* k : {"adresse_1", "adresse_2", "cp", "ville", "tel_fixe", "tel_mobile"})
                    fiche[k] = maj[k] = request.text(k);
            if (cas == 0) fiche["pays"] = maj["pays"] = num("pays");
            break;
        }
        case 4: {
            const long long j = num("jours"), m = num("mois"), a = num("an"), g = num("genre");
            // A missing date part fails its range as -1 and gives 1; the gender is looked at only
            // once the date has passed, and gives 2 unless it is 1 or 2.
            cas = (j < 1 || j > 31 || m < 1 || m > 12 || a < 1900 || a > 2100) ? 1 : (g != 1 && g != 2) ? 2 : 0;
            if (cas == 0) {
                fiche["naissance"] = maj["naissance"] = {{"d", j}, {"m", m}, {"y", a}};
                fiche["genre"] = maj["genre"] = g;
            }
            break;
        }
        // Only reports whether an e-mail is on the card: 0 if there is one, 1 if not.
        case 5: cas = fiche.contains("email") ? 0 : 1; break;
        case 8: {
            // The password is checked and forgotten: never stored, never logged.
            const std::string pass = request.text("pass");
            // The tests run in order, so a short password with a space gives 7, not 8. "123456" is
            // just long enough to pass the length test and is caught by the last one, as 9.
            cas = pass.size() < 6 ? 7 : pass.find(' ') != std::string::npos ? 8
                  : (pass == "password" || pass == "123456") ? 9 : 0;
            break;
        }
        default: {
            // A copy, so the extra "imel" fields sent to the client do not end up on the stored
            // card. This branch also serves a missing "choix" and returns without the "maj" part
            // or a log line.
            Json joueur = fiche;
            if (joueur.contains("email")) joueur["imel"] = joueur["email"];
            joueur["imel_valide"] = 0;
            r.body["profil"]["joueur"] = joueur;
            r.body["profil"]["liste_pays"] = Json::array({{{"data", 33}, {"label", "France"}},
                                                          {{"data", 1}, {"label", "USA"},
                                                           {"object", {{"states", Json::array({{{"data", 101}, {"label", "Texas"}}})}}}}});
            return r;
        }
    }
    maj["cas"] = cas;
    r.body["profil"]["maj"] = maj;
    if (log_) log_("PROFIL choix " + std::to_string(choix) + " cas " + std::to_string(cas));
    return r;
}

std::string GameLogic::profilePage(const std::string& session, const AccountPages::Champs* envoi,
                                   const std::string& action) {
    // Done before the lock below, because playerOfSession takes mutex_ on its own.
    const auto idj = playerOfSession(session);
    if (!idj) return AccountPages::SignedOut(true, "en");
    std::lock_guard lock(mutex_);
    const std::string langue = languageOf(*idj);
    Json& fiche = profiles_[*idj];
    if (!fiche.is_object()) fiche = Json::object();
    // No submitted form means the page is just being opened: it shows the card as stored.
    if (!envoi) return AccountPages::ProfileForm(fiche, action, "", langue);
    if (const std::string refus = AccountPages::ProfileRefusal(*envoi, langue); !refus.empty()) {
        // On a refusal the form is filled with what was typed rather than the stored card, so the
        // player can correct it. Nothing has been saved at this point.
        Json saisi = Json::object();
        for (const auto& [k, v] : *envoi) saisi[k] = v;
        if (log_) log_("PROFIL page refused");
        return AccountPages::ProfileForm(saisi, action, refus, langue);
    }
    Json maj = Json::object();
    std::string champs;
    for (const char* k : AccountPages::kProfileFields) {
        const auto it = envoi->find(k);
        // Fields outside kProfileFields are ignored, and a known field that was not sent keeps its
        // earlier value.
        if (it == envoi->end()) continue;
        fiche[k] = maj[k] = it->second;
        champs += (champs.empty() ? "" : ",") + std::string(k);
    }
    // The bonus the login promises is granted once, the first time the name,
    // e-mail and postal address are all given.
    int bonus = 0;
    // Tests the merged card, not just this form, so details given over several visits add up to a
    // complete profile.
    const bool complet = std::all_of(std::begin(kChampsComplets), std::end(kChampsComplets),
                                     [&](const char* k) { return !blank(fiche.value(k, std::string())); });
    if (auto player = players_.find(*idj); complet && player && !player->profileBonusGiven) {
        bonus = std::max(0, profileBonus());
        // Set even when the bonus is 0, and stored in the same put as the gems, so a later save of
        // the page cannot grant it again. Login reads this flag to stop promising the bonus.
        player->profileBonusGiven = true;
        player->gems += bonus;
        players_.put(*player);
    }
    // The field names only: what the player wrote stays out of the log.
    if (log_) log_("PROFIL page saved: " + champs + (bonus > 0 ? ", bonus " + std::to_string(bonus) : ""));
    return AccountPages::ProfileSaved(maj, bonus, langue);
}

// Shows the form when nothing was submitted; otherwise passes the fields to mail_.sendMessage, the
// same call sendMessages uses, so the page and the game share one set of rules for messages.
std::string GameLogic::writeMessagePage(const std::string& session, const AccountPages::Champs* envoi,
                                        const std::string& action) {
    const auto idj = playerOfSession(session);
    if (!idj) return AccountPages::SignedOut(false, "en");
    std::lock_guard lock(mutex_);
    const std::string langue = languageOf(*idj);
    if (!envoi) return AccountPages::MessageForm(action, {}, "", langue);
    ActionRequest r;
    r.session = session;
    // Rebuilds the form as an ActionRequest, since that is what the mail service reads its fields
    // from.
    for (const auto& [k, v] : *envoi) r.fields[k] = v;
    Json service = Json::object();
    const std::string ligne = mail_.sendMessage(*idj, r, service);
    if (log_) log_(ligne + " (written on the page)");
    // The mail service's own verdict picks the page. On a refusal the form comes back with the
    // text as typed.
    if (service["etat"].value("autorise", std::string()) == "1") return AccountPages::MessageSent(langue);
    return AccountPages::MessageForm(action, *envoi, AccountPages::MessageRefusal(langue), langue);
}

void GameLogic::addStartupPopups(Json& login, const Json& heure) const {
    const Json& sp = fixtures_.startupPopups();
    const auto active = sp.find("active");
    // Only a JSON true switches this on. Without it, the popups and the promotion set by
    // addHomeParts stay as they are.
    if (active == sp.end() || !active->is_boolean() || !active->get<bool>()) return;
    // Starts from the list already in the reply, so the welcome and home popups are kept ahead of
    // these messages.
    Json liste = login.contains("popup") && login["popup"].is_array() ? login["popup"] : Json::array();
    if (const auto m = sp.find("messages"); m != sp.end() && m->is_array())
        for (const auto& e : *m) liste.push_back(e);
    login["popup"] = std::move(liste);
    const auto promo = sp.find("promo");
    if (promo == sp.end() || !promo->is_object() || !heure.is_number()) return;
    // The offer runs around the server's clock of this login.
    const long long maintenant = heure.get<long long>();
    Json offre = *promo;
    // By default the offer opened an hour ago and ends a day from now: a login at 100000 gives
    // 96400 to 186400.
    offre["from"] = maintenant - promo->value("starts_before", 3600LL);
    offre["to"] = maintenant + promo->value("ends_after", 86400LL);
    // These two keys only serve to work out the window, so they are taken out of what the client
    // receives.
    offre.erase("starts_before");
    offre.erase("ends_after");
    // Replaces the list instead of adding to it, which is why login must call this after
    // addHomeParts.
    login["popup_commercial"] = Json::array({offre});
}

// Starts from the fixture's capital and overwrites the gems and lives with the player's; its other
// entries pass through unchanged.
Json GameLogic::capital(const PlayerState& player) const {
    Json c = fixtures_.match3()["service_m3"].value("capital", Json::object());
    c["gem"] = player.gems;
    c["vie"] = {{"quant", player.lives}, {"next", player.nextLifeAt}, {"max", player.livesMax}};
    return c;
}

// Builds the complete level reply from the template and the state at the time of the call. It
// changes nothing about the player, so callers must apply their changes first. match3 then
// overwrites the parts that depend on what just happened.
Json GameLogic::levelObject(const PlayerState& player, const std::string& cas, int init) {
    Json m = fixtures_.match3()["service_m3"];
    // A level in progress wins over the highest one reached. That one is capped because winning
    // the last level moves levelReached one past it: 101 with 100 levels shows level 100.
    const int number = player.levelInProgress.is_object() && player.levelInProgressNumber > 0
                           ? player.levelInProgressNumber
                           : std::min(player.levelReached, fixtures_.lastLevel());
    const auto& level = fixtures_.level(number);
    m["init"] = init;
    m["cas"] = cas;
    applySaveIntervals(fixtures_.levelSaves(), m);
    m["capital"] = capital(player);
    // The objective's "tirelire" is what the player's piggy bank holds; the
    // fixture's figure is what one objective or won level adds to it.
    if (m["objectif"].is_object()) m["objectif"]["tirelire"] = player.piggyBankCents;
    // The rounds of each level, indexed by level number (0 unused).
    Json rounds = Json::array({0});
    for (int n = 1; n <= fixtures_.lastLevel(); ++n) rounds.push_back(fixtures_.level(n).roundMax);
    m["liste_round"] = rounds;
    Json names = Json::array();
    for (const auto& [n, l] : fixtures_.levels()) names.push_back(std::to_string(n));
    m["cadenas"] = names;
    // Keeps the round within the level's own number of rounds, and treats a level that states none
    // as having one.
    const int round = std::min(match3_.roundOf(player.idj), std::max(1, level.roundMax));
    m["niv_affiche"] = {{"niveau", level.number}, {"round", round}, {"round_max", level.roundMax}};

    Json partie;
    partie["etat"] = match3_.etatOf(player.idj);
    partie["sky"] = {{"quant_couleur", level.colours}, {"pourcif_champi", level.mushroomPercent}};
    partie["ligne"] = level.rows;
    partie["colonne"] = level.columns;
    partie["score"] = 0;
    partie["coup"] = level.moves;
    partie["achat"] = 0;
    partie["niveau_max"] = std::min(player.levelReached, fixtures_.lastLevel());
    partie["niveau_max_contest"] = 0;
    partie["plan"] = level.plan;
    // A level left half-played comes back as it was saved (when the record,
    // perhaps edited in the player file, still fits the level).
    const Json& saved = player.levelInProgress;
    // The record must belong to this very level, hold a board that fits its rows and columns, and
    // give a whole number of moves. If any of these fails, the fixture's fresh board set above
    // stays in place.
    if (saved.is_object() && player.levelInProgressNumber == level.number &&
        isValidPlan(saved.value("plan", Json()), level.rows, level.columns) && saved.contains("move") &&
        saved["move"].is_number_integer()) {
        partie["plan"] = saved["plan"];
        partie["coup"] = saved["move"];
        partie["score"] = scoreOf(textIn(saved, "score"));
    }
    partie["info_niv"] = {{"niveau", level.number}, {"round", round}, {"round_max", level.roundMax}};
    partie["autorise_vie"] = player.lives > 0;
    // Between two boards there is no board to resume.
    if (partie["etat"] != "en_cours") partie.erase("plan");
    m["partie"] = std::move(partie);
    return m;
}

// Works in three stages: "cas" selects a branch that changes the player and match3_, one put
// stores the player, and the reply is built from the result. An unknown "cas" changes nothing in
// the branches and simply gets the current level.
ActionReply GameLogic::match3(const ActionRequest& request) {
    std::lock_guard lock(mutex_);
    auto player = playerOf(request);
    if (!player) return missingSession();
    ActionReply r = shaped("service_m3", "xml_id");
    const std::string cas = request.text("cas");
    const int init = static_cast<int>(request.integer("init").value_or(0));
    const Json& tmpl = fixtures_.match3()["service_m3"];

    // Worked out before the branches run, because a win clears the level in progress and may raise
    // levelReached; the reply must still name the level that was played.
    const int playing = player->levelInProgress.is_object() && player->levelInProgressNumber > 0
                            ? player->levelInProgressNumber
                            : std::min(player->levelReached, fixtures_.lastLevel());
    std::string etat = "en_cours";
    bool won = false;
    bool bought = false;          // the purchase of this case was accepted
    bool objectiveWon = false;
    int playedRound = 0;          // the round a win save ended
    if (cas == "creer") {
        // Asking for a new board drops any saved one, even when the player has no life left to
        // play it.
        player->levelInProgress = nullptr;
        player->levelInProgressNumber = 0;
        match3_.takeLoss(player->idj);  // a new board: a loss left pending is over
        if (player->lives < 1) {
            // No life, no board: the replies until the next "creer" say so, so a
            // life bought meanwhile leads back to Play, not to a board never dealt.
            match3_.boardEnded(player->idj, "perdu");
            etat = "perdu";
        } else {
            match3_.newBoard(player->idj);
        }
    } else if (cas == "affiche" && init == 1) {
        // Entering the level screen offers the level's board again; a refresh
        // on the screen keeps the state it finds.
        match3_.newBoard(player->idj);
    } else if (cas == "sauve" || cas == "perdu") {
        // Accepting a loss needs no record, so it skips the parsing and the checks. A save takes
        // its state from the client's record, and an unreadable one leaves the state empty, so no
        // branch below acts on it.
        std::string savedEtat = cas == "perdu" ? "perdu" : "";
        std::optional<Json> record;
        if (savedEtat.empty()) {
            record = platform::parseJson(request.text("partie_client"));
            savedEtat = record ? textIn(*record, "etat") : std::string();
            // A record failing the checks is never kept to resume from; a won or
            // lost one is still counted, the failure only logged.
            if (const auto why = recordRefused(*player, request)) {
                if (savedEtat == "en_cours") {
                    log_("[localserver] level save refused: " + *why);
                    // With the state cleared, the code below neither stores nor counts anything,
                    // and the reply shows the level as it stood before.
                    savedEtat.clear();
                    record.reset();
                } else {
                    log_("[localserver] level save check failed: " + *why);
                }
            }
        }
        // A grouped save sent again through this action keeps the level as the light one does.
        if (savedEtat == "en_cours" && record) storeProgress(*player, *record);
        if (savedEtat == "gagne") {
            won = true;
            player->gems += intIn(tmpl, {"objectif", "reward"}, 0);
            // The objective's piggy-bank share comes with its own request
            // (gain_objectif), once: a won board adds nothing to it.
            // A level of several rounds goes on to its next round; its last round opens the next level.
            playedRound = match3_.roundOf(player->idj);
            // The maximum protects earlier progress: winning level 3 again with level 10 reached
            // leaves 10, while winning level 10 opens 11.
            if (match3_.roundWon(player->idj, fixtures_.level(playing).roundMax))
                player->levelReached = std::max(player->levelReached, playing + 1);
        } else if (savedEtat == "perdu" && cas == "sauve") {
            // The loss save takes the life; accepting the loss ("perdu") then
            // takes none, and a move purchase gives it back.
            loseLife(*player, clock_());
            match3_.lossSaved(player->idj);
        } else if (savedEtat == "perdu") {
            match3_.takeLoss(player->idj);
        }
        if (savedEtat == "gagne" || savedEtat == "perdu") {
            etat = savedEtat;
            // A finished board cannot be resumed, so its save goes for a win as for a loss.
            player->levelInProgress = nullptr;
            player->levelInProgressNumber = 0;
        }
        // A won board, or a loss accepted, leaves no board in play; a loss
        // saved can still be bought back with moves.
        if (savedEtat == "gagne" || cas == "perdu") match3_.boardEnded(player->idj, savedEtat);
    } else if (cas == "achat_vie") {
        int cost = intIn(tmpl, {"param", "vie", "cout"}, 0);
        // Refused when the lives are already full, so no gems are spent for nothing. One purchase
        // fills all the lives, and the countdown is cleared with it.
        if (player->gems >= cost && player->lives < player->livesMax) {
            player->gems -= cost;
            player->lives = player->livesMax;
            player->nextLifeAt = 0;
            bought = true;
        }
    } else if (cas == "achat_complement") {
        // The objective's complement for its gems (none when the level names no price).
        bought = match3_.charge(*player, std::max(0, intIn(tmpl, {"objectif", "achat_complement"}, 0)));
    } else if (cas == "achat_coups") {
        // Moves only for their gems: a refusal leaves the gems and the moves as they were.
        const int cost = std::max(0, intIn(tmpl, {"achat_coup", "prix"}, 0));
        bought = match3_.charge(*player, cost);
        // The order of the test matters: takeLoss is reached only after payment, so a refused
        // purchase leaves the loss pending. The life given back is the one the loss save took, and
        // the cap keeps the count within livesMax.
        if (bought && match3_.takeLoss(player->idj)) player->lives = std::min(player->livesMax, player->lives + 1);
    } else if (cas == "achat_champi") {
        // The harvest again for its price.
        bought = match3_.charge(*player, std::max(0, intIn(tmpl, {"champi", "cout"}, 0)));
        if (bought) match3_.reactivateHarvest(player->idj);
    } else if (cas == "gain_objectif") {
        // The harvest objective is won: its piggy-bank share is credited once
        // (a resend of the same request gets the cached reply).
        objectiveWon = true;
        player->piggyBankCents += std::max(0, intIn(tmpl, {"objectif", "tirelire"}, 0));
    }
    // Reached by all branches, refused purchases included, and placed before the reply is built
    // from the same copy.
    players_.put(*player);

    Json m = levelObject(*player, cas, init);
    m["xml_id"] = request.xmlId;
    // The outcome of this request goes over the state levelObject read from match3_. A saved loss
    // needs this, as boardEnded is not called for it.
    if (etat != "en_cours") {
        m["partie"]["etat"] = etat;
        m["partie"].erase("plan");
    }
    if (won || objectiveWon) m["objectif"]["gagne"] = true;
    // Describes the board just won, while "niv_affiche" from levelObject already points to what
    // comes next. After the last round of level 4, the highest reached, this says 4 and the other
    // says 5 if that level exists.
    if (won) m["partie"]["info_niv"] = {{"niveau", playing}, {"round", playedRound}, {"round_max", fixtures_.level(playing).roundMax}};
    if (objectiveWon && m["champi"].is_object()) m["champi"]["quantite"] = 0;
    // Sent for the four purchases only, true when it was accepted.
    if (cas == "achat_coups" || cas == "achat_vie" || cas == "achat_complement" || cas == "achat_champi")
        m["autorisation_achat"] = bought;
    match3_.harvestInto(player->idj, clock_(), std::max(60, intIn(tmpl, {"param", "champi", "attente"}, 3600)), m);
    match3_.bonusInto(player->idj, clock_(), won, intIn(tmpl, {"param", "bonus", "duree"}, 3600), m);
    if (won)
        match3_.winCupsInto(player->idj, m);
    else
        match3_.cupsInto(player->idj, m);
    // The moves count the client takes for this case: the bought moves, or none on a refusal.
    if (cas == "achat_coups") {
        // Here the field holds the moves bought, not the level's usual count that levelObject put
        // there.
        if (bought)
            m["partie"]["coup"] = intIn(tmpl, {"achat_coup", "coup"}, 0);
        else
            m["partie"].erase("coup");
    }
    // The score comes as the level's score text, "<hex>_<score>_<hex>".
    if (cas == "gain_objectif")
        m["partie"]["score"] = request.integer("score").value_or(scoreOf(request.text("score")));
    r.body["heure"] = clock_();
    r.body["service_m3"] = std::move(m);
    return r;
}

// The short form of a save: it keeps a level in progress and answers with a status instead of the
// whole level. Wins and losses are not counted here; they go through match3.
ActionReply GameLogic::match3Light(const ActionRequest& request) {
    std::lock_guard lock(mutex_);
    auto player = playerOf(request);
    if (!player) return missingSession();
    ActionReply r = shaped("service_m3_light", "xml_id");
    auto record = platform::parseJson(request.text("partie_client"));
    const auto why = recordRefused(*player, request);
    if (why) log_("[localserver] light save refused: " + *why);
    // The status is 1 only when the record parses, passes the checks and is stored. storeProgress
    // is not tried on a record already refused, and with status 0 the store is not written.
    const int status = record && !why && storeProgress(*player, *record) ? 1 : 0;
    if (status == 1) players_.put(*player);
    r.body["service_m3_light"] = {{"xml_id", request.xmlId}, {"status", status}, {"champi_mort", 0}};
    return r;
}

// Gives the reason for a refusal, or nullopt when the record passes. It only judges; the callers
// decide what a refusal means.
std::optional<std::string> GameLogic::recordRefused(const PlayerState& player, const ActionRequest& request) const {
    const int number = player.levelInProgressNumber > 0 ? player.levelInProgressNumber
                                                        : std::min(player.levelReached, fixtures_.lastLevel());
    const auto& level = fixtures_.level(number);
    std::vector<std::string> cadenas;
    // Built in the same way as the "cadenas" list levelObject sends to the client, so a change to
    // one calls for the same change to the other.
    for (const auto& [n, l] : fixtures_.levels()) cadenas.push_back(std::to_string(n));
    return checkPartieClient(request.text("partie_client"), request.uid, cadenas, level.rows, level.columns);
}

// Fills in the caller's copy of the player and returns true when the record was accepted; the
// caller still has to put it. A refusal is logged and leaves the copy unchanged.
bool GameLogic::storeProgress(PlayerState& player, const Json& record) const {
    const int number = player.levelInProgressNumber > 0 ? player.levelInProgressNumber
                                                        : std::min(player.levelReached, fixtures_.lastLevel());
    const auto& level = fixtures_.level(number);
    std::string why;
    const auto move = record.is_object() ? record.find("move") : record.end();
    // Comes first because it also rejects a record that is not an object, so the later tests can
    // rely on having one.
    if (textIn(record, "etat") != "en_cours") {
        why = "not a level in progress";
    } else if (move == record.end() || !move->is_number_integer()) {
        why = "no moves count";
    } else if (isValidPlan(record.value("plan", Json()), level.rows, level.columns, &why)) {
        // Only these four fields are kept; whatever else the client sent in the record is dropped.
        player.levelInProgress = {{"etat", "en_cours"},
                                  {"move", *move},
                                  {"score", textIn(record, "score")},
                                  {"plan", record["plan"]}};
        // levelObject compares this number before it resumes the board, so it must be set along
        // with the record.
        player.levelInProgressNumber = level.number;
        return true;
    }
    log_("[localserver] level save refused: " + why);
    return false;
}

// Gives the current level without playing anything. The lives that have come back are already
// counted, since playerOf adds them.
ActionReply GameLogic::receptionVie(const ActionRequest& request) {
    std::lock_guard lock(mutex_);
    auto player = playerOf(request);
    if (!player) return missingSession();
    ActionReply r = shaped("service_m3", "xml_id");
    Json m = levelObject(*player, "reception_vie", 0);
    match3_.bonusInto(player->idj, clock_(), false, intIn(fixtures_.match3()["service_m3"], {"param", "bonus", "duree"}, 3600), m);
    m["xml_id"] = request.xmlId;
    r.body["service_m3"] = std::move(m);
    return r;
}

ActionReply GameLogic::videoM3(const ActionRequest& request) {
    std::lock_guard lock(mutex_);
    auto player = playerOf(request);
    if (!player) return missingSession();
    // Falls back to one gem when the fixture names no amount, and a negative amount counts as 0.
    const int gain = std::max(0, intIn(fixtures_.login()["login"], {"gem_par_video"}, 1));
    player->gems += gain;
    players_.put(*player);
    ActionReply r = acknowledge(request, "service_video", "xml_id");
    r.body["service_video"]["gem_gagne"] = gain;
    r.body["service_video"]["gem_total"] = player->gems;
    return r;
}

ActionReply GameLogic::sharedObject(const ActionRequest& request) {
    std::lock_guard lock(mutex_);
    auto player = playerOf(request);
    if (!player) return missingSession();
    // Data nested past the decoder's bound is refused here, so what is stored
    // always reads back within PlayerStore::kFileDepth.
    auto data = platform::parseJson(request.text("data"), nullptr, platform::kJsonMaxDepth);
    static_assert(PlayerStore::kFileDepth >= platform::kJsonMaxDepth + 4, "a player's shared data nests 3 levels in");
    // The new object replaces the old data as a whole; nothing is merged. Unreadable data, or
    // something other than an object, leaves the old data in place, and the reply is the same in
    // both cases.
    if (data && data->is_object()) {
        player->sharedData = *data;
        players_.put(*player);
    }
    return acknowledge(request, "shared_objects", "x");
}

ActionReply GameLogic::changeLangue(const ActionRequest& request) {
    std::lock_guard lock(mutex_);
    auto player = playerOf(request);
    if (!player) return missingSession();
    std::string lang = request.text("lang");
    // Unlike login, this does not lower-case the code, so "EN" is ignored. The reply gives the
    // language now in force, which tells the client whether the change was taken.
    if (isLangCode(lang)) {
        player->lang = lang;
        players_.put(*player);
    }
    ActionReply r = acknowledge(request, "changer_lang", "xml_id");
    r.body["changer_lang"]["lang"] = player->lang;
    return r;
}

// Needs no session and reads no shared state, hence no lock. The status sits at the top of the
// body rather than under a service key.
ActionReply GameLogic::syncGameService(const ActionRequest& request) {
    ActionReply r;
    r.idKey = "xml_id";
    r.body = {{"status", "OK"}, {"xml_id", request.xmlId}, {"sync_game_center", {{"action", 0}}}};
    return r;
}

ActionReply GameLogic::dailyBonus(const ActionRequest& request) {
    std::lock_guard lock(mutex_);
    auto player = playerOf(request);
    if (!player) return missingSession();
    // The day number is worked out as in login, where the bonus is offered. The two must stay the
    // same for an offer and its claim to agree on the day.
    const bool credite = dailyBonus_.claim(*player, clock_() / 86400);
    if (credite) players_.put(*player);
    log_(credite ? "DAILY_BONUS credited" : "DAILY_BONUS: nothing pending");
    ActionReply r = acknowledge(request, "validerBonus", "xml");
    // The balances are sent whether or not something was credited, so the client ends up with the
    // stored figures.
    r.body["validerBonus"]["maj"] = DailyBonusActions::balances(*player);
    return r;
}

// Lets other code change a player under the same lock as the game's actions. The change runs with
// mutex_ held, so it should work on the state it is given and not call back into methods that
// lock. An unknown session gives nullopt and the change is not run.
std::optional<PlayerState> GameLogic::changePlayer(const std::string& session,
                                                  const std::function<void(PlayerState&)>& change,
                                                  const std::string& section, const Json& value) {
    std::lock_guard lock(mutex_);
    ActionRequest request;
    request.session = session;
    auto player = playerOf(request);
    if (!player) return std::nullopt;
    change(*player);
    // With a section name, the value is handed to the store in the same call as the player, so
    // both go in under one lock.
    if (section.empty()) players_.put(*player);
    else players_.put(*player, section, value);
    return player;
}

ActionReply GameLogic::getMessages(const ActionRequest& request) {
    std::lock_guard lock(mutex_);
    auto player = playerOf(request);
    if (!player) return missingSession();
    ActionReply r = acknowledge(request, "messages", "xml_id");
    // The mail service fills the reply section in place and returns the line to log.
    const std::string ligne = mail_.getMessages(player->idj, request, r.body["messages"]);
    if (log_) log_(ligne);
    return r;
}

ActionReply GameLogic::sendMessages(const ActionRequest& request) {
    std::lock_guard lock(mutex_);
    auto player = playerOf(request);
    if (!player) return missingSession();
    ActionReply r = acknowledge(request, "messagerie", "xml_id");
    const std::string ligne = mail_.sendMessage(player->idj, request, r.body["messagerie"]);
    if (log_) log_(ligne);
    return r;
}

int GameLogic::cupsOf(long long idj) const {
    std::lock_guard lock(mutex_);
    return match3_.cupsOf(idj);
}

ActionReply GameLogic::social(const ActionRequest& request) {
    std::lock_guard lock(mutex_);
    auto player = playerOf(request);
    if (!player) return missingSession();
    ActionReply r;
    r.serviceKey = "service_jackpot";
    r.idKey = "xml_id";
    r.body["service_jackpot"] = social_.answer(request, *player, clock_());
    // Written after each answer, so whatever the answer changed in the player is kept.
    players_.put(*player);
    const Json& s = r.body["service_jackpot"];
    log_("SOCIAL " + request.text("cas") + (s.contains("tirage") ? " draw " + s["tirage"].dump() : ""));
    return r;
}

void GameLogic::scriptSocialDraw(std::optional<SocialHubActions::Draw> draw) {
    std::lock_guard lock(mutex_);
    social_.script(draw);
}

bool GameLogic::loadTokenRequests(const std::string& folder, std::string* error) {
    std::lock_guard lock(mutex_);
    return social_.requests().load(folder, error);
}

void GameLogic::setTokenRequests(TokenRequests::Start start) {
    std::lock_guard lock(mutex_);
    social_.requests().setStart(std::move(start));
}

// Reseeds the session ids as well as the social draws, so the same seed and the same order of
// calls give the same ids. seedSocialDraws leaves the ids alone.
void GameLogic::seed(std::uint64_t seed) {
    std::lock_guard lock(mutex_);
    rng_.seed(seed);
    social_.seed(seed);
}

void GameLogic::seedSocialDraws(std::uint64_t seed) {
    std::lock_guard lock(mutex_);
    social_.seed(seed);
}

std::vector<MailActions::Envoi> GameLogic::sentMails() const {
    std::lock_guard lock(mutex_);
    return mail_.sent();
}

// Builds the smallest reply: the service's section with the request's id echoed under idKey.
ActionReply GameLogic::acknowledge(const ActionRequest& request, const std::string& serviceKey,
                                   const std::string& idKey, const Json& extra) {
    ActionReply r;
    r.serviceKey = serviceKey;
    r.idKey = idKey;
    r.body[serviceKey] = {{idKey, request.xmlId}};
    // Extra entries go in after the id, so one with the same key would replace it. Anything other
    // than an object adds nothing.
    if (extra.is_object())
        for (auto it = extra.begin(); it != extra.end(); ++it) r.body[serviceKey][it.key()] = it.value();
    return r;
}

}  // namespace localserver
