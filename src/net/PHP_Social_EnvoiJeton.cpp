/*
 * Adds the fixed case "repond" and the reponse_recu text to the form.
 */
#include "net/PHP_Social_EnvoiJeton.h"

Formulaire PHP_Social_EnvoiJeton::ToForm(std::int32_t old_xml) const {
    Formulaire f = PHP_Base::ToForm(old_xml);
    f.AddField("cas", "repond");
    f.AddField("reponse_recu", reponse_recu);
    return f;
}
