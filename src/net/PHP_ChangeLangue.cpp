/*
 * Adds langue to the plain base form under the key "lang".
 */
#include "net/PHP_ChangeLangue.h"

Formulaire PHP_ChangeLangue::ToForm(std::int32_t old_xml) const {
    Formulaire f = PHP_Base::ToForm(old_xml);
    f.AddField("lang", langue);
    return f;
}
