#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/EcrituresDifferees.h"
#include "platform/Json.h"

// The shop: its catalogue and the results of the last purchases.
class ModelPaiements {
public:
    static inline std::int32_t last_fidelite_status = 0;  // result of the last loyalty purchase
    static inline std::int32_t last_payment_gem = 0;      // gems of the last validated payment
    static inline std::string last_payment_status;        // "OK" or another status
    static inline float last_payment_benefEUR = 0;        // revenue in euros of the last payment

    // The catalogue as the server sent it; the shop builds its packs from it.
    static inline std::optional<platform::Json> paiements;
    static inline std::optional<platform::Json> offres_fidelite;
    static inline std::optional<platform::Json> welcome_pack;
    static inline bool isPromo = false;
    static inline std::int32_t fin = -1;
    static inline std::int32_t pts_fidelite = 0;

    // The catalogue object ("infos_paiements"); lists are replaced whole.
    static void FromServeur(const platform::Json& infos);
    static void LireServeur(const platform::Json& infos, Utilities::EcrituresDifferees& ecritures);

    static void Reset();
};
