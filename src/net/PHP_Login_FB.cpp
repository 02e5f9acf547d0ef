/*
 * Adds the Facebook session fields to the base form, takes the profile link from ContexteRequetes,
 * and lets WebGLInfos append its client fields.
 */
#include "net/PHP_Login_FB.h"

#include "net/ContexteRequetes.h"
#include "net/WebGLInfos.h"

Formulaire PHP_Login_FB::ToForm(std::int32_t old_xml) const {
    Formulaire f = PHP_Base::ToForm(old_xml);
    f.AddField("idfb", idfb);
    f.AddField("langfb", langfb);
    f.AddField("token", token);
    f.AddField("fb_lien_profil", ContexteRequetes::LienProfilFacebook());
    WebGLInfos::AjouterChampsClient(f);
    return f;
}
