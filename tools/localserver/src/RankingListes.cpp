/*
 * Builds the friends, world and winners lists with made-up but repeatable rivals, and keeps the
 * friends' bonus timing and the friends already asked back. load reads two fixtures into one
 * settings object and installs it through setReglages, which also resets the per-player state.
 * amis and collecte share the same count of active friends and the same due time, so what is shown
 * matches what can be collected. Methods touching the settings or that state lock mutex_, while
 * the private helpers expect it to be held; the world and winners lists depend only on their
 * arguments.
 */
#include "RankingListes.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

namespace localserver {

using platform::Json;

namespace {

// The empty test is needed because a search for a non-digit finds none in an empty text, which
// would otherwise pass.
bool chiffres(const std::string& s) {
    return !s.empty() && s.size() <= 32 && s.find_first_not_of("0123456789") == std::string::npos;
}

// A friend's cups, the same on every display.
int coupesDe(const std::string& id) {
    // An FNV-1a hash whose unsigned product wraps on purpose. The result lies between 40 and 939
    // and depends on the id alone, so it needs no storage.
    unsigned h = 2166136261u;
    for (char c : id) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return 40 + static_cast<int>(h % 900u);
}

// A missing or non-integer value gives the default as it stands, while an integer outside the
// bounds is pulled to the nearest one: a "max_ami" of 9000 becomes 5000.
long long entier(const Json& o, const char* cle, long long defaut, long long min, long long max) {
    const auto it = o.find(cle);
    if (it == o.end() || !it->is_number_integer()) return defaut;
    return std::clamp<long long>(it->get<long long>(), min, max);
}

// One row of a list before sorting. Ranks and colours are left out, as they are known only once
// the order is final.
struct Entree {
    long long idj;
    std::string idfb;
    int cup;
    bool inactif;
    bool bouton;
};

}  // namespace

namespace {

// The file's object, an empty one when there is no file, nothing when malformed.
std::optional<Json> lireObjet(const std::string& chemin, std::string* error) {
    std::ifstream in(chemin, std::ios::binary);
    // A file that cannot be opened counts as empty, so each setting keeps its default; only text
    // that fails to parse into an object is an error.
    if (!in) return Json::object();
    std::stringstream text;
    text << in.rdbuf();
    auto doc = platform::parseJson(text.str());
    if (!doc || !doc->is_object()) {
        if (error) *error = "malformed fixture " + chemin;
        return std::nullopt;
    }
    return *doc;
}

}  // namespace

bool RankingListes::load(const std::string& folder, std::string* error) {
    const auto doc = lireObjet(folder + "/ranking_lists.json", error);
    const auto hostile = lireObjet(folder + "/hostile_names.json", error);
    // The settings are installed only after both files have been accepted, so a failed load leaves
    // the current settings and state untouched.
    if (!doc || !hostile) return false;
    const Json& d = *doc;
    Reglages r;
    // The first rank is read only when "active" is the boolean true; otherwise both settings keep
    // their defaults.
    if (const auto a = hostile->find("active"); a != hostile->end() && a->is_boolean() && a->get<bool>()) {
        r.hostile = true;
        r.premierRang = static_cast<int>(entier(*hostile, "first_rank", 1, 1, 999999));
    }
    if (auto it = d.find("amis_inactifs"); it != d.end() && it->is_array())
        for (const auto& v : *it)
            if (v.is_string() && chiffres(v.get<std::string>())) r.amisInactifs.push_back(v.get<std::string>());
    r.inactifsFictifs = static_cast<int>(entier(d, "inactifs_fictifs", r.inactifsFictifs, 0, 5000));
    r.premierFictif = entier(d, "premier_fictif", r.premierFictif, 1000, 999999999999LL);
    r.gemParAmi = static_cast<int>(entier(d, "gem_par_ami", r.gemParAmi, 0, 100000));
    r.maxAmi = static_cast<int>(entier(d, "max_ami", r.maxAmi, 0, 5000));
    r.periodeBonus = entier(d, "periode_bonus", r.periodeBonus, 1, 366LL * 86400);
    // May be negative, which puts the first due time in the past and makes the bonus available at
    // once.
    r.premiereCollecte = entier(d, "premiere_collecte", r.premiereCollecte, -366LL * 86400, 366LL * 86400);
    r.amisMinimum = static_cast<int>(entier(d, "amis_minimum", r.amisMinimum, 0, 5000));
    setReglages(std::move(r));
    return true;
}

// Due times were computed with the old periods, so they are dropped with the friends asked back,
// and each player starts afresh under the new settings.
void RankingListes::setReglages(Reglages r) {
    std::lock_guard lock(mutex_);
    reglages_ = std::move(r);
    bonus_.clear();
    reactives_.clear();
}

RankingListes::Reglages RankingListes::reglages() const {
    std::lock_guard lock(mutex_);
    return reglages_;
}

std::vector<std::string> RankingListes::listeAmi(const std::string& texte) {
    std::vector<std::string> ids;
    std::size_t debut = 0;
    // The position may equal the length, which yields one last empty piece that the digit test
    // rejects. The count limit bounds the duplicate search, which scans the whole list for each
    // id.
    while (debut <= texte.size() && ids.size() < 5000) {
        const auto fin = std::min(texte.find(',', debut), texte.size());
        std::string id = texte.substr(debut, fin - debut);
        if (chiffres(id) && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(std::move(id));
        debut = fin + 1;
    }
    return ids;
}

// Counts the ids not listed as inactive in the settings. The caller must hold mutex_ and have
// removed the player's own id, or the player would count as a friend.
int RankingListes::actifs(const std::vector<std::string>& listeAmi) const {
    int n = 0;
    for (const auto& id : listeAmi)
        if (std::find(reglages_.amisInactifs.begin(), reglages_.amisInactifs.end(), id) == reglages_.amisInactifs.end())
            ++n;
    return n;
}

// Fixes the first due time when a player is first seen; later calls return the stored entry and
// ignore now. The caller must hold mutex_ for as long as it uses the reference.
RankingListes::Bonus& RankingListes::bonusDe(long long idj, long long now) {
    auto [it, nouveau] = bonus_.try_emplace(idj);
    if (nouveau) it->second.prochain = now + reglages_.premiereCollecte;
    return it->second;
}

Json RankingListes::amis(const Joueur& j, const std::vector<std::string>& listeAmiBrute, long long now) {
    std::lock_guard lock(mutex_);
    std::vector<std::string> liste;
    // The player gets a separate row below, so their own id in the friends text must not add a
    // second one.
    for (const auto& id : listeAmiBrute)
        if (id != j.idfb) liste.push_back(id);
    const std::set<std::string>& deja = reactives_[j.idj];
    std::vector<Entree> entrees;
    entrees.push_back({j.idj, j.idfb, j.coupes, false, false});
    // Numbered by position in the request, so the same friend can have another idj when the list
    // changes; the social id is the stable one.
    long long idj = 700001;
    for (const auto& id : liste) {
        const bool inactif = std::find(reglages_.amisInactifs.begin(), reglages_.amisInactifs.end(), id) !=
                             reglages_.amisInactifs.end();
        // An inactive friend loses the button once reported as asked back, but stays grey and
        // below the active players.
        entrees.push_back({idj++, id, coupesDe(id), inactif, inactif && !deja.count(id)});
    }
    // These rows are always inactive and only fill the list; the bonus count does not include
    // them.
    for (int i = 0; i < reglages_.inactifsFictifs; ++i) {
        const std::string id = std::to_string(reglages_.premierFictif + i);
        entrees.push_back({900001 + i, id, coupesDe(id), true, !deja.count(id)});
    }
    // The active players by cups, then the inactive ones.
    std::stable_sort(entrees.begin(), entrees.end(), [](const Entree& a, const Entree& b) {
        // Equal rows keep their insertion order, so the player, inserted first, comes before
        // active friends with the same cups.
        if (a.inactif != b.inactif) return !a.inactif;
        return a.cup > b.cup;
    });
    Json classement = Json::array();
    int rang = 1;
    for (const auto& e : entrees) {
        // The player is blue even at rank 1, so gold appears only when an active friend leads.
        std::string couleur = e.inactif ? "gris" : e.idj == j.idj ? "bleu" : rang == 1 ? "or" : "";
        classement.push_back({{"idj", e.idj},
                              {"rank", rang++},
                              {"idfb", e.idfb},
                              {"cup", e.cup},
                              {"heure", now},
                              {"couleur", couleur},
                              {"bouton", e.bouton}});
    }
    const int n = actifs(liste);
    // Below the minimum number of active friends the bonus is not offered: the quantity is 0 and
    // "next" is -1 instead of a time.
    const bool offert = n >= reglages_.amisMinimum;
    const Bonus& b = bonusDe(j.idj, now);
    const int gain = reglages_.gemParAmi * std::min(n, reglages_.maxAmi);
    return {{"classement", std::move(classement)},
            {"quantite", offert && now >= b.prochain ? gain : 0},
            {"param", {{"gem_par_ami", reglages_.gemParAmi}, {"max_ami", reglages_.maxAmi},
                       {"next", offert ? b.prochain : -1}}}};
}

// Returns the gems won and leaves crediting them to the caller. next is set on every path: -1 when
// there are too few friends, otherwise the time of the next bonus.
int RankingListes::collecte(const Joueur& j, const std::vector<std::string>& listeAmiBrute, long long now,
                            long long& next) {
    std::lock_guard lock(mutex_);
    std::vector<std::string> liste;
    for (const auto& id : listeAmiBrute)
        if (id != j.idfb) liste.push_back(id);
    const int n = actifs(liste);
    // Done before the minimum is tested, so the first wait starts running even for a player with
    // too few friends.
    Bonus& b = bonusDe(j.idj, now);
    if (n < reglages_.amisMinimum) {
        next = -1;
        return 0;
    }
    // Once per period, however many times it is asked.
    if (now < b.prochain) {
        next = b.prochain;
        return 0;
    }
    // The period restarts from now, so periods missed before a late collect do not add up.
    b.prochain = now + reglages_.periodeBonus;
    next = b.prochain;
    return reglages_.gemParAmi * std::min(n, reglages_.maxAmi);
}

void RankingListes::reactives(long long idj, const std::vector<std::string>& ids) {
    std::lock_guard lock(mutex_);
    auto& s = reactives_[idj];
    // Adds to the earlier reports instead of replacing them, and the set absorbs repeats.
    for (const auto& id : ids)
        if (chiffres(id)) s.insert(id);
}

std::set<std::string> RankingListes::reactivesDe(long long idj) const {
    std::lock_guard lock(mutex_);
    // A lookup instead of indexing, as this const method must not create an entry. The caller gets
    // a copy it can use after the lock is released.
    auto it = reactives_.find(idj);
    return it == reactives_.end() ? std::set<std::string>{} : it->second;
}

Json RankingListes::mondial(const Joueur& j) { return mondial(j, Reglages{}); }

Json RankingListes::mondial(const Joueur& j, const Reglages& r) {
    // Ninety-nine others from 6000 cups down; the player where the cups put
    // them, last when below everyone.
    std::vector<Entree> autres;
    // The first ones are players the social stand-in knows, so their names show.
    static const char* connus[] = {"100003", "100005", "100002", "100007", "100004", "100006"};
    // Creates one row more than is left for rivals, because the player takes a place and the
    // resize below drops the extra one.
    for (int k = 0; k < TAILLE_MONDIAL; ++k) {
        std::string id = k < 6 ? connus[k] : std::to_string(7700000001LL + k);
        // When the player's linked id is one of the known ones, that rival takes a numbered id
        // instead, so the player is not listed twice.
        if (id == j.idfb) id = std::to_string(7700000001LL + k);
        // A careless server lists the player above again.
        if (r.hostile && k == 7) id = autres.back().idfb;
        autres.push_back({800001 + k, std::move(id), 6000 - 55 * k, false, false});
    }
    // Ties go to the rivals. With 5900 cups the player passes over 6000 and 5945, stops at 5890
    // and lands third.
    std::size_t p = 0;
    while (p < autres.size() && autres[p].cup >= j.coupes) ++p;
    // Limits the position to the last row that survives the resize, so even a player with no cups
    // stays in the list.
    p = std::min<std::size_t>(p, TAILLE_MONDIAL - 1);
    autres.insert(autres.begin() + static_cast<long>(p), {j.idj, j.idfb, j.coupes, false, false});
    autres.resize(TAILLE_MONDIAL);
    Json classement = Json::array();
    // Shifts the numbering only: with a first rank of 500 the rows run from 500 upwards, and the
    // colours still follow the position in the list.
    int rang = std::max(1, r.premierRang);
    const int premier = rang;
    for (const auto& e : autres) {
        // The medal colours go first here, unlike in the friends list, so a player in the top
        // three shows a medal and not blue.
        const std::string couleur = rang == premier       ? "or"
                                    : rang == premier + 1 ? "argent"
                                    : rang == premier + 2 ? "bronze"
                                    : e.idj == j.idj ? "bleu"
                                                     : "";
        classement.push_back({{"idj", e.idj},
                              {"rank", rang++},
                              {"idfb", e.idfb},
                              {"cup", e.cup},
                              {"heure", 0},
                              {"couleur", couleur}});
    }
    return classement;
}

Json RankingListes::gagnants(const Joueur& j, long long now) { return gagnants(j, now, Reglages{}); }

Json RankingListes::gagnants(const Joueur& j, long long now, const Reglages& r) {
    static const int jackpots[] = {30000, 15000, 5000};
    Json liste = Json::array();
    // Newest contest first. For concours 1 the time is 10 days, 5 hours and 10 minutes before now.
    for (int concours = 0; concours < 3; ++concours) {
        // A contest closed every week, each a little later in the day.
        long long heure = now - (3LL + 7LL * concours) * 86400 - 5LL * 3600 - 600LL * concours;
        // A server clock ahead of the device's.
        if (r.hostile && concours == 0) heure = now + 3600;
        for (int rang = 1; rang <= 3; ++rang) {
            // The player appears once, as second of the middle contest, and only with a numeric
            // social id; without one a made-up winner fills that place.
            const bool moi = concours == 1 && rang == 2 && chiffres(j.idfb);
            liste.push_back({{"idj", moi ? j.idj : 800001 + concours * 3 + rang},
                             {"idfb", moi ? j.idfb : std::to_string(7700000001LL + concours * 3 + rang - 1)},
                             {"cagnotte", jackpots[rang - 1]},
                             {"heure", heure},
                             {"rang", rang}});
        }
    }
    return liste;
}

Json RankingListes::tableauGain() {
    Json liste = Json::array();
    // Five more cups per level, from 10 at level 1 to 10 + 5 * 13 = 75 at level 14.
    for (int niv = 1; niv <= 14; ++niv) liste.push_back({{"niv", niv}, {"coupes", 10 + 5 * (niv - 1)}});
    return liste;
}

}  // namespace localserver
