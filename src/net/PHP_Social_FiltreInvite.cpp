/*
 * Adds only the fixed case "filtre" to the base form.
 */
#include "net/PHP_Social_FiltreInvite.h"

Formulaire PHP_Social_FiltreInvite::ToForm(std::int32_t old_xml) const {
    Formulaire f = PHP_Base::ToForm(old_xml);
    f.AddField("cas", "filtre");
    return f;
}
