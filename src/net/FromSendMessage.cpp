/*
 * Opens the "messagerie" section, lets ActionEnvoiMessage queue what it reads, then applies it; a
 * section that does not open returns Ouvrir's code before anything is queued.
 */
#include "net/FromSendMessage.h"

#include "foundation/EcrituresDifferees.h"
#include "home/ActionEnvoiMessage.h"
#include "net/ServiceReponse.h"

using platform::Json;
using Utilities::EcrituresDifferees;

std::int32_t FromSendMessage::PaseDatas(const Json& jsonobject) {
    std::int32_t code = 0;
    const Json* s = ServiceReponse::Ouvrir(jsonobject, "messagerie", "xml_id", true, code);
    if (!s) return code;
    EcrituresDifferees w;
    ActionEnvoiMessage::LireEnvoiMessage(*s, w);
    w.Appliquer();
    return 0;
}
