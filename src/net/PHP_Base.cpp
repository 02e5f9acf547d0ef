/*
 * Builds the two kinds of form a request is posted as. ToForm() lists plain fields, while ciphered
 * requests extend DicoCommun() with their own keys and hand it to FormulaireCrypte(). The ids are
 * read at that moment, so they must be set beforehand.
 */
#include "net/PHP_Base.h"

#include "net/ControllerExternalData.h"
#include "net/Vigenere.h"

std::optional<std::string> PHP_Base::static_session;

PHP_Base::PHP_Base(ActionsServeur action)
    : version_client(ControllerExternalData::VERSION_CLIENT),
      plateforme(ControllerExternalData::PLATEFORME_CLIENT),
      num_action(action),
      session(static_session) {}

Formulaire PHP_Base::ToForm(std::int32_t /*old_xml*/) const {
    Formulaire f;
    f.AddField("xml_id", xml_id);
    f.AddField("uid", uid);
    f.AddField("lid", lid);
    f.AddField("version_client", version_client);
    f.AddField("plateforme", plateforme);
    // Without a session the field is left out here, whereas the ciphered payload holds null and
    // its form an empty string.
    if (session) f.AddField("session", *session);
    return f;
}

platform::Json PHP_Base::DicoCommun() const {
    platform::Json d = platform::Json::object();
    d["xml_id"] = xml_id;
    d["lid"] = lid;
    d["uid"] = uid;
    d["version_client"] = version_client;
    d["plateforme"] = plateforme;
    d["session"] = session ? platform::Json(*session) : platform::Json(nullptr);
    return d;
}

std::string PHP_Base::Crypter(const platform::Json& dico, std::int32_t old_xml) {
    // The key follows old_xml, not this request's own xml_id, which sits inside the ciphered text.
    return Vigenere::CrypteVigenere(platform::toCompactJson(dico), ControllerExternalData::GetSecureKey(old_xml), false);
}

Formulaire PHP_Base::FormulaireCrypte(const platform::Json& dico, std::int32_t old_xml) const {
    Formulaire f;
    f.AddField("uid", uid);
    f.AddField("version_client", version_client);
    f.AddField("plateforme", plateforme);
    // Always sent; before any INIT session it is empty.
    f.AddField("session", session.value_or(std::string()));
    f.AddField("cr_datas", Crypter(dico, old_xml));
    return f;
}
