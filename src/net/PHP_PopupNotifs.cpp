/*
 * Sends cas under the key "service" with the device id, and notif_id only when cas is 2.
 */
#include "net/PHP_PopupNotifs.h"

#include "net/ModelJoueur.h"

Formulaire PHP_PopupNotifs::ToForm(std::int32_t old_xml) const {
    Formulaire f = PHP_Base::ToForm(old_xml);
    f.AddField("service", cas);
    f.AddField("device_id", ModelJoueur::UID);
    if (cas == 2) f.AddField("notif_id", notif_id);
    return f;
}
