/*
 * Adds only the fixed case "jackpot_lu" to the base form.
 */
#include "net/PHP_Social_RecevoirJeton.h"

Formulaire PHP_Social_RecevoirJeton::ToForm(std::int32_t old_xml) const {
    Formulaire f = PHP_Base::ToForm(old_xml);
    f.AddField("cas", "jackpot_lu");
    return f;
}
