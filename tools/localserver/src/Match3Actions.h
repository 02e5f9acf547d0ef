#pragma once
#include <map>
#include <set>
#include <string>

#include "PlayerStore.h"
#include "platform/Json.h"

namespace localserver {

// The parts of the MATCH3 action a level's end and its purchases need: the
// loss counted once, purchases charged only with the gems, the harvest's
// reactivation, and the switches tests arm through /__control/match3_mode.
// Held by GameLogic and used under its lock; kept for this run.
class Match3Actions {
public:
    // "achat_refuse": the next purchase is refused (autorisation_achat false,
    // nothing charged); "coupe": the next win gains a cup; "popup_classement":
    // the next win's reply asks for the ranking pop-up; "recolte_inactive":
    // the player's harvest stops until it is bought again. "" disarms them.
    static bool isMode(const std::string& mode);
    void arm(const std::string& mode);

    // A purchase of cost gems: charged and true only when the player has them
    // and no refusal is armed.
    bool charge(PlayerState& player, int cost);

    // The loss save took the life; the loss stays pending until it is
    // accepted ("perdu") or undone by a move purchase.
    void lossSaved(long long idj) { lossPending_.insert(idj); }
    // Whether a pending loss was there; it is dropped either way.
    bool takeLoss(long long idj) { return lossPending_.erase(idj) > 0; }

    // Writes the player's harvest state into the reply's "champi".
    void harvestInto(long long idj, long long now, long long wait, platform::Json& serviceM3);
    void reactivateHarvest(long long idj) { harvestOff_.erase(idj); }

    // The state of the player's game: "en_cours" while a board is to be played
    // (a new player's first, and from each new board on), the result of the
    // last board once it is won or its loss accepted, until a new board.
    const std::string& etatOf(long long idj) const {
        static const std::string enCours = "en_cours";
        const auto it = ended_.find(idj);
        return it == ended_.end() ? enCours : it->second;
    }
    void boardEnded(long long idj, const std::string& etat) { ended_[idj] = etat; }
    void newBoard(long long idj) { ended_.erase(idj); }

    // The round of its level the player is on (1 until a round is won).
    int roundOf(long long idj) const {
        const auto it = rounds_.find(idj);
        return it == rounds_.end() ? 1 : it->second;
    }
    // A round won: the next round of the level, or true when it was the
    // level's last (the round starts again at 1 for the next level).
    bool roundWon(long long idj, int roundMax) {
        const int r = roundOf(idj);
        if (r < roundMax) {
            rounds_[idj] = r + 1;
            return false;
        }
        rounds_.erase(idj);
        return true;
    }

    // A won level's cups: the armed cup and ranking pop-up, the player's total.
    void winCupsInto(long long idj, platform::Json& serviceM3);
    void cupsInto(long long idj, platform::Json& serviceM3) const;
    // A new contest: every player's cups back to zero.
    void resetCups() { cups_.clear(); }
    int cupsOf(long long idj) const {
        const auto it = cups_.find(idj);
        return it == cups_.end() ? 0 : it->second;
    }

    // A won level fills the player's bonus gauge by a quarter; a full gauge
    // raises the bonus mode (double, then triple) for modeSeconds and empties.
    void bonusWon(long long idj, long long now, long long modeSeconds);
    // Writes the player's bonus mode and gauge into the reply's "bonus"; a
    // mode whose time is over goes back to normal.
    void bonusInto(long long idj, long long now, platform::Json& serviceM3);

private:
    bool refuse_ = false;
    bool cup_ = false;
    bool rankingPopUp_ = false;
    bool armHarvestOff_ = false;
    std::set<long long> lossPending_;
    std::set<long long> harvestOff_;
    std::map<long long, int> cups_;
    struct Bonus {
        int multiplier = 1;
        int gauge = 0;  // percent
        long long end = 0;
    };
    std::map<long long, Bonus> bonus_;
    std::map<long long, int> rounds_;
    std::map<long long, std::string> ended_;
};

}  // namespace localserver
