#pragma once
#include <cstdint>

// Result of a server exchange; any value but SUCCESS ends in the error dialog of
// that code and a restart.
enum class RetourServeur : std::int32_t {
    SUCCESS = 0,
    NO_XML_ID = 1,          // no usable echoed request id
    ACTION_NON_VALIDE = 2,  // the reply does not hold what the action expects
    JSON_DATA_ERROR = 3,    // the reply is not usable data
    WRONG_XML = 4,          // the echoed id is not the request's
    DECO = 5,               // the connection is considered lost
    MULTI_NAVIGATEUR = 6,   // the account is in use elsewhere at the same time
    WRONG_VERSION = 7,      // the client version is refused
    SITE_FERME = 8,         // the site is closed
    SITE_DECO = 9,          // the site disconnected the player
};

// Codes 6 to 9 each have a dialog of their own; every other value, a code this
// client does not know included, takes the generic server-error dialog.
inline constexpr bool EstErreurServeurGenerique(std::int32_t code) { return code < 6 || code > 9; }
