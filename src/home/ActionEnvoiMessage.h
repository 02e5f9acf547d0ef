#pragma once
#include "foundation/EcrituresDifferees.h"
#include "platform/Json.h"

// Sending a mail to the support.
class ActionEnvoiMessage {
public:
    // The server accepted the last mail.
    static inline bool AutoriseLast = false;

    // The SEND_MESSAGES object: accepted when "etat"."autorise" is the text "1".
    static void FromEnvoiMessage(const platform::Json& messagerie);
    static void LireEnvoiMessage(const platform::Json& messagerie, Utilities::EcrituresDifferees& ecritures);
};
