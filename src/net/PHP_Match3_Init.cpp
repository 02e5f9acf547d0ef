/*
 * Adds cas and init to the common fields and passes them all to FormulaireCrypte.
 */
#include "net/PHP_Match3_Init.h"

platform::Json PHP_Match3_Init::toDico() const {
    platform::Json d = DicoCommun();
    d["cas"] = cas;
    d["init"] = init;
    return d;
}

Formulaire PHP_Match3_Init::ToForm(std::int32_t old_xml) const {
    return FormulaireCrypte(toDico(), old_xml);
}
