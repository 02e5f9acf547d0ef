/*
 * Adds the chosen offer to the common keys and ciphers them as one payload.
 */
#include "net/PHP_AchatFidelite.h"

platform::Json PHP_AchatFidelite::toDico() const {
    platform::Json d = DicoCommun();
    d["offre"] = offre;
    return d;
}

Formulaire PHP_AchatFidelite::ToForm(std::int32_t old_xml) const {
    return FormulaireCrypte(toDico(), old_xml);
}
