/*
 * Puts cas and partie_client beside the common fields; partie_client is one string, not nested
 * JSON.
 */
#include "net/PHP_Match3_Sauve.h"

platform::Json PHP_Match3_Sauve::toDico() const {
    platform::Json d = DicoCommun();
    d["cas"] = cas;
    d["partie_client"] = partie_client;
    return d;
}

Formulaire PHP_Match3_Sauve::ToForm(std::int32_t old_xml) const {
    return FormulaireCrypte(toDico(), old_xml);
}
