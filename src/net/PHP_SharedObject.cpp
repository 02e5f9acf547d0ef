/*
 * Adds data, as one string, to the plain base form.
 */
#include "net/PHP_SharedObject.h"

Formulaire PHP_SharedObject::ToForm(std::int32_t old_xml) const {
    Formulaire f = PHP_Base::ToForm(old_xml);
    f.AddField("data", data);
    return f;
}
