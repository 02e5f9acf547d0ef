/*
 * Adds the fixed case "pub_video_vue_ok" to the common fields for FormulaireCrypte.
 */
#include "net/PHP_VideoM3.h"

platform::Json PHP_VideoM3::toDico() const {
    platform::Json d = DicoCommun();
    d["cas"] = "pub_video_vue_ok";
    return d;
}

Formulaire PHP_VideoM3::ToForm(std::int32_t old_xml) const {
    return FormulaireCrypte(toDico(), old_xml);
}
