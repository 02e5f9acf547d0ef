#pragma once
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
    static inline bool hasFreeOffer = false;
    static inline bool hasWelcomeOffer = false;

    // A current commercial offer: a promotion strictly between its times, a
    // free offer when granted, a welcome offer when granted with a purchase left.
    static bool HasPopupCommercial();

    // The login object: "popup" (the server messages, its object entries) and
    // the first object of "popup_commercial".
    static void FromLogin(const platform::Json& login);
    static void LireLogin(const platform::Json& login, Utilities::EcrituresDifferees& ecritures);

    static void Reset();
};
