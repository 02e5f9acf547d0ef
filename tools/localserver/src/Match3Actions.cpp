/*
 * Applies the switches armed through arm to later match-3 replies, and keeps each player's
 * harvest, cups and bonus. A switch waits for the next call that uses it, whichever player makes
 * it, and is cleared there. Cups and bonus change on a win and are then written into the reply, so
 * the order of these calls decides what the client sees.
 */
#include "Match3Actions.h"

namespace localserver {

using platform::Json;

bool Match3Actions::isMode(const std::string& mode) {
    // The empty mode is accepted because arm uses it to disarm.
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
        // The refusal is spent on this call whatever the player's gems.
        refuse_ = false;
        return false;
    }
    // A negative cost is refused, since subtracting it would add gems. A cost of 0 passes.
    if (cost < 0 || player.gems < cost) return false;
    player.gems -= cost;
    return true;
}

void Match3Actions::harvestInto(long long idj, long long now, long long wait, Json& m) {
    if (armHarvestOff_) {
        armHarvestOff_ = false;
        // The switch now belongs to this player and lasts until reactivateHarvest removes it.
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
    // The cup is added first so that the total includes it. This call also makes sure the object
    // written to below exists.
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

void Match3Actions::bonusWon(long long idj, long long now, long long modeSeconds) {
    Bonus& b = bonus_[idj];
    // An expired mode is dropped before the win counts. A double at gauge 75 whose time is over
    // therefore restarts as normal with 25, instead of rising to triple.
    if (b.multiplier > 1 && b.end <= now) b = Bonus{};
    if (b.multiplier >= 3) return;  // triple is the top: its gauge stays full
    b.gauge += 25;
    if (b.gauge < 100) return;
    // Four wins from zero reach 100 and give double; four more before b.end give triple, with a
    // new full duration.
    ++b.multiplier;
    b.gauge = 0;
    b.end = now + modeSeconds;
}

void Match3Actions::bonusInto(long long idj, long long now, Json& m) {
    auto it = bonus_.find(idj);
    if (it != bonus_.end() && it->second.multiplier > 1 && it->second.end <= now) it->second = Bonus{};
    // A player without an entry is shown as multiplier 1 and gauge 0, and none is created.
    const Bonus b = it == bonus_.end() ? Bonus{} : it->second;
    m["bonus"] = {{"multiplicateur", b.multiplier}, {"next_fin", b.multiplier > 1 ? b.end : 0}, {"jauge_pourcif", b.gauge}};
}

}  // namespace localserver
