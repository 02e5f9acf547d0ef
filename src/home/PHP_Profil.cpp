/*
 * Builds the profile request's form: the base fields first, then either one page's own fields or
 * the "choix" number, with "pass" for a password change.
 */
#include "home/PHP_Profil.h"

Formulaire PHP_Profil::ToForm(std::int32_t old_xml) const {
    Formulaire f = PHP_Base::ToForm(old_xml);
    switch (choix) {
        case ChoixProfil::ValidePage1: page1.AddToForm(f); break;
        case ChoixProfil::ValidePage2: page2.AddToForm(f); break;
        case ChoixProfil::ValidePage3: page3.AddToForm(f); break;
        default:
            f.AddField("choix", static_cast<int>(choix));
            if (choix == ChoixProfil::ChangerPass) f.AddField("pass", pass);
    }
    return f;
}
