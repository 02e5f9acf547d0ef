/*
 * Adds only the fixed case "filtre" to the base form.
 */
#include "net/PHP_Vie_FiltreInvite.h"

Formulaire PHP_Vie_FiltreInvite::ToForm(std::int32_t old_xml) const {
    Formulaire f = PHP_Base::ToForm(old_xml);
    f.AddField("cas", "filtre");
    return f;
}
