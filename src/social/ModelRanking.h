#pragma once
#include <cstdint>
#include <optional>

#include "foundation/EcrituresDifferees.h"
#include "platform/Json.h"

// The cup contest: its end and jackpots, the player's cups, the friends'
// collect. The ranking lists themselves are the ranking screens' reading.
class ModelRanking {
public:
    static inline std::int32_t cagnotte = 0;
    static inline std::int32_t cagnotte2 = 0;
    static inline std::int32_t cagnotte3 = 0;
    static inline std::int32_t coupes = 0;
    static inline std::int32_t coupes_gagne = 0;
    static inline std::int32_t gain_amis = 0;
    static inline std::int32_t gem_par_amis = 0;
    static inline std::int32_t max_amis = 0;
    static inline std::int32_t fin_amis = 0;
    static inline std::optional<platform::Json> last_gagnant;
    static inline std::optional<platform::Json> last_gagnant2;
    static inline std::optional<platform::Json> last_gagnant3;

    // The contest end in server seconds; read 10 s early so that the client
    // closes the contest before the server does.
    static std::int32_t fin_concours() { return _fin_concours - 10; }
    static void Setfin_concours(std::int32_t t) { _fin_concours = t; }

    // The RANKING reply's object.
    static void FromRanking(const platform::Json& service);
    static void LireRanking(const platform::Json& service, Utilities::EcrituresDifferees& ecritures);

    static void Reset();

private:
    static inline std::int32_t _fin_concours = 0;
};
