#pragma once
#include <cstdint>
#include <string>

#include "platform/Json.h"

// The commercial offer of the login reply: a free offer, a welcome pack or a
// timed promotion.
struct ModelPopupCommercial {
    std::string type;  // "free_offer", "welcome_offer" or "promo_offer"; empty when the reply gives none
    std::int32_t gain_base = 0;   // base gems
    std::int32_t gain_promo = 0;  // bonus gems
    std::string id_pay;           // store payment id
    std::int32_t reste = 0;       // purchases left
    std::string prix;             // price text
    std::int32_t from = 0;        // server seconds
    std::int32_t to = 0;
    std::string url;  // picture base, without language and extension

    // Reads the offer and raises the offer flags of ModelPopups its type calls for.
    // Throws ConversionError on a value that does not convert.
    static ModelPopupCommercial FromObject(const platform::Json& data_popup);
    // Reading only, for staged readers; AppliquerDrapeaux raises the flags later.
    static ModelPopupCommercial Lire(const platform::Json& data_popup);
    void AppliquerDrapeaux() const;
};
