#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "foundation/EcrituresDifferees.h"
#include "home/ModelPopupCommercial.h"
#include "platform/Json.h"

// The pop-ups the login reply asks for: server messages and one commercial offer.
class ModelPopups {
public:
    static inline std::optional<std::vector<platform::Json>> ListePopups;
    static inline std::optional<ModelPopupCommercial> PopupCommercial;
    // A free offer is pending; the server has free offers on (the promotions
    // reply refreshes the latter).
    static inline bool free_offer = false;
    static inline bool hasFreeOffer = false;
    // Welcome packs the player can still buy; the server has welcome packs on.
    static inline std::int32_t welcome_reste = 0;
    static inline bool hasWelcomeOffer = false;

    // A current commercial offer: a promotion strictly between its times, a
    // free offer pending while free offers are on, a welcome offer while welcome
    // packs are on and one is left.
    static bool HasPopupCommercial();

    // The login object: "popup" (the server messages) and the first entry of
    // "popup_commercial" when it is an object.
    static void FromLogin(const platform::Json& data_login);
    static void LireLogin(const platform::Json& login, Utilities::EcrituresDifferees& ecritures);

    static void Reset();
};
