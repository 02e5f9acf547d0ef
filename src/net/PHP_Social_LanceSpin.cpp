/*
 * Adds only the fixed case "jackpot_utilise" to the base form.
 */
#include "net/PHP_Social_LanceSpin.h"

Formulaire PHP_Social_LanceSpin::ToForm(std::int32_t old_xml) const {
    Formulaire f = PHP_Base::ToForm(old_xml);
    f.AddField("cas", "jackpot_utilise");
    return f;
}
