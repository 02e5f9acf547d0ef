/*
 * Opens a reply for its parser: finds the service object, checks the keys it needs and stores the
 * echoed request id. Transmettre adds the reading to this, handing the object to a single reader
 * once Ouvrir has accepted it, and otherwise returns Ouvrir's code with nothing read.
 */
#include "net/ServiceReponse.h"

#include "foundation/ExtensionsDico.h"
#include "foundation/TypeFromServer.h"
#include "net/ModelPrincipal.h"
#include "platform/JsonAccess.h"

using Utilities::ExtensionsDico;

const platform::Json* ServiceReponse::Ouvrir(const platform::Json& reponse, std::string_view cle, std::string_view cleId,
                                             bool refuseIdNonPositif, std::int32_t& code,
                                             std::initializer_list<std::string_view> clesRequises) {
    const platform::Json* service = ExtensionsDico::GetDictionary(&reponse, cle);
    if (!service) {
        code = ModelPrincipal::RETOUR_ACTION_NON_VALIDE;
        return nullptr;
    }
    const platform::Json* id = platform::jsonMember(service, cleId);
    // Every required key is tested before the id is stored, so a reply lacking one leaves the
    // previous xml_id alone. An id refused below for being under 1 has already replaced it.
    bool manque = !id;
    for (auto k : clesRequises) manque = manque || !platform::jsonMember(service, k);
    if (manque) {
        code = ModelPrincipal::RETOUR_NO_XML_ID;
        return nullptr;
    }
    ModelPrincipal::xml_id = Utilities::TypeFromServer::GetInt(id);
    if (refuseIdNonPositif && ModelPrincipal::xml_id < 1) {
        code = ModelPrincipal::RETOUR_NO_XML_ID;
        return nullptr;
    }
    code = 0;
    return service;
}

std::int32_t ServiceReponse::Transmettre(const platform::Json& reponse, std::string_view cle, std::string_view cleId,
                                         bool refuseIdNonPositif, Utilities::EcrituresDifferees::Lecteur lire) {
    std::int32_t code = 0;
    const platform::Json* service = Ouvrir(reponse, cle, cleId, refuseIdNonPositif, code);
    if (!service) return code;
    Utilities::EcrituresDifferees::Prendre(*service, lire);
    return 0;
}
