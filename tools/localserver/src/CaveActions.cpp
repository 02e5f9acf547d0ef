/*
 * Answers the cave's requests from a state kept for each player, created from the loaded fixture
 * the first time that player is met. A request enters through caverne, which takes the mutex,
 * finds the state, lets one branch on "cas" read or change it, then adds the balances and wraps
 * the service object. The private helpers count on that lock and take none themselves. load has to
 * succeed before the first request, since the states and much of each reply are read from
 * fixture_. The current mode alters replies and blocks some spends, and DocumentsPage stands
 * apart, using no state.
 */
#include "CaveActions.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace localserver {

using platform::Json;

namespace {

// Numbers are read as double and cut towards zero, so 2.9 gives 2. A missing key, another type or
// a value that is not an object gives the fallback.
int intOf(const Json& o, const char* key, int fallback = 0) {
    if (!o.is_object()) return fallback;
    auto it = o.find(key);
    return it != o.end() && it->is_number() ? static_cast<int>(it->get<double>()) : fallback;
}

std::string textOf(const Json& o, const char* key) {
    if (!o.is_object()) return {};
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The board's fill as the client reads it: one digit per row.
std::string mapText(const std::vector<int>& rows) {
    // Row 0 comes first: {3, 0, 1} gives "301". The clamp keeps each row to one character, since a
    // count of 10 would otherwise shift the rows after it.
    std::string s;
    for (int n : rows) s += static_cast<char>('0' + std::clamp(n, 0, 9));
    return s.empty() ? "0" : s;
}

}  // namespace

// The empty string is the normal mode. setMode stores its text without checking it, so a caller
// that wants unknown names refused asks here first.
bool CaveActions::isMode(const std::string& mode) {
    return mode.empty() || mode == "no_service" || mode == "xml_id_0" || mode == "offer_without_pp" ||
           mode == "impossible_price" || mode == "unknown_state" || mode == "tirelire_vide" || mode == "gris";
}

// clock and baseUrl are called without a test and must be set; log may be left empty.
CaveActions::CaveActions(GameLogic::Clock clock, BaseUrl baseUrl, GameLogic::Log log)
    : clock_(std::move(clock)), baseUrl_(std::move(baseUrl)), log_(std::move(log)) {}

// Takes no lock, so it has to finish before requests are served. Players already met keep the
// state they have, because states_ is not rebuilt.
bool CaveActions::load(const std::string& folder, std::string* error) {
    std::ifstream in(folder + "/cave.json", std::ios::binary);
    if (!in) {
        if (error) *error = "missing fixture " + folder + "/cave.json";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto doc = platform::parseJson(text.str());
    // The order matters: the document must exist and be an object before it is indexed. A missing
    // list reads as null and so fails is_array.
    if (!doc || !doc->is_object() || !(*doc)["cadeaux"].is_array() || !(*doc)["offres"].is_array()) {
        if (error) *error = "malformed fixture " + folder + "/cave.json";
        return false;
    }
    fixture_ = std::move(*doc);
    // cave_open.json, when switched on, opens every new player's cave on its own catalogue.
    std::ifstream ouverte(folder + "/cave_open.json", std::ios::binary);
    // The second file is optional: its absence is no error, but one that is present and malformed
    // fails the load.
    if (ouverte) {
        std::stringstream t;
        t << ouverte.rdbuf();
        auto o = platform::parseJson(t.str());
        if (!o || !o->is_object()) {
            if (error) *error = "malformed fixture " + folder + "/cave_open.json";
            return false;
        }
        // Only a real boolean true switches it on; 1 or "true" does not. Without a "cadeaux" list
        // of its own, the gifts of cave.json stay.
        if ((*o)["active"].is_boolean() && (*o)["active"].get<bool>()) {
            fixture_["etat"] = "opened";
            if ((*o)["cadeaux"].is_array()) fixture_["cadeaux"] = (*o)["cadeaux"];
        }
    }
    return true;
}

// caverne calls both functions while holding mutex_, which is not recursive, so neither may call
// back into startCrowns, setMode or caverne: that would lock up.
void CaveActions::setCrowns(Crowns balance, SpendCrowns spend) {
    std::lock_guard lock(mutex_);
    crowns_ = std::move(balance);
    spendCrowns_ = std::move(spend);
}

// Gives 0 when the fixture has no "couronne" or is not loaded yet.
int CaveActions::startCrowns() const {
    std::lock_guard lock(mutex_);
    return intOf(fixture_, "couronne");
}

// The lock makes a new mode take effect between two requests, not in the middle of one.
void CaveActions::setMode(const std::string& mode) {
    std::lock_guard lock(mutex_);
    mode_ = mode;
}

// The caller must hold mutex_. The reference stays valid as other players are added, because a
// std::map does not move its elements.
CaveActions::State& CaveActions::stateOf(long long idj) {
    auto it = states_.find(idj);
    if (it != states_.end()) return it->second;
    State s;
    s.pp = intOf(fixture_, "pp");
    s.tirelire = intOf(fixture_, "tirelire");
    s.couronnes = intOf(fixture_, "couronne");
    s.offreAchete = intOf(fixture_, "offre_achete");
    s.ppNext = clock_() + intOf(fixture_, "renouvellement_s", 86400);
    s.etat = textOf(fixture_, "etat");
    for (const auto& g : fixture_["cadeaux"]) {
        if (!g.is_object()) continue;
        // Height is held to 1..9, so a board has at least one row.
        Gift gift{g, std::vector<int>(static_cast<std::size_t>(std::clamp(intOf(g, "hauteur", 3), 1, 9)), 0)};
        // "pp_depart": the board a player finds first, one digit a row.
        const std::string depart = textOf(g, "pp_depart");
        // Digits beyond the board's height are ignored, and each is capped at the width: "92" on a
        // board 4 wide and 3 high gives {4, 2, 0}. Other characters leave their row at 0.
        for (std::size_t r = 0; r < gift.rows.size() && r < depart.size(); ++r)
            if (depart[r] >= '0' && depart[r] <= '9')
                gift.rows[r] = std::min(depart[r] - '0', std::clamp(intOf(g, "largeur", 4), 1, 9));
        s.gifts.push_back(std::move(gift));
    }
    return states_.emplace(idj, std::move(s)).first->second;
}

// Only the listed keys reach the client, so server-side ones such as "pp_depart" stay out. The
// gauge and state are the player's live ones, since spends write them into g.data.
Json CaveActions::giftObject(const Gift& g) const {
    Json o = Json::object();
    for (const char* k : {"type", "nom", "description", "tirelire_prix", "pp_unlock", "position", "tirelire_unlock",
                          "etat_cadeau", "time", "gem"})
        if (g.data.contains(k)) o[k] = g.data[k];
    const std::string image = textOf(g.data, "image");
    // "{type}" is sent literally, not filled in. No slash is added after the base address, so it
    // must end with one.
    if (!image.empty()) o["url_image"] = baseUrl_() + "images/cadeaux/{type}/" + image + ".png";
    return o;
}

Json CaveActions::giftList(const State& s) const {
    Json list = Json::array();
    for (const auto& g : s.gifts) list.push_back(giftObject(g));
    return list;
}

// Returns null when no gift has that position, which callers must test. The pointer leads into
// s.gifts, so changes through it last.
CaveActions::Gift* CaveActions::giftAt(State& s, long long position) {
    for (auto& g : s.gifts)
        if (intOf(g.data, "position", -1) == position) return &g;
    return nullptr;
}

// One spend fills the locked real gifts' gauges in order; a full gauge opens its gift.
void CaveActions::spend(State& s) {
    // The caller has checked that the piggy bank holds this amount. With 100 to spend, a gift
    // priced 80 with its gauge at 30 takes 50 and opens, and the next locked gift receives the
    // other 50.
    int reste = intOf(fixture_, "bouton_spend");
    s.tirelire -= reste;
    for (auto& g : s.gifts) {
        if (reste <= 0) break;
        if (textOf(g.data, "etat_cadeau") != "locked") continue;
        const int prix = intOf(g.data, "tirelire_prix"), unlock = intOf(g.data, "tirelire_unlock");
        // The inner max keeps a gauge already past its price from taking a negative share, which
        // would add to reste.
        const int pris = std::min(reste, std::max(0, prix - unlock));
        g.data["tirelire_unlock"] = unlock + pris;
        reste -= pris;
        // A gift of type 0 has no board to play and goes straight to "won_sent"; other types open
        // for the piece game.
        if (unlock + pris >= prix) g.data["etat_cadeau"] = intOf(g.data, "type") == 0 ? "won_sent" : "opened";
    }
}

// The whole ladder is sent each time, and offre_achete tells how far the player has climbed it.
Json CaveActions::offerPart(const State& s) const {
    Json part = Json::object();
    part["offre_nain"] = fixture_["offres"];
    part["offre_achete"] = s.offreAchete;
    part["offre_max"] = intOf(fixture_, "offre_max");
    part["jour_restant"] = fixture_.value("jour_restant", Json::array());
    part["pp_next"] = s.ppNext;
    return part;
}

int CaveActions::largeurOf(const Gift& g) { return std::clamp(intOf(g.data, "largeur", 4), 1, 9); }

// The lowest full row below the top one, -1 when none: it is what an upgrade regroups.
int CaveActions::fullRow(const Gift& g) {
    const int largeur = largeurOf(g);
    // The top row is left out because nothing lies above it. Writing r + 1 < size avoids the
    // unsigned wrap that size - 1 would give on an empty board.
    for (std::size_t r = 0; r + 1 < g.rows.size(); ++r)
        if (g.rows[r] >= largeur) return static_cast<int>(r);
    return -1;
}

// A piece fills row 0 from the left; a full board row waits for its upgrade.
void CaveActions::buyPiece(State& s, Gift& g) {
    const int prix = intOf(g.data, "prix_piece", 100);
    // A purchase that is not allowed changes nothing and reports nothing. The test on rows[0]
    // matters for a board of one row, where fullRow always gives -1.
    if (fullRow(g) >= 0 || g.rows.empty() || g.rows[0] >= largeurOf(g) || s.pp < prix) return;
    s.pp -= prix;
    ++g.rows[0];
}

// A full row becomes one piece of the row above; a piece on the top row wins the gift.
void CaveActions::upgradeMap(Gift& g) {
    const int r = fullRow(g);
    if (r < 0) return;
    // One call regroups one row. At width 4, {4, 4, 0} becomes {0, 5, 0}, then {0, 0, 1}, which
    // wins; this is why fullRow tests for at least the width, not for equality.
    g.rows[static_cast<std::size_t>(r)] = 0;
    ++g.rows[static_cast<std::size_t>(r) + 1];
    if (g.rows.back() > 0) g.data["etat_cadeau"] = "won_awaiting";
}

Json CaveActions::giftScreen(const State& s, Gift& g) const {
    const int largeur = largeurOf(g);
    const int prix = intOf(g.data, "prix_piece", 100);
    const bool upgrade = fullRow(g) >= 0;
    // An upgrade costs nothing, so lack of PP only refuses a purchase: with 60 PP and a price of
    // 100 the button is "buy", 100, "gris", while a full row gives "upgrade", 0, "bleu".
    const bool refuse = mode_ == "gris" || (!upgrade && s.pp < prix);
    Json unique = giftObject(g);
    unique["pp_largeur_tableau"] = largeur;
    unique["pp_hauteur_tableau"] = static_cast<int>(g.rows.size());
    unique["pp_map"] = mapText(g.rows);
    // The ticket board is sent at fixed empty values, with its button grey.
    unique["ticket_largeur_tableau"] = 0;
    unique["ticket_hauteur_tableau"] = 0;
    unique["ticket_map"] = "0";
    unique["ticket_end"] = 0;
    unique["bouton"] = {{"principal_ticket", "off"},
                        {"pp", {{"type", upgrade ? "upgrade" : "buy"}, {"montant", upgrade ? 0 : prix},
                                {"couleur", refuse ? "gris" : (upgrade ? "bleu" : "vert")}}},
                        {"ticket", {{"type", "buy"}, {"quant", 0}, {"couleur", "gris"}}}};
    return unique;
}

ActionReply CaveActions::caverne(const ActionRequest& request, std::optional<long long> idj) {
    ActionReply r;
    // Without a session the answer is plain text, given before any state is created.
    if (!idj) {
        r.plainText = "ERREUR SITE DECO";
        return r;
    }
    std::lock_guard lock(mutex_);
    // s is the stored state itself, so the emptying done for "tirelire_vide" remains after the
    // mode is set back.
    State& s = stateOf(*idj);
    // The player has spent the piggy bank elsewhere: the cave sees none.
    if (mode_ == "tirelire_vide") s.tirelire = 0;
    const std::string cas = request.text("cas");
    Json service = Json::object();
    service["xml_id"] = mode_ == "xml_id_0" ? 0 : request.xmlId;
    service["cas"] = cas;
    const long long now = clock_();

    if (cas == "affiche_caverne") {
        for (const char* k : {"min_tirelire", "min_pp", "bouton_spend", "bouton_pp", "affiche_pre_popup"})
            service[k] = fixture_[k];
        // The unknown state goes into the reply alone; the player's own stays as it was.
        service["etat"] = mode_ == "unknown_state" ? "locked_unknown" : s.etat;
        service["cadeau"] = giftList(s);
        service["bouton_caverne"] = 2;
    } else if (cas == "tirelire_spend") {
        // The client sends a spend only with enough in the piggy bank; a late one changes nothing.
        if (s.tirelire >= intOf(fixture_, "bouton_spend")) spend(s);
        service["cadeau"] = giftList(s);
        service["bouton_spend"] = fixture_["bouton_spend"];
    } else if (cas == "pp_unlock") {
        // PP open a gift only while it is locked, not of type 0 and affordable. In every other
        // case the list goes back unchanged.
        Gift* g = giftAt(s, request.integer("position").value_or(-1));
        if (g && textOf(g->data, "etat_cadeau") == "locked" && intOf(g->data, "type") != 0 &&
            s.pp >= intOf(g->data, "pp_unlock")) {
            s.pp -= intOf(g->data, "pp_unlock");
            g->data["etat_cadeau"] = "opened";
        }
        service["cadeau"] = giftList(s);
    } else if (cas == "affiche_cadeau" || cas == "buy_piece" || cas == "upgrade_map") {
        const long long position = request.integer("position").value_or(-1);
        Gift* g = giftAt(s, position);
        // Pieces and upgrades need an "opened" gift, so one already won takes no more. The screen
        // is sent either way, and a refused spend shows the board as it was.
        if (g && cas != "affiche_cadeau" && textOf(g->data, "etat_cadeau") == "opened" && mode_ != "gris") {
            if (cas == "buy_piece") buyPiece(s, *g);
            else upgradeMap(*g);
        }
        service["position_cadeau"] = position;
        service["cadeau_unique"] = g ? giftScreen(s, *g) : Json::object();
    } else if (cas == "affiche_popup_nain" || cas == "achete_popup_nain") {
        if (now >= s.ppNext) {
            // The ladder starts again once its countdown is over.
            s.offreAchete = 0;
            // The countdown restarts from now, not from the old deadline: a deadline of 1000 met
            // at 1500 with a period of 300 gives 1800, so missed periods do not pile up.
            s.ppNext = now + intOf(fixture_, "renouvellement_s", 86400);
        }
        if (cas == "achete_popup_nain") {
            const long long choix = request.integer("choix").value_or(-1);
            const auto& offres = fixture_["offres"];
            for (const auto& o : offres) {
                // Offers are bought strictly in order: after two purchases only number 2 is
                // accepted, and only if offre_max is above 2. A repeated request for number 1
                // therefore buys nothing.
                if (intOf(o, "num", -1) != choix || choix != s.offreAchete || choix >= intOf(fixture_, "offre_max"))
                    continue;
                const int argent = std::max(0, intOf(o, "prix_tirelire")), couronnes = std::max(0, intOf(o, "prix_couronne"));
                // This test comes before the crowns are taken, since nothing below would give them
                // back.
                if (s.tirelire < argent) break;
                if (spendCrowns_) {
                    // With a shared balance set, its owner decides: false ends the purchase with
                    // nothing changed here.
                    if (!spendCrowns_(*idj, couronnes)) break;
                } else {
                    if (s.couronnes < couronnes) break;
                    s.couronnes -= couronnes;
                }
                s.tirelire -= argent;
                s.pp += intOf(o, "pp");
                ++s.offreAchete;
                break;
            }
        }
        Json part = offerPart(s);
        for (auto it = part.begin(); it != part.end(); ++it) service[it.key()] = it.value();
        // service holds copies, so these two modes distort the reply and leave the fixture's
        // offers intact.
        if (mode_ == "offer_without_pp" && service["offre_nain"].size() > 1) service["offre_nain"][1].erase("pp");
        if (mode_ == "impossible_price" && !service["offre_nain"].empty()) {
            for (auto& o : service["offre_nain"])
                if (intOf(o, "num", -1) == s.offreAchete) {
                    o["prix_tirelire"] = 0;
                    o["prix_couronne"] = -5;
                }
        }
    }
    // Balances are written after the branches so that they include whatever this request has just
    // spent.
    service["pp"] = s.pp;
    service["tirelire"] = s.tirelire;
    service["couronne"] = crowns_ ? crowns_(*idj) : s.couronnes;
    if (log_) log_("[localserver] CAVERNE " + cas + " player " + std::to_string(*idj));

    r.serviceKey = "service_cave";
    r.idKey = "xml_id";
    // Even in "no_service" the request has been carried out; only its result is withheld.
    if (mode_ != "no_service") r.body["service_cave"] = std::move(service);
    else r.body["autre"] = Json::object();
    return r;
}

}  // namespace localserver

namespace localserver {

std::string CaveActions::DocumentsPage(const std::string& query) {
    std::string position;
    // find gives npos on the last pair, so min brings it back to the end and debut then passes the
    // size, ending the loop. In "a=1&pos_int=12" the second pair starts at 4 and gives "12". If
    // pos_int is repeated, the last one counts.
    for (std::size_t debut = 0; debut <= query.size();) {
        const std::size_t fin = std::min(query.find('&', debut), query.size());
        const std::string paire = query.substr(debut, fin - debut);
        if (paire.rfind("pos_int=", 0) == 0) position = paire.substr(8);
        debut = fin + 1;
    }
    // With digits only, and at most 9 of them, position can be placed in the page without
    // escaping.
    const bool valide = !position.empty() && position.size() <= 9 &&
                        position.find_first_not_of("0123456789") == std::string::npos;
    return std::string("<!doctype html><html><head><meta charset=\"utf-8\"><title>Your gift's documents</title></head><body>") +
           (valide ? "<h1>Your gift's documents</h1><p>Gift " + position +
                         ": send us your identity papers and your address to receive it.</p>"
                   : "<h1>Unknown gift</h1><p>This page names no gift.</p>") +
           "</body></html>";
}

}  // namespace localserver
