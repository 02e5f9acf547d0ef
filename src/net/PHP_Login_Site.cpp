#include "net/PHP_Login_Site.h"

#include "net/ContexteRequetes.h"
#include "net/WebGLInfos.h"

Formulaire PHP_Login_Site::ToForm(std::int32_t old_xml) const {
    Formulaire f = PHP_Base::ToForm(old_xml);
    f.AddField("email", email);
    f.AddField("mdp", mdp);
    f.AddField("user_os", ContexteRequetes::UserOS());
    f.AddField("fai", WebGLInfos::isp);
    f.AddField("hauteur", WebGLInfos::maxHeight);
    f.AddField("largeur", WebGLInfos::maxWidth);
    f.AddField("user_browser_name", WebGLInfos::browser_name);
    f.AddField("user_browser_version", WebGLInfos::browser_version);
    return f;
}
