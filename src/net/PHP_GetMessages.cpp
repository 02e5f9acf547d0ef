/*
 * Adds choix as its number, 2 for OuvrirMessage, and id unless the list is wanted.
 */
#include "net/PHP_GetMessages.h"

Formulaire PHP_GetMessages::ToForm(std::int32_t old_xml) const {
    Formulaire f = PHP_Base::ToForm(old_xml);
    f.AddField("choix", static_cast<int>(choix));
    if (choix != ChoixGetMessage::GetListe) f.AddField("id", id);
    return f;
}
