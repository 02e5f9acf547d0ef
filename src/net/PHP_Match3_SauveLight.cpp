/*
 * Builds the same keys as PHP_Match3_Sauve; the action and the default cas tell the two apart.
 */
#include "net/PHP_Match3_SauveLight.h"

platform::Json PHP_Match3_SauveLight::toDico() const {
    platform::Json d = DicoCommun();
    d["cas"] = cas;
    d["partie_client"] = partie_client;
    return d;
}

Formulaire PHP_Match3_SauveLight::ToForm(std::int32_t old_xml) const {
    return FormulaireCrypte(toDico(), old_xml);
}
