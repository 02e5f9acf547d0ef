#pragma once
#include <string>

#include "net/Settings.h"
#include "platform/Callback.h"

// The attribution reporter: starts the attribution SDK, reports the login and
// the validated purchases, forwards the server's event names, and sends the
// install conversion of a non-organic install to the game server once.
class AppsFlyerIntegration {
public:
    // Build settings: the service's developer key and the app id given to it.
    static inline std::string AF_DEV_KEY = Settings::CleAttribution();
    static inline std::string ANDROID_PACKAGE_NAME = "com.zanfora.match3";
    static constexpr const char* PREF_CONVERSION = "AppsFlyerConversionSent";

    static inline bool LoggedIn = false;
    static inline bool ConversionSent = false;
    static inline std::string ConversionDatas;

    // Hears each event name as it is reported (the SDK gets it too).
    static inline platform::Delegate<const std::string&> OnEvent;

    static void Init();
    static void SendLogin();
    static void SendPurchase(const std::string& currency, float revenu, int nb_gem);
    // An event of that name with no values.
    static void SendEvent(const std::string& event_name);
    // The SDK's conversion data, as JSON text.
    static void HandleConversionDatas(const std::string& conversion_datas);
    static void ConversionDataSent();

    // Reports the game does not make.
    static void SendDepenseGem(int, const std::string&) {}
    static void SendFBShare(const std::string&) {}
    static void SendPartieJouee(int) {}
    static void SendFBInvite(const std::string&) {}

    static void ResetForTesting();
};
