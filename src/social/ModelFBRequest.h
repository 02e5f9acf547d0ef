#pragma once
#include <string>

// One app request as sent: its texts and reference by type.
struct ModelFBRequest {
    enum class TypeInvite : int { TYPE_VIE = 0, TYPE_SPIN = 1, TYPE_REACTIVATION = 2 };

    std::string message;
    std::string data;
    std::string title;
    std::string reference;
    int type = 0;

    // The texts of that type with the player's names put in, tags removed; a
    // type past the last one takes the last one's texts.
    static ModelFBRequest fromType(TypeInvite type);
    static std::string TypeToString(TypeInvite type);
};

using TypeInvite = ModelFBRequest::TypeInvite;
