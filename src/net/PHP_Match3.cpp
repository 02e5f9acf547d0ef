/*
 * Sends only cas beside the common fields, so this suits cases without further data.
 */
#include "net/PHP_Match3.h"

platform::Json PHP_Match3::toDico() const {
    platform::Json d = DicoCommun();
    d["cas"] = cas;
    return d;
}

Formulaire PHP_Match3::ToForm(std::int32_t old_xml) const {
    return FormulaireCrypte(toDico(), old_xml);
}
