#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "app/EtatConcours.h"
#include "foundation/EcrituresDifferees.h"
#include "platform/Json.h"
#include "social/ModelGainCoupe.h"
#include "social/ModelRankingAmis.h"
#include "social/ModelRankingClassement.h"
#include "social/ModelRankingGagnant.h"

// The cup contest as the last replies described it: the world and friends
// rankings, the winners' history, the jackpots and the contest end, the
// friends' bonus clock, the player's cups and the level table. The solo
// milestones are ModelRankingSolo's. A list is replaced whole when its key
// arrives.
class ModelRanking {
public:
    static inline std::vector<ModelRankingClassement> concours;
    static inline std::vector<ModelRankingGagnant> gagnants;
    static inline std::int32_t cagnotte = 0;
    static inline std::int32_t cagnotte2 = 0;
    static inline std::int32_t cagnotte3 = 0;
    static inline std::vector<ModelRankingAmis> amis;
    static inline std::int32_t gain_amis = 0;
    // From when the friends' bonus can be collected; -1 when it is not offered.
    static inline std::int32_t fin_amis = 0;
    static inline std::int32_t gem_par_amis = 0;
    static inline std::int32_t max_amis = 0;
    static inline std::int32_t& coupes_gagne = EtatConcours::CoupesGagne;
    static inline std::int32_t& coupes = EtatConcours::Coupes;
    static inline std::vector<ModelGainCoupe> tableauDeGain;
    // The three places of the contest that has just closed, as received.
    static inline std::optional<platform::Json> last_gagnant;
    static inline std::optional<platform::Json> last_gagnant2;
    static inline std::optional<platform::Json> last_gagnant3;

    // The contest end in server seconds; read 10 s early so that the client
    // closes the contest before the server does.
    static std::int32_t fin_concours() { return EtatConcours::Fin(); }
    static void Setfin_concours(std::int32_t t) { _fin_concours = t; }

    // The RANKING reply's object, read whole before anything is written.
    static void FromRanking(const platform::Json& service);
    static void LireRanking(const platform::Json& service, Utilities::EcrituresDifferees& ecritures);

    static void Reset();

private:
    static inline std::int32_t& _fin_concours = EtatConcours::FinRecue;
};
