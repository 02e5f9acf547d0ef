/*
 * Adds the login's id, token and step to the plain form; the profile link comes from
 * ContexteRequetes.
 */
#include "net/PHP_ConnectFB.h"

#include "net/ContexteRequetes.h"

Formulaire PHP_ConnectFB::ToForm(std::int32_t old_xml) const {
    Formulaire f = PHP_Base::ToForm(old_xml);
    f.AddField("fb_id", fb_id);
    f.AddField("fb_lien_profil", ContexteRequetes::LienProfilFacebook());
    f.AddField("token", token);
    f.AddField("etape", etape);
    return f;
}
