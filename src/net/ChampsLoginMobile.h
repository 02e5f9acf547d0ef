#pragma once
#include <string>

#include "net/Formulaire.h"

// The device fields that both device login requests send, in their order.
namespace ChampsLoginMobile {
struct Valeurs {
    const std::string& UID;
    const std::string& IDFA;
    const std::string& DeepLinkFB;
    const std::string& FB_ID;
    const std::string& FB_LANG;
    const std::string& NOTIF_TOKEN;
};
// `avecGsId`: the game-service id goes in when it names a signed-in player.
void Ajouter(Formulaire& f, const Valeurs& v, bool avecGsId);
}  // namespace ChampsLoginMobile
