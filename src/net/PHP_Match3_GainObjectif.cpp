/*
 * Adds cas and score to the common fields; score travels as text, not as a number.
 */
#include "net/PHP_Match3_GainObjectif.h"

platform::Json PHP_Match3_GainObjectif::toDico() const {
    platform::Json d = DicoCommun();
    d["cas"] = cas;
    d["score"] = score;
    return d;
}

Formulaire PHP_Match3_GainObjectif::ToForm(std::int32_t old_xml) const {
    return FormulaireCrypte(toDico(), old_xml);
}
