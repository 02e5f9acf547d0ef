/*
 * Puts the account fields in a payload, which ToForm encodes with Crypter and adds to the plain
 * form as "cr_datas".
 */
#include "net/PHP_SyncGameService.h"

platform::Json PHP_SyncGameService::toDico() const {
    platform::Json d = DicoCommun();
    d["id_game_center"] = gsid;
    d["service_demande"] = service_id;
    // The proposed number goes only with service 2; with 1 the key is absent.
    if (service_id == 2) d["no_sync_demande"] = no_sync_demande;
    return d;
}

Formulaire PHP_SyncGameService::ToForm(std::int32_t old_xml) const {
    // The whole plain form travels beside the payload here.
    Formulaire f = PHP_Base::ToForm(old_xml);
    f.AddField("cr_datas", Crypter(toDico(), old_xml));
    return f;
}
