/*
 * Adds sujet and message, as they stand, to the base form.
 */
#include "net/PHP_SendMessage.h"

Formulaire PHP_SendMessage::ToForm(std::int32_t old_xml) const {
    Formulaire f = PHP_Base::ToForm(old_xml);
    f.AddField("sujet", sujet);
    f.AddField("message", message);
    return f;
}
