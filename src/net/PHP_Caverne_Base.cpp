/*
 * Sends cas and position with the common keys as one ciphered payload, whatever cas holds.
 */
#include "net/PHP_Caverne_Base.h"

platform::Json PHP_Caverne_Base::toDico() const {
    platform::Json d = DicoCommun();
    d["cas"] = cas;
    d["position"] = position;
    return d;
}

Formulaire PHP_Caverne_Base::ToForm(std::int32_t old_xml) const {
    return FormulaireCrypte(toDico(), old_xml);
}
