#pragma once
#include <cstdint>

#include "platform/Json.h"

// The LOGIN and LOGIN_V2 reply: the account, the wallet, the server-stored
// preferences, the state codes and the daily bonus, then the parts the
// features registered (home, social, Facebook, profile, the sound switches).
class FromLogin {
public:
    // The stored player number is not valid: the login flow forgets it and
    // logs in again (it reads and clears the flag).
    static inline bool must_reset_and_relog = false;

    static std::int32_t PaseDatas(const platform::Json& jsonobject);
};
