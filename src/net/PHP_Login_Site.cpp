/*
 * Adds email and mdp to the base form, then WebGLInfos appends its client fields.
 */
#include "net/PHP_Login_Site.h"

#include "net/WebGLInfos.h"

Formulaire PHP_Login_Site::ToForm(std::int32_t old_xml) const {
    Formulaire f = PHP_Base::ToForm(old_xml);
    f.AddField("email", email);
    f.AddField("mdp", mdp);
    WebGLInfos::AjouterChampsClient(f);
    return f;
}
