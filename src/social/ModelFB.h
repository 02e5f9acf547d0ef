#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/EcrituresDifferees.h"
#include "platform/Json.h"

// The Facebook parameters of the account and the results of the server's
// Facebook exchanges.
class ModelFB {
public:
    static inline std::int32_t max_invites = 0;
    static inline std::int32_t reset_time = 0;
    static inline std::int32_t gem_offert_link_fb = 30;
    static inline std::int32_t fb_min_nj_invit = 0;
    // Result of the account link: 1 the account exists elsewhere, 2 warning,
    // 3 linked with a reward, 4 linked.
    static inline std::int32_t cas_connection = 0;
    // Ids of friends the server says not to invite.
    static inline std::vector<std::string> inviteFilter;

    // The login object's "info_fb".
    static void FromLogin(const platform::Json& login);
    static void LireLogin(const platform::Json& login, Utilities::EcrituresDifferees& ecritures);

    static void Reset();
};
