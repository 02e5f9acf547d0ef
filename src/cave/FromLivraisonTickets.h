#pragma once
#include <cstdint>

#include "platform/Json.h"

// The ticket-delivery reply: the winners-page state it carries.
class FromLivraisonTickets {
public:
    static std::int32_t PaseDatas(const platform::Json& jsonobject);
};
