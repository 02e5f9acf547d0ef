/*
 * Sends cas, tab and position with the common keys, ciphered, whichever case is chosen.
 */
#include "net/PHP_Cadeau_Base.h"

platform::Json PHP_Cadeau_Base::toDico() const {
    platform::Json d = DicoCommun();
    d["cas"] = cas;
    d["onglet_choisi"] = onglet_choisi;
    d["position"] = position;
    return d;
}

Formulaire PHP_Cadeau_Base::ToForm(std::int32_t old_xml) const {
    return FormulaireCrypte(toDico(), old_xml);
}
