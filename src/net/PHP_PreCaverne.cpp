/*
 * Adds start and gagnants to the base form, with a fixed count of 30.
 */
#include "net/PHP_PreCaverne.h"

Formulaire PHP_PreCaverne::ToForm(std::int32_t old_xml) const {
    Formulaire f = PHP_Base::ToForm(old_xml);
    f.AddField("start", start);
    f.AddField("gagnants", gagnants);
    f.AddField("count", COUNT_BY_REQUEST);
    return f;
}
