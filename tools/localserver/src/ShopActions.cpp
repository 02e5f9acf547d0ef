/*
 * Plays the shop's side of payments and loyalty: it serves the catalogue, checks receipts, credits
 * gems and crowns, and sells gems for crowns. Each transaction has one ledger entry whose credited
 * flag keeps a resent receipt from paying twice. Gems live in the player state behind logic_; the
 * ledger, crowns and welcome packs left live here under mutex_ and are saved as one section of the
 * player file. Methods ending in Locked expect the caller to hold that mutex. load() comes first,
 * as it fills the catalogue and the ledger and decides whether anything is saved.
 */
#include "ShopActions.h"

#include <algorithm>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "GeneratedMedia.h"
#include "net/Settings.h"
#include "platform/FakeStore.h"

namespace localserver {

using platform::Json;

namespace {
constexpr const char* kSessionUnknown = "ERREUR SITE DECO";
// The player file's section holding the ledger, the crowns and the welcome packs left.
constexpr const char* kBook = "shop";

// A missing key or a value that is not a number gives the fallback instead of an exception; a
// fraction is cut, so 4.9 reads as 4.
int intOf(const Json& o, const char* key, int fallback = 0) {
    auto it = o.find(key);
    return it != o.end() && it->is_number() ? it->get<int>() : fallback;
}
double numberOf(const Json& o, const char* key, double fallback = 0) {
    auto it = o.find(key);
    return it != o.end() && it->is_number() ? it->get<double>() : fallback;
}
// A short hash of a receipt, for the log: the receipt itself never goes there.
std::string shortHash(const std::string& text) {
    unsigned long long h = 14695981039346656037ULL;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ULL;
    char buf[9];
    // Only the upper 32 bits are printed: eight hex digits, which with the final null fill the
    // nine chars.
    std::snprintf(buf, sizeof buf, "%08llx", h >> 32);
    return buf;
}
}  // namespace

// An empty clock falls back to unixNow and an empty log to a function that does nothing, so the
// calls further down need no test.
ShopActions::ShopActions(GameLogic& logic, GameLogic::Clock clock, GameLogic::Log log)
    : logic_(logic),
      clock_(clock ? std::move(clock) : unixNow),
      log_(log ? std::move(log) : [](const std::string&) {}) {}

// A missing shop.json leaves the catalogue as it was, and a malformed one fails before the ledger
// is touched. With an empty dataDir the ledger starts empty and nothing is written later.
bool ShopActions::load(const std::filesystem::path& fixtures, const std::filesystem::path& dataDir, std::string* error) {
    std::ifstream f(fixtures / "shop.json");
    if (f) {
        std::string text((std::istreambuf_iterator<char>(f)), {});
        std::string why;
        auto j = platform::parseJson(text, &why);
        if (!j || !j->is_object()) {
            if (error) *error = "shop.json: " + (why.empty() ? std::string("not an object") : why);
            return false;
        }
        catalogue_ = *j;
    }
    std::lock_guard lock(mutex_);
    ledger_.clear();
    crowns_.clear();
    persisted_ = !dataDir.empty();
    if (!persisted_) return true;
    Json book = logic_.store().section(kBook);
    if (book.is_null()) {
        // The ledger of a run from before it was kept with the players.
        std::ifstream l(dataDir / "shop_ledger.json");
        if (!l) return true;
        std::string text((std::istreambuf_iterator<char>(l)), {});
        auto j = platform::parseJson(text);
        if (!j) {
            if (error) *error = "shop_ledger.json is malformed";
            return false;
        }
        book = std::move(*j);
    }
    if (!book.is_object()) {
        if (error) *error = "the shop's ledger is not an object";
        return false;
    }
    try {
        // value() gives the default for a missing key but throws for a value of the wrong type,
        // which the catch below turns into a failed load.
        for (const Json& e : book.value("ledger", Json::array())) {
            Entry en;
            en.txn = e.value("txn", std::string());
            en.product = e.value("product", std::string());
            en.idj = e.value("idj", 0LL);
            en.gems = e.value("gems", 0);
            en.crowns = e.value("crowns", 0);
            en.credited = e.value("credited", false);
            en.validations = e.value("validations", 0);
            // The transaction id is the ledger's key, so a line without one is dropped, and of two
            // lines with the same id the later one stays.
            if (!en.txn.empty()) ledger_[en.txn] = en;
        }
        for (const Json& c : book.value("crowns", Json::array()))
            crowns_[c.value("idj", 0LL)] = c.value("crowns", 0);
        for (const Json& w : book.value("welcome_left", Json::array()))
            welcomeLeft_[w.value("idj", 0LL)] = w.value("left", 0);
    } catch (const Json::exception&) {
        if (error) *error = "the shop's ledger has a value of the wrong type";
        return false;
    }
    return true;
}

// load() reads these same names back, so a new field of Entry that must survive a restart needs a
// line in both places. The free offer switches are not part of the book and last only for the run.
Json ShopActions::bookLocked() const {
    Json l = Json::array();
    for (const auto& [txn, e] : ledger_)
        l.push_back({{"txn", e.txn},
                     {"product", e.product},
                     {"idj", e.idj},
                     {"gems", e.gems},
                     {"crowns", e.crowns},
                     {"credited", e.credited},
                     {"validations", e.validations}});
    Json c = Json::array();
    for (const auto& [idj, n] : crowns_) c.push_back({{"idj", idj}, {"crowns", n}});
    Json w = Json::array();
    for (const auto& [idj, n] : welcomeLeft_) w.push_back({{"idj", idj}, {"left", n}});
    return Json{{"ledger", l}, {"crowns", c}, {"welcome_left", w}};
}

// For changes that touch no gems; those that do go through creditLocked(), which writes the book
// along with the player.
void ShopActions::saveLocked() const {
    if (persisted_) logic_.store().putSection(kBook, bookLocked());
}

// The book is built at the moment of this call, so callers change the ledger entry and the crowns
// first. A change made afterwards would miss this write.
std::optional<PlayerState> ShopActions::creditLocked(const std::string& session, int gems) {
    // The credit and its ledger line go together in one write of the player file,
    // before any reply leaves: no crash keeps one without the other.
    auto change = [gems](PlayerState& s) { s.gems += gems; };
    auto pl = persisted_ ? logic_.changePlayer(session, change, kBook, bookLocked()) : logic_.changePlayer(session, change);
    // When no player was changed, the book has not been written with one, so it is saved alone.
    if (!pl) saveLocked();
    return pl;
}

// The welcome pack is tried first, by exact id. In the list, an id matches with or without a
// "promo" ending on either side: "gems5" finds "gems5promo" and the reverse. The pointer leads
// into catalogue_ itself, and validate() relies on that to recognise the welcome pack by address.
const Json* ShopActions::pack(const std::string& id) const {
    auto w = catalogue_.find("welcome_pack");
    if (w != catalogue_.end() && w->is_object() && w->value("payment_id", std::string()) == id) return &*w;
    auto l = catalogue_.find("paiements");
    if (l == catalogue_.end() || !l->is_array()) return nullptr;
    for (const Json& p : *l) {
        if (!p.is_object()) continue;
        const std::string pid = p.value("payment_id", std::string());
        if (pid == id || pid + "promo" == id || pid == id + "promo") return &p;
    }
    return nullptr;
}

// Takes the lock itself, so code that already holds it must not call this. A player without an
// entry gets the start amount, and no entry is made.
int ShopActions::crownsOf(long long idj) const {
    std::lock_guard lock(mutex_);
    auto it = crowns_.find(idj);
    return it == crowns_.end() ? startCrowns_ : it->second;
}

ActionReply ShopActions::catalogue(const ActionRequest& request) {
    ActionReply r = logic_.acknowledge(request, "get_paiements_mobile", "xml");
    // The end time is counted from each request: at clock 1000 with a "duree" of 3600 it is 4600,
    // and a request ten seconds later gets 4610. An unknown session still gets the catalogue, only
    // without its crowns.
    Json infos = {{"paiements", catalogue_.value("paiements", Json::array())},
                  {"fidelite", catalogue_.value("fidelite", Json::array())},
                  {"isPromo", catalogue_.value("isPromo", 0)},
                  {"fin", clock_() + catalogue_.value("duree", 3600LL)}};
    if (catalogue_.contains("welcome_pack")) infos["welcome_pack"] = catalogue_["welcome_pack"];
    if (auto idj = logic_.playerOfSession(request.session)) infos["pts_fidelite"] = crownsOf(*idj);
    r.body["get_paiements_mobile"]["infos_paiements"] = std::move(infos);
    return r;
}

ActionReply ShopActions::validate(const ActionRequest& request) {
    ActionReply r = logic_.acknowledge(request, "valide_paiement_mobile", "xml_id");
    const auto idj = logic_.playerOfSession(request.session);
    if (!idj) {
        ActionReply deco;
        deco.plainText = kSessionUnknown;
        return deco;
    }
    const std::string product = request.text("id_paiement");
    const std::string receipt = request.text("receipt");
    Mode mode = Mode::Normal;
    std::lock_guard lock(mutex_);
    // A positive count runs down by one per validation and returns to Normal at zero; a negative
    // one never runs down and holds until setMode() is called again. Requests with an unknown
    // session have already left and use up nothing.
    if (modeCount_ != 0) {
        mode = mode_;
        if (modeCount_ > 0 && --modeCount_ == 0) mode_ = Mode::Normal;
    }
    auto read = platform::FakeStore::ReadReceipt(std::string(Settings::CLE_RECUS_MAGASIN), receipt);
    const Json* p = pack(product);
    std::string status = "OK";
    int gemsReceived = 0;
    double benef = 0;
    Entry* e = nullptr;
    // A readable receipt with a transaction id gets a ledger entry even when it is refused below,
    // so `validations` counts the refused tries too.
    if (read && !read->txn.empty()) {
        e = &ledger_[read->txn];
        e->txn = read->txn;
        ++e->validations;
    }
    std::string why;
    // The first test that matches gives the reason, and an empty reason means the receipt is
    // accepted. The test switch stands first, so it refuses good receipts as well.
    if (mode == Mode::Refuse) why = "refused by the test switch";
    else if (!read) why = "no receipt of the store";
    else if (!read->signatureOk) why = "bad signature";
    else if (read->product != product) why = "receipt of another product";
    else if (!p) why = "unknown product";
    else if (e->credited && e->idj != *idj) why = "credited to another player";
    // A transaction already credited to this same player enters neither branch: the status stays
    // OK and the gems received stay 0, so a resend is confirmed without paying again.
    if (!why.empty()) {
        status = "FAIL";
        // Until it is credited, an entry shows the product and player of the latest try; once
        // credited, a refused try no longer changes them.
        if (e && !e->credited) {
            e->product = product;
            e->idj = *idj;
        }
    } else if (!e->credited) {
        const bool promo = intOf(*p, "is_promo") == 1;
        e->product = product;
        e->idj = *idj;
        // The promo bonus replaces the normal one and is not added to it. With 100 paid gems, 10
        // normal and 30 promo, a pack gives 130 under promo and 110 otherwise.
        e->gems = intOf(*p, "gem_payant") + (promo ? intOf(*p, "gem_offert_promo") : intOf(*p, "gem_offert_normal"));
        e->crowns = intOf(*p, "couronnes");
        e->credited = true;
        gemsReceived = e->gems;
        benef = numberOf(*p, "benef_EUR");
        crownsLocked(*idj) += e->crowns;
        // The right side is evaluated before welcomeLeft_[*idj] creates an entry, so a player
        // without one still starts from the catalogue's number: a "welcome_reste" of 3 becomes 2.
        // Created first, the entry would read as 0 and hide that number.
        if (catalogue_.contains("welcome_pack") && p == &catalogue_["welcome_pack"])
            welcomeLeft_[*idj] = std::max(0, welcomeLeftLocked(*idj) - 1);
    }
    int gems = 0;
    // Called with 0 gems too: it saves the new validation count and fetches the player's total for
    // the reply.
    if (auto pl = creditLocked(request.session, gemsReceived)) gems = pl->gems;
    log_("[localserver] VALIDE_PAIEMENT_MOBILE " + product + " txn " + (read ? read->txn : std::string("?")) +
         " receipt#" + shortHash(receipt) + " -> " + status + (why.empty() ? "" : " (" + why + ")") +
         (gemsReceived > 0 ? " credited " + std::to_string(gemsReceived) : ""));
    Json& s = r.body["valide_paiement_mobile"];
    // The test modes from here on spoil only the reply, after the credit is stored. After a lost
    // reply, a normal validation of the same receipt by that player answers OK with a "gem_recu"
    // of 0.
    if (mode != Mode::NoStatus) s["status"] = status;
    s["datas"] = {{"gem", gems}, {"pts_fidelite", crownsLocked(*idj)}, {"gem_recu", gemsReceived}, {"benef_EUR", benef}};
    if (mode == Mode::ZeroId) s["xml_id"] = 0;
    if (mode == Mode::LostReply) r.plainText = "<html>lost</html>";
    return r;
}

// Loyalty modes have their own slot and count, so one can be armed together with a payment mode. A
// count of 0 means once, and a negative count lasts until the next call for that slot. Setting
// Normal clears the payment slot only.
void ShopActions::setMode(Mode mode, int count) {
    std::lock_guard lock(mutex_);
    if (mode == Mode::FideliteRefus || mode == Mode::FideliteSansCas) {
        fideliteMode_ = mode;
        fideliteCount_ = count == 0 ? 1 : count;
        return;
    }
    mode_ = mode;
    modeCount_ = mode == Mode::Normal ? 0 : (count == 0 ? 1 : count);
}

std::optional<ShopActions::Mode> ShopActions::modeFromName(const std::string& name) {
    if (name == "normal") return Mode::Normal;
    if (name == "no_status") return Mode::NoStatus;
    if (name == "xml_id_zero") return Mode::ZeroId;
    if (name == "lost_reply") return Mode::LostReply;
    if (name == "refuse") return Mode::Refuse;
    if (name == "fidelite_refus") return Mode::FideliteRefus;
    if (name == "fidelite_sans_cas") return Mode::FideliteSansCas;
    return std::nullopt;
}

// Hands out a copy, which the caller can read without the lock while validations go on.
std::optional<ShopActions::Entry> ShopActions::entry(const std::string& txn) const {
    std::lock_guard lock(mutex_);
    auto it = ledger_.find(txn);
    if (it == ledger_.end()) return std::nullopt;
    return it->second;
}

std::vector<ShopActions::Entry> ShopActions::ledger() const {
    std::lock_guard lock(mutex_);
    std::vector<Entry> l;
    for (const auto& [txn, e] : ledger_) l.push_back(e);
    return l;
}

}  // namespace localserver

namespace localserver {

void ShopActions::addCrowns(long long idj, int crowns) {
    std::lock_guard lock(mutex_);
    // A player without an entry first gets the start amount: with a start of 10, adding 5 stores
    // 15.
    crownsLocked(idj) += crowns;
    saveLocked();
}

// Reaches only players who have no entry in crowns_ yet; once crownsLocked() has made one, the
// player keeps that balance. A negative amount becomes 0.
void ShopActions::setStartCrowns(int crowns) {
    std::lock_guard lock(mutex_);
    startCrowns_ = std::max(0, crowns);
}

// Unlike crownsOf(), this creates the missing entry, since callers change the balance through the
// reference. They must be done with it before they release the lock.
int& ShopActions::crownsLocked(long long idj) {
    auto it = crowns_.find(idj);
    if (it == crowns_.end()) it = crowns_.emplace(idj, startCrowns_).first;
    return it->second;
}

bool ShopActions::spendCrowns(long long idj, int n) {
    std::lock_guard lock(mutex_);
    int& c = crownsLocked(idj);
    // A negative n would add crowns, so it is refused like a balance that is too low; neither
    // refusal saves anything.
    if (n < 0 || c < n) return false;
    c -= n;
    saveLocked();
    return true;
}

ActionReply ShopActions::fidelite(const ActionRequest& request) {
    ActionReply r = logic_.acknowledge(request, "achat_fidelite", "xml_id");
    const auto idj = logic_.playerOfSession(request.session);
    if (!idj) {
        ActionReply deco;
        deco.plainText = kSessionUnknown;
        return deco;
    }
    // A missing or unreadable offer number becomes -1, which ends as "no such offer" below.
    const long long offre = request.integer("offre").value_or(-1);
    std::lock_guard lock(mutex_);
    Mode mode = Mode::Normal;
    // Counts down like the payment modes in validate(), but on the loyalty slot.
    if (fideliteCount_ != 0) {
        mode = fideliteMode_;
        if (fideliteCount_ > 0 && --fideliteCount_ == 0) fideliteMode_ = Mode::Normal;
    }
    auto& s = r.body["achat_fidelite"];
    const platform::Json* offres = catalogue_.contains("fidelite") && catalogue_["fidelite"].is_array()
                                       ? &catalogue_["fidelite"]
                                       : nullptr;
    // 0 means bought, 1 too few crowns or an offer without a positive price, 2 refused or no such
    // offer. Starting from 2, nothing is spent unless the last branch is reached.
    int cas = 2;
    int gemsRecus = 0;
    if (mode == Mode::FideliteRefus) {
        cas = 2;
    } else if (!offres || offre < 0 || offre >= static_cast<long long>(offres->size()) ||
               !(*offres)[static_cast<std::size_t>(offre)].is_object()) {
        cas = 2;  // no such offer
    } else {
        const auto& o = (*offres)[static_cast<std::size_t>(offre)];
        const int points = o.value("points", 0);
        const int gem = o.value("gem", 0);
        int& couronnes = crownsLocked(*idj);
        if (points <= 0 || couronnes < points) {
            cas = 1;
        } else {
            // With 50 crowns, an offer of 30 points for 5 gems leaves 20 crowns and credits 5
            // gems.
            couronnes -= points;
            gemsRecus = gem;
            cas = 0;
        }
    }
    // The crowns spent and the gems they buy in one write.
    int gems = 0;
    if (auto pl = creditLocked(request.session, gemsRecus)) gems = pl->gems;
    // Without "cas" the purchase still stands, and a successful one still sends its totals below.
    if (mode != Mode::FideliteSansCas) s["cas"] = cas;
    if (cas == 0) {
        s["nbPoints"] = crownsLocked(*idj);
        s["nbGems"] = gems;
        s["gem_recu"] = gemsRecus;
    }
    log_("[localserver] loyalty offer " + std::to_string(offre) + " cas " + std::to_string(cas) +
         (mode == Mode::FideliteSansCas ? " (sent without cas)" : ""));
    return r;
}

}  // namespace localserver

namespace localserver {

// The player's own entry wins, even at 0; then comes the catalogue's "welcome_reste", then 0. No
// entry is made, so a player without one follows the catalogue.
int ShopActions::welcomeLeftLocked(long long idj) const {
    auto it = welcomeLeft_.find(idj);
    if (it != welcomeLeft_.end()) return it->second;
    const auto f = catalogue_.find("welcome_reste");
    return f != catalogue_.end() && f->is_number_integer() ? std::max(0, f->get<int>()) : 0;
}

int ShopActions::welcomeLeft(long long idj) const {
    std::lock_guard lock(mutex_);
    return welcomeLeftLocked(idj);
}

void ShopActions::setWelcomeLeft(long long idj, int n) {
    std::lock_guard lock(mutex_);
    welcomeLeft_[idj] = std::max(0, n);
    saveLocked();
}

// Overrides the catalogue's "free_offer" for this player in both directions, so false hides an
// offer the catalogue turns on.
void ShopActions::setFreeOffer(long long idj, bool on) {
    std::lock_guard lock(mutex_);
    freeOffer_[idj] = on;
}

std::optional<std::string> ShopActions::PackPicture(const std::string& path) {
    const auto slash = path.rfind('/');
    const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    // Lets a fixture ask for a missing picture: "img/absent_1.png" is cut to "absent_1.png" and
    // gives none.
    if (name.rfind("absent", 0) == 0) return std::nullopt;
    // The last argument comes from the name alone, so within one run the same name passes the same
    // value, whatever its folder.
    return makePng(200, 160, static_cast<std::uint32_t>(std::hash<std::string>{}(name)));
}

ActionReply ShopActions::offresPaiements(const ActionRequest& request) {
    ActionReply r = logic_.acknowledge(request, "offres_paiements", "xml_id");
    const auto idj = logic_.playerOfSession(request.session);
    if (!idj) {
        ActionReply deco;
        deco.plainText = kSessionUnknown;
        return deco;
    }
    std::lock_guard lock(mutex_);
    const auto f = freeOffer_.find(*idj);
    const bool free = f != freeOffer_.end() ? f->second : catalogue_.value("free_offer", 0) == 1;
    const int reste = welcomeLeftLocked(*idj);
    auto& s = r.body["offres_paiements"];
    s["free_offer"] = free ? 1 : 0;
    // The client gets only a yes or no: 3 packs left and 1 left both send 1, while the log line
    // has the number.
    s["welcome_offer"] = reste > 0 ? 1 : 0;
    log_("[localserver] UPDATE_INFOS_PACKS_PAYMENTS free " + std::to_string(free ? 1 : 0) + " welcome " +
         std::to_string(reste));
    return r;
}

// Fills in a login reply that is already built, and leaves alone whatever lacks the expected
// shape. With an unknown session the crowns and the packs left are skipped, but picture addresses
// are still completed.
void ShopActions::completerLogin(ActionReply& login, const std::string& session, const std::string& base) const {
    if (!login.body.contains("login")) return;
    auto& l = login.body["login"];
    const auto idj = logic_.playerOfSession(session);
    std::lock_guard lock(mutex_);
    // The crowns the shop and the PP exchange show.
    if (idj && l.contains("info_joueur") && l["info_joueur"].is_object() && l["info_joueur"].contains("consommable") &&
        l["info_joueur"]["consommable"].is_object()) {
        // Looked up directly, because crownsOf() would take the lock held here and crownsLocked()
        // could add an entry.
        auto it = crowns_.find(*idj);
        l["info_joueur"]["consommable"]["pts_fidelite"] = it == crowns_.end() ? startCrowns_ : it->second;
    }
    if (!l.contains("popup_commercial") || !l["popup_commercial"].is_array()) return;
    for (auto& o : l["popup_commercial"]) {
        if (!o.is_object()) continue;
        if (o.contains("url") && o["url"].is_string()) {
            const std::string url = o["url"].get<std::string>();
            // Only a relative address gets the base; an empty one stays empty and one starting
            // with "http" is kept. No slash is put between the two parts, so one of them must
            // bring it.
            if (!url.empty() && url.rfind("http", 0) != 0) o["url"] = base + url;
        }
        if (idj && o.value("type", std::string()) == "welcome_offer") o["reste"] = welcomeLeftLocked(*idj);
    }
}

}  // namespace localserver
