#pragma once
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/Json.h"

namespace localserver {

// The lists of the RANKING reply: the friends ranking (the friends who play,
// some of them inactive, fake inactive friends when the fixture asks for
// them, and the player among them) with the friends' bonus clock, the world
// ranking of a hundred players, the winners' history and the level table.
// Settings come from `ranking_lists.json` when the fixture folder has one.
// Thread-safe.
class RankingListes {
public:
    static constexpr int TAILLE_MONDIAL = 100;

    struct Reglages {
        // Friends shown grey; each may be asked back until it was, this run.
        std::vector<std::string> amisInactifs;
        // Inactive entries that are not the player's friends (ids from
        // "premier_fictif" on), all of which may be asked back.
        int inactifsFictifs = 0;
        long long premierFictif = 8800000001;
        int gemParAmi = 5;
        int maxAmi = 20;
        // Seconds between two collects of the friends' bonus; the first is due
        // "premiere_collecte" seconds after the player's first display.
        long long periodeBonus = 86400;
        long long premiereCollecte = -60;
        // The bonus is offered only with at least this many active friends.
        int amisMinimum = 1;
        // From hostile_names.json when switched on: the world ranking's first
        // rank, one of its players listed twice, the newest win an hour ahead.
        int premierRang = 1;
        bool hostile = false;
    };

    struct Joueur {
        long long idj = 0;
        std::string idfb;
        int coupes = 0;
    };

    // Reads ranking_lists.json and hostile_names.json of the folder when they
    // are there; false (with the reason) for a file that is there but malformed.
    bool load(const std::string& folder, std::string* error);
    void setReglages(Reglages r);
    Reglages reglages() const;

    // "amis": "classement", "quantite" and "param" (gem_par_ami, max_ami, next;
    // next -1 when the bonus is not offered). listeAmi: the "liste_ami" ids.
    platform::Json amis(const Joueur& j, const std::vector<std::string>& listeAmi, long long now);
    // "collecte_ami": the gems credited (0 when the bonus is not due or not
    // offered), the next collect moved a period on; `next` gets it.
    int collecte(const Joueur& j, const std::vector<std::string>& listeAmi, long long now, long long& next);
    // RANKING "invite": those ids were asked back; they leave the flag off.
    void reactives(long long idj, const std::vector<std::string>& ids);
    std::set<std::string> reactivesDe(long long idj) const;

    // "mondial"."classement": a hundred players by cups, the player among them.
    static platform::Json mondial(const Joueur& j);
    static platform::Json mondial(const Joueur& j, const Reglages& r);
    // "gagnants": the last contests' three places, newest first.
    static platform::Json gagnants(const Joueur& j, long long now);
    static platform::Json gagnants(const Joueur& j, long long now, const Reglages& r);
    // "indivi"."tableau_gain": the cups of each level.
    static platform::Json tableauGain();

    // The ids of a "liste_ami" text: digits only, at most 5000.
    static std::vector<std::string> listeAmi(const std::string& texte);

private:
    struct Bonus {
        long long prochain = 0;
    };
    int actifs(const std::vector<std::string>& listeAmi) const;
    Bonus& bonusDe(long long idj, long long now);

    mutable std::mutex mutex_;
    Reglages reglages_;
    std::map<long long, Bonus> bonus_;
    std::map<long long, std::set<std::string>> reactives_;
};

}  // namespace localserver
