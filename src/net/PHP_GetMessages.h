#pragma once
#include "net/PHP_Base.h"

// The mailbox: the list of mails, or one mail opened or marked as read.
class PHP_GetMessages : public PHP_Base {
public:
    enum class ChoixGetMessage { GetListe = 1, OuvrirMessage = 2, MarquerCommeLu = 3 };
    PHP_GetMessages() : PHP_Base(ActionsServeur::GET_MESSAGES) {}

    ChoixGetMessage choix = ChoixGetMessage::GetListe;
    int id = 0;

    Formulaire ToForm(std::int32_t old_xml) const override;
};
