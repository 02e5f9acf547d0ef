/*
 * Appends the device part of a login form, leaving out optional fields rather than sending them
 * empty. The Facebook token is read once, so its four fields go in together or not at all.
 */
#include "net/ChampsLoginMobile.h"

#include "net/ContexteRequetes.h"
#include "net/ModelJoueur.h"

namespace ChampsLoginMobile {
void Ajouter(Formulaire& f, const Valeurs& v, bool avecGsId) {
    f.AddField("device_id", v.UID);
    f.AddField("device_idfa", v.IDFA);
    f.AddField("device_lang", ContexteRequetes::DeviceLang());
    if (auto jeton = ContexteRequetes::JetonFacebook()) {
        f.AddField("idfb", v.FB_ID);
        f.AddField("langfb", v.FB_LANG);
        f.AddField("token", *jeton);
        f.AddField("fb_lien_profil", ContexteRequetes::LienProfilFacebook());
    }
    const std::string& gs = ModelJoueur::SocialPlatform_ID;
    // "NULL" is four characters long and would pass the length test, hence its own comparison.
    if (avecGsId && gs != "NULL" && gs.size() > 2) f.AddField("gs_id", gs);
    f.AddField("notifs_id", v.NOTIF_TOKEN);
    f.AddField("user_os", ContexteRequetes::UserOS());
    f.AddField("hauteur", ContexteRequetes::HauteurEcran());
    f.AddField("largeur", ContexteRequetes::LargeurEcran());
    f.AddField("deep_link", v.DeepLinkFB);
}
}  // namespace ChampsLoginMobile
