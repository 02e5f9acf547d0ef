#pragma once
#include <optional>
#include <vector>

#include "foundation/EcrituresDifferees.h"
#include "platform/Json.h"

// The home screen's notifications, one slot per entry of the login reply's
// list; a slot whose entry was not an object stays empty. Each notification
// object is read by the home screen that shows it.
class ModelNotifs {
public:
    static inline std::vector<std::optional<platform::Json>> notifs;

    // The login object's "notif" list; absent or not a list leaves them.
    static void FromLogin(const platform::Json& login);
    static void LireLogin(const platform::Json& login, Utilities::EcrituresDifferees& ecritures);

    static void Reset() { notifs.clear(); }
};
