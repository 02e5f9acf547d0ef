/*
 * Adds only the fixed case "jackpot_affiche" to the base form.
 */
#include "net/PHP_Social_Init.h"

Formulaire PHP_Social_Init::ToForm(std::int32_t old_xml) const {
    Formulaire f = PHP_Base::ToForm(old_xml);
    f.AddField("cas", "jackpot_affiche");
    return f;
}
