/*
 * Builds the ciphered PP exchange request; choix is sent only for a purchase.
 */
#include "net/PHP_Achat_PP.h"

platform::Json PHP_Achat_PP::toDico() const {
    platform::Json d = DicoCommun();
    d["cas"] = cas;
    if (cas == ACHAT_PP_ACHAT) d["choix"] = choix;
    return d;
}

Formulaire PHP_Achat_PP::ToForm(std::int32_t old_xml) const {
    return FormulaireCrypte(toDico(), old_xml);
}
