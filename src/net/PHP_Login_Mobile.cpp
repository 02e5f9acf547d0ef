/*
 * Reports a non-empty deep link through RapportServeur, then has ChampsLoginMobile add the device
 * fields.
 */
#include "net/PHP_Login_Mobile.h"

#include "net/ChampsLoginMobile.h"
#include "net/ContexteRequetes.h"

Formulaire PHP_Login_Mobile::ToForm(std::int32_t old_xml) const {
    Formulaire f = PHP_Base::ToForm(old_xml);
    if (!DeepLinkFB.empty()) ContexteRequetes::RapportServeur("[Login] AppOpenURL, " + DeepLinkFB);
    // The values are matched by position and all are strings, so swapped ones would still compile.
    ChampsLoginMobile::Ajouter(f, {UID, IDFA, DeepLinkFB, FB_ID, FB_LANG, NOTIF_TOKEN}, true);
    return f;
}
