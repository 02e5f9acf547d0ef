#pragma once
#include <string>

#include "net/Formulaire.h"
#include "platform/Json.h"

// Launch parameters that a hosting web page hands over. The phone build has no
// such page, so they stay at their defaults unless FromDatas is given some.
class WebGLInfos {
public:
    static std::string session_id;
    static std::string fromNotif;
    static std::string forceFBID;
    static std::string abc;
    static std::string langFB;
    static std::string isp;
    static std::string linkAccount;
    static std::string browser_name;
    static std::string browser_version;
    static int curtime;
    static int maxWidth;
    static int maxHeight;
    static bool forceSocial;
    static bool forceConnectFB;

    // Reads the parameters of `datas`; nothing for a missing or non-object value.
    // Texts default to "" and numbers to 0 when absent or of another kind.
    static void FromDatas(const platform::Json* datas);

    // The client fields of the web logins: system, provider, screen, browser.
    static void AjouterChampsClient(Formulaire& f);
};
