/*
 * Adds the login fields shared with PHP_Login_Mobile, but with false as the last argument.
 */
#include "net/PHP_Login_Mobile_V2.h"

#include "net/ChampsLoginMobile.h"
#include "net/ModelPrincipal.h"

Formulaire PHP_Login_Mobile_V2::ToForm(std::int32_t old_xml) const {
    Formulaire f = PHP_Base::ToForm(old_xml);
    ChampsLoginMobile::Ajouter(f, {UID, IDFA, DeepLinkFB, FB_ID, FB_LANG, NOTIF_TOKEN}, false);
    // The default of -1, like 0, leaves the field out of the form.
    if (no_joueur > 0) f.AddField("no_joueur_a_decoder", ModelPrincipal::GetIDJ_Crypt(no_joueur));
    return f;
}
