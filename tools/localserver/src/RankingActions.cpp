/*
 * Answers the ranking requests by building the world, friends, solo and winners pages from a
 * player's cups, and pays out two kinds of reward. ranking is the way in: it hands two actions to
 * optional handlers, loads the player, then holds mutex_ while the private helpers build the
 * reply. Those helpers read or change the mode, extra cups, contest end and per-player state
 * without locking, so they may only run under that lock. Gems and piggy bank cents are saved
 * through the player store, whereas collected milestones and bonus times live only in memory.
 */
#include "RankingActions.h"

#include <algorithm>

namespace localserver {

using platform::Json;

namespace {

// A thousand friends and more: the friend query's own limit.
constexpr std::size_t kMaxIds = 5000;

// Builds the common envelope: the content sits under the service key and starts with the request's
// id, and the caller then adds its own fields to that object.
ActionReply reponse(long long xmlId) {
    ActionReply r;
    r.serviceKey = "service_classement_m3_v3";
    r.idKey = "xml_id";
    r.body["service_classement_m3_v3"] = {{"xml_id", xmlId}};
    return r;
}

// Sent as plain text instead of JSON, both when there is no login and when the store does not know
// the player.
ActionReply sansSession() {
    ActionReply r;
    r.plainText = "ERREUR SITE DECO";
    return r;
}

bool chiffres(const std::string& s) {
    return !s.empty() && s.size() <= 32 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A friend's cups, the same every time for the same id.
int coupesAmi(const std::string& id) {
    // Unsigned arithmetic wraps without undefined behaviour, and the result lies between 0 and 89.
    // For "12": 7 * 31 + 49 = 266, then 266 * 31 + 50 = 8296, and 8296 % 90 gives 16 cups.
    unsigned h = 7;
    for (char c : id) h = h * 31 + static_cast<unsigned char>(c);
    return static_cast<int>(h % 90);
}

const char* couleurDuRang(int rang) {
    switch (rang) {
        case 1: return "or";
        case 2: return "argent";
        case 3: return "bronze";
        default: return "";
    }
}

}  // namespace

// The position in this table is the milestone's identity: requests name it, replies list states in
// the same order and State::collectes stores it. Reordering the entries would therefore change
// which rewards count as collected.
const std::vector<RankingActions::Palier>& RankingActions::paliers() {
    static const std::vector<Palier> p = {
        {5, 5, "gem"}, {15, 2, "tirelire_montant_eur"}, {30, 10, "gem"}, {60, 5, "tirelire_montant_eur"}, {100, 25, "gem"},
    };
    return p;
}

bool RankingActions::isMode(const std::string& mode) {
    return mode.empty() || mode == "paliers_decales" || mode == "type_inconnu" || mode == "valeurs_bizarres";
}

RankingActions::RankingActions(PlayerStore& players, GameLogic::Clock clock, Cups cups, GameLogic::Log log)
    : players_(players), clock_(std::move(clock)), cups_(std::move(cups)), log_(std::move(log)) {}

void RankingActions::setMode(const std::string& mode) {
    std::lock_guard lock(mutex_);
    mode_ = mode;
}

void RankingActions::setExtraCups(int cups) {
    std::lock_guard lock(mutex_);
    // The bounds keep the extra from going negative and leave ample room when it is added to a
    // player's own cups.
    extraCups_ = std::clamp(cups, 0, 1000000);
}

void RankingActions::setContestEnd(long long end) {
    std::lock_guard lock(mutex_);
    contestEnd_ = end;
}

long long RankingActions::contestEnd() {
    std::lock_guard lock(mutex_);
    return contestEndLocked();
}

long long RankingActions::contestEndLocked() {
    // The default is stored on first use, so the end stays fixed instead of sliding forward with
    // each request.
    if (!contestEnd_) contestEnd_ = clock_() + 7 * 86400;
    return *contestEnd_;
}

// Creates an empty state for a player seen for the first time. The reference stays valid when
// other players are added, as map nodes do not move.
RankingActions::State& RankingActions::stateOf(long long idj) { return states_[idj]; }

int RankingActions::cupsOf(long long idj) const { return (cups_ ? cups_(idj) : 0) + extraCups_; }

std::vector<int> RankingActions::etats(long long idj, const State& s) const {
    const int coupes = cupsOf(idj);
    std::vector<int> e;
    for (std::size_t k = 0; k < paliers().size(); ++k) {
        const int i = static_cast<int>(k);
        // 0 is collected, 2 is ready to collect and 1 is not reached. With 30 cups and only the
        // first milestone collected, the five states are 0, 2, 2, 1, 1.
        e.push_back(s.collectes.contains(i) ? 0 : coupes >= paliers()[k].cup ? 2 : 1);
    }
    return e;
}

std::vector<std::string> RankingActions::friendIds(const ActionRequest& request, const std::string& self) {
    std::vector<std::string> ids;
    const std::string liste = request.text("liste_ami");
    std::size_t debut = 0;
    while (debut < liste.size() && ids.size() < kMaxIds) {
        // For the last piece find returns npos, which min turns into the end of the text.
        const auto fin = std::min(liste.find(',', debut), liste.size());
        std::string id = liste.substr(debut, fin - debut);
        debut = fin + 1;
        // Drops empty or non-numeric pieces, the player's own id and repeats, keeping the
        // first-seen order: "12,,12,x,7" gives 12 and 7.
        if (chiffres(id) && id != self && std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(std::move(id));
    }
    return ids;
}

Json RankingActions::indivi(const PlayerState& player, const State& s) const {
    Json bouton = Json::array();
    for (int e : etats(player.idj, s)) bouton.push_back(e);
    Json param = Json::array();
    for (std::size_t k = 0; k < paliers().size(); ++k) {
        // Only the type's name is swapped, and only for the last milestone. The collect branch
        // applies the same test, so display and payout agree.
        const bool inconnu = mode_ == "type_inconnu" && k + 1 == paliers().size();
        param.push_back({{"cup", paliers()[k].cup}, {"quant", paliers()[k].quant},
                         {"type", inconnu ? "jeton" : paliers()[k].type}});
    }
    // Out of step: the server forgets the last milestone's state.
    if (mode_ == "paliers_decales" && !bouton.empty()) bouton.erase(bouton.size() - 1);
    Json tableau = Json::array();
    // Integer division makes steps of four levels: levels 1 to 4 give 1 cup, 5 to 8 give 2 and 9
    // to 12 give 3.
    for (int niv = 1; niv <= 12; ++niv) tableau.push_back({{"niv", niv}, {"coupes", 1 + (niv - 1) / 4}});
    return {{"bouton", bouton}, {"param", param}, {"tableau_gain", tableau}};
}

Json RankingActions::amis(const ActionRequest& request, const PlayerState& player, State& s) {
    const long long now = clock_();
    if (!s.bonusAmis) s.bonusAmis = now;  // due at the first visit
    const std::string moi = fbIdOf(player.idj);
    const auto ids = friendIds(request, moi);
    struct Ligne {
        long long idj;
        std::string idfb;
        int cup;
        bool inactif;
    };
    std::vector<Ligne> lignes;
    // Ids follow the position in the list, and the third, sixth, ninth and so on are marked
    // inactive.
    for (std::size_t i = 0; i < ids.size(); ++i)
        lignes.push_back({200000 + static_cast<long long>(i), ids[i], coupesAmi(ids[i]), i % 3 == 2});
    // Fake inactive friends when the fixture asks for them (the reactivation's batches).
    const RankingListes::Reglages reglages = listes_.reglages();
    for (int i = 0; i < reglages.inactifsFictifs; ++i) {
        const std::string id = std::to_string(reglages.premierFictif + i);
        lignes.push_back({900100 + static_cast<long long>(i), id, coupesAmi(id), true});
    }
    // Added last, so the stable sort places the player after friends who have the same number of
    // cups.
    lignes.push_back({player.idj, moi, cupsOf(player.idj), false});
    // listes_ takes its own lock while mutex_ is held. That order is sound because RankingListes
    // never calls back into this class.
    const std::set<std::string> relances = listes_.reactivesDe(player.idj);
    std::stable_sort(lignes.begin(), lignes.end(), [](const Ligne& a, const Ligne& b) { return a.cup > b.cup; });
    Json classement = Json::array();
    int actifs = 0;
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        const auto& l = lignes[i];
        const int rang = static_cast<int>(i) + 1;
        if (!l.inactif && l.idj != player.idj) ++actifs;
        // Grey for an inactive friend goes before blue for the player, and blue before the medal
        // colours, so a player ranked first shows blue. The button is offered only for inactive
        // friends not yet asked back.
        classement.push_back({{"idj", l.idj}, {"rank", rang}, {"idfb", l.idfb}, {"cup", l.cup}, {"heure", now - 60 * rang},
                              {"couleur", l.inactif ? "gris" : l.idj == player.idj ? "bleu" : couleurDuRang(rang)},
                              {"bouton", l.inactif && !relances.count(l.idfb)}});
    }
    // With 20 active friends only 15 count, giving 2 * 15 = 30 gems. The figure does not depend on
    // whether the bonus is due; "next" tells that.
    const int quantite = gemParAmi * std::min(actifs, maxAmis);
    return {{"classement", classement},
            {"quantite", quantite},
            {"param", {{"gem_par_ami", gemParAmi}, {"max_ami", maxAmis}, {"next", *s.bonusAmis}}}};
}

Json RankingActions::mondial(const PlayerState& player) {
    // A hundred players, the player among them where the cups put them.
    Json classement = RankingListes::mondial({player.idj, fbIdOf(player.idj), cupsOf(player.idj)});
    return {{"classement", classement},
            {"param", {{"fin", contestEndLocked()}, {"cagnotte", 5000}, {"cagnotte2", 2500}, {"cagnotte3", 1000}}}};
}

Json RankingActions::pages(const ActionRequest& request, const PlayerState& player, State& s) {
    const long long now = clock_();
    Json j = Json::object();
    j["mondial"] = mondial(player);
    j["gagnants"] = RankingListes::gagnants({player.idj, fbIdOf(player.idj), cupsOf(player.idj)}, now);
    j["amis"] = amis(request, player, s);
    j["indivi"] = indivi(player, s);
    j["capital"] = {{"cup", cupsOf(player.idj)}, {"tirelire", player.piggyBankCents}};
    // The fixed indexes below exist in this mode: the friends list holds at least the player, and
    // the milestone states are not shortened, since only one mode is active at a time.
    if (mode_ == "valeurs_bizarres") {
        // One value of each field kind that no reader can take: a time past 32
        // bits, a text for a number, a text for a flag, a container for a text.
        if (!j["gagnants"].empty()) j["gagnants"][0]["heure"] = 5'000'000'000LL;
        if (j["mondial"]["classement"].size() > 2) {
            j["mondial"]["classement"][1]["idfb"] = Json::object();
            j["mondial"]["classement"][2]["cup"] = "beaucoup";
        }
        j["mondial"]["param"]["cagnotte2"] = "n/a";
        j["amis"]["classement"][0]["bouton"] = "yes";
        j["amis"]["param"]["next"] = Json::array();
        j["indivi"]["bouton"][0] = "?";
        j["indivi"]["param"][1]["quant"] = "beaucoup";
        j["indivi"]["tableau_gain"][0]["coupes"] = "x";
        j["capital"]["cup"] = "douze";
    }
    return j;
}

ActionReply RankingActions::ranking(const ActionRequest& request, std::optional<long long> idj) {
    const std::string action = request.text("action");
    if (action == "invite") {
        // Those asked back carry no reactivation flag in the next lists.
        if (idj) listes_.reactives(*idj, RankingListes::listeAmi(request.text("invite_recu")));
        // Handlers run before mutex_ is taken, so they can call contestEnd or the setters without
        // deadlock. With no handler set, the request goes on to the general reply at the end.
        if (invite) return invite(request, idj);
    }
    if (action == "fin_concours" && finConcours) return finConcours(request, idj);
    if (!idj) return sansSession();
    auto player = players_.find(*idj);
    if (!player) return sansSession();

    ActionReply r = reponse(request.xmlId);
    Json& out = r.body["service_classement_m3_v3"];
    // Held until the reply is complete, so two collects of the same reward cannot both find it
    // available.
    std::lock_guard lock(mutex_);
    State& s = stateOf(*idj);
    if (action == "collecte_ami") {
        // Must come before the due test: building the friends page sets the first due time and
        // works out the quantity read below.
        out.update(pages(request, *player, s));
        out["action"] = "collecte_ami";
        const long long now = clock_();
        const int quantite = out["amis"]["quantite"].get<int>();
        if (s.bonusAmis && now >= *s.bonusAmis) {
            player->gems += quantite;
            players_.put(*player);
            // Counted from the moment of collecting, not from the previous due time, so a late
            // collect does not shorten the next wait.
            s.bonusAmis = now + delaiBonusAmis;
            out["next"] = *s.bonusAmis;
            out["total_gems"] = player->gems;
            // The pages were built before the payout, so the friends page is corrected here to
            // show the new due time and nothing left to collect.
            out["amis"]["param"]["next"] = *s.bonusAmis;
            out["amis"]["quantite"] = 0;
            if (log_) log_("[localserver] ranking: friends bonus of " + std::to_string(quantite) + " collected");
        }
        return r;
    }
    if (action == "collecte_individuelle") {
        out["action"] = "collecte_solo";
        const auto k = request.integer("bouton_demande");
        const auto e = etats(*idj, s);
        // The range is checked before the index is used. Only state 2 passes, so a repeated
        // request for the same milestone gets a false status and no reward.
        const bool ok = k && *k >= 0 && *k < static_cast<long long>(e.size()) && e[static_cast<std::size_t>(*k)] == 2;
        out["status"] = ok;
        if (ok) {
            const Palier& p = paliers()[static_cast<std::size_t>(*k)];
            // Recorded before the solo page is rebuilt, so the returned states already show this
            // milestone as 0.
            s.collectes.insert(static_cast<int>(*k));
            // A reward the game does not know is granted as nothing.
            const bool inconnu = mode_ == "type_inconnu" && static_cast<std::size_t>(*k) + 1 == paliers().size();
            const std::string type = inconnu ? "jeton" : p.type;
            int total = 0;
            // total is the new balance of whichever account was credited, gems or piggy bank
            // cents; for another type it stays 0 and neither account changes.
            if (type == "gem") total = player->gems += p.quant;
            else if (type == "tirelire_montant_eur") total = player->piggyBankCents += p.quant;
            players_.put(*player);
            out["delta"] = p.quant;
            out["type"] = type;
            out["total"] = total;
        }
        const Json solo = indivi(*player, s);
        out["bouton"] = solo["bouton"];
        out["param"] = solo["param"];
        out["capital"] = {{"cup", cupsOf(*idj)}, {"tirelire", player->piggyBankCents}};
        return r;
    }
    // Reached by any action not answered above, the plain display included. The action's name is
    // echoed back with the full set of pages.
    out.update(pages(request, *player, s));
    out["action"] = action;
    return r;
}

}  // namespace localserver
