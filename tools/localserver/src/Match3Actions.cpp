#include "Match3Actions.h"

#include <algorithm>

namespace localserver {

using platform::Json;

bool Match3Actions::isMode(const std::string& mode) {
    return mode.empty() || mode == "achat_refuse" || mode == "coupe" || mode == "popup_classement" ||
           mode == "recolte_inactive";
}

void Match3Actions::arm(const std::string& mode) {
    if (mode.empty()) {
        refuse_ = cup_ = rankingPopUp_ = false;
    } else if (mode == "achat_refuse") {
        refuse_ = true;
    } else if (mode == "coupe") {
        cup_ = true;
    } else if (mode == "popup_classement") {
        rankingPopUp_ = true;
    } else if (mode == "recolte_inactive") {
        armHarvestOff_ = true;
    }
}

bool Match3Actions::charge(PlayerState& player, int cost) {
    if (refuse_) {
        refuse_ = false;
        return false;
    }
    if (cost < 0 || player.gems < cost) return false;
    player.gems -= cost;
    return true;
}

void Match3Actions::harvestInto(long long idj, long long now, long long wait, Json& m) {
    if (armHarvestOff_) {
        armHarvestOff_ = false;
        harvestOff_.insert(idj);
    }
    if (!harvestOff_.count(idj)) return;  // the fixture's active harvest
    if (!m["champi"].is_object()) m["champi"] = Json::object();
    Json& c = m["champi"];
    c["champi_actif"] = "non";
    c["next_mort"] = 0;
    c["next_actif"] = now + wait;
}

void Match3Actions::winCupsInto(long long idj, Json& m) {
    const bool gained = cup_;
    const bool popup = rankingPopUp_;
    cup_ = rankingPopUp_ = false;
    if (gained) ++cups_[idj];
    cupsInto(idj, m);
    m["capital"]["cup"]["gagne"] = gained ? 1 : 0;
    m["capital"]["cup"]["popup"] = popup ? 1 : 0;
}

void Match3Actions::cupsInto(long long idj, Json& m) const {
    const auto it = cups_.find(idj);
    Json& cup = m["capital"]["cup"];
    if (!cup.is_object()) cup = Json::object();
    cup["total"] = it == cups_.end() ? 0 : it->second;
    if (!cup.contains("gagne")) cup["gagne"] = 0;
    if (!cup.contains("popup")) cup["popup"] = 0;
}

void Match3Actions::bonusInto(long long idj, long long now, bool won, long long duree, Json& m) {
    Json& b = m["bonus"];
    if (!b.is_object()) b = Json::object();
    auto it = bonus_.find(idj);
    if (it == bonus_.end()) {
        Bonus depart;
        if (b.contains("multiplicateur") && b["multiplicateur"].is_number_integer())
            depart.multiplicateur = std::clamp(b["multiplicateur"].get<int>(), 1, 3);
        if (b.contains("jauge_pourcif") && b["jauge_pourcif"].is_number_integer())
            depart.jauge = std::clamp(b["jauge_pourcif"].get<int>(), 0, 100);
        if (b.contains("next_fin") && b["next_fin"].is_number_integer()) depart.fin = b["next_fin"].get<long long>();
        it = bonus_.emplace(idj, depart).first;
    }
    Bonus& e = it->second;
    // A mode with an end that has passed is over (a fixture's 0 names no end).
    if (e.multiplicateur > 1 && e.fin > 0 && e.fin <= now) {
        e.multiplicateur = 1;
        e.jauge = 0;
        e.fin = 0;
    }
    if (won && e.multiplicateur < 3) {
        e.jauge += 25;
        if (e.jauge >= 100) {
            ++e.multiplicateur;
            e.jauge = 0;
            e.fin = now + std::max(60LL, duree);
        }
    }
    b["multiplicateur"] = e.multiplicateur;
    b["jauge_pourcif"] = e.jauge;
    b["next_fin"] = e.fin;
}

}  // namespace localserver
