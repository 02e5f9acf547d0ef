/*
 * Starts from DicoCommun, adds cas, and hands the result to FormulaireCrypte.
 */
#include "net/PHP_Caverne_Init.h"

platform::Json PHP_Caverne_Init::toDico() const {
    platform::Json d = DicoCommun();
    d["cas"] = cas;
    return d;
}

Formulaire PHP_Caverne_Init::ToForm(std::int32_t old_xml) const {
    return FormulaireCrypte(toDico(), old_xml);
}
