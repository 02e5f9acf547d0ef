#include "net/ControllerExternalData.h"

#include <algorithm>

#include "net/Formulaire.h"
#include "net/PHP_Base.h"
#include "net/Settings.h"
#include "net/Vigenere.h"
#include "platform/Json.h"
#include "platform/Log.h"

std::string ControllerExternalData::VERSION_CLIENT = "3.2";
const std::string ControllerExternalData::PLATEFORME_CLIENT{Settings::PLATEFORME};

bool ControllerExternalData::SendAction(std::shared_ptr<PHP_Base> action, bool forcenow) {
    if (!action) return false;
    const ActionsServeur a = action->num_action;
    platform::logLine(platform::LogLevel::Error, "[ControllerExternalData] SendAction " + std::string(NomAction(a)) +
                                                     (_isDeco ? " deco" : ""));
    const bool avantLogin = a == ActionsServeur::INIT || a == ActionsServeur::LOGIN || a == ActionsServeur::LOGIN_V2 ||
                            a == ActionsServeur::GET_PAIEMENT_MOBILE || a == ActionsServeur::VALIDE_PAIEMENT_MOBILE;
    if ((_isDeco && a != ActionsServeur::DECO) || (!LoginReady && !avantLogin)) {
        // Its callbacks will never run: say so, a feature may be waiting on it.
        platform::logLine(platform::LogLevel::Warning,
                          "[ControllerExternalData] dropped " + std::string(NomAction(a)) +
                              (_isDeco ? ": disconnected" : ": the login is not ready"));
        return false;
    }
    _queue.push_back({std::move(action), forcenow});
    OnActionQueued();
    return true;
}

void ControllerExternalData::Clear() { _queue.clear(); }

void ControllerExternalData::SetIsDeco(bool deco) {
    _isDeco = deco;
    if (deco) Clear();
}

bool ControllerExternalData::EstCryptee(ActionsServeur action) {
    return std::find(CryptedActions.begin(), CryptedActions.end(), action) != CryptedActions.end();
}

std::string ControllerExternalData::VersionDepuisApplication(std::string_view version) {
    if (std::count(version.begin(), version.end(), '.') > 1) return std::string(version.substr(0, version.rfind('.')));
    return std::string(version);
}

std::string ControllerExternalData::GetSecureKey(std::int32_t id) {
    std::string s = std::to_string(id);
    if (s.size() < 8) s.insert(0, 8 - s.size(), '0');
    return s.substr(0, 8);
}

namespace {
constexpr const char* kMasque = "<redacted>";

void masquerSecrets(platform::Json& objet) {
    if (!objet.is_object()) return;
    for (auto it = objet.begin(); it != objet.end(); ++it) {
        if (Formulaire::EstSecret(it.key()) && !it.value().is_null()) it.value() = kMasque;
        else masquerSecrets(it.value());
    }
}
}  // namespace

std::string ControllerExternalData::FormDataToString(std::string_view corps, std::int32_t old_xml) {
    platform::Json d = platform::Json::object();
    for (const auto& c : Formulaire::DecodeURL(corps)) {
        if (c.nom == "cr_datas") {
            auto payload = platform::parseJson(Vigenere::DecrypteVigenere(c.valeur, GetSecureKey(old_xml), false));
            if (payload) {
                masquerSecrets(*payload);
                d["decrypted_datas"] = std::move(*payload);
            }
        }
        d[c.nom] = Formulaire::EstSecret(c.nom) ? platform::Json(kMasque) : platform::Json(c.valeur);
    }
    return d.dump(2, ' ', false, platform::Json::error_handler_t::replace);
}
