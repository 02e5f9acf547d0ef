#pragma once
#include <cstdint>
#include <string>

// The player's account as the client knows it. Static state only; the login
// reply fills it and screens read it.
class ModelJoueur {
public:
    static std::string UID;                // device id, sent as "device_id"
    static std::string SocialPlatform_ID;  // game-service player id, "NULL" when not signed in
    static std::string IDFB;               // Facebook user id
    static std::string LangFB;
    static std::int32_t IDJoueur;  // player number
    static std::string Langue;     // language of the texts and of page addresses

    // Back to the values of a new session; the language is kept.
    static void Init();
};
