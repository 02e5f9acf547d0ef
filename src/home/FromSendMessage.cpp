/*
 * Routes the reply through ServiceReponse::Transmettre, with ActionEnvoiMessage::LireEnvoiMessage
 * as the reader, and returns its code.
 */
#include "home/FromSendMessage.h"

#include "home/ActionEnvoiMessage.h"
#include "net/ServiceReponse.h"

std::int32_t FromSendMessage::PaseDatas(const platform::Json& jsonobject) {
    return ServiceReponse::Transmettre(jsonobject, "messagerie", "xml_id", true, &ActionEnvoiMessage::LireEnvoiMessage);
}
