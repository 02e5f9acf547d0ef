#include "shop/Boutique.h"

#include <memory>

#include "foundation/Logger.h"
#include "net/ControllerExternalData.h"
#include "net/PHP_GetPaiements.h"
#include "platform/DeviceServices.h"

void Boutique::InitialiserBoutique(platform::Delegate<bool> onReady, bool forceReinit) {
    if (platform::DeviceServices::Store().IsInitialised() && !forceReinit) {
        Logger::Log("[Boutique] Déjà initialisé");
        onReady(true);
        return;
    }
    onReady_ = std::move(onReady);
    auto req = std::make_shared<PHP_GetPaiements>();
    req->callback_empty = platform::Callback::bindStatic<&Boutique::catalogueRecu>();
    ControllerExternalData::SendAction(req, false);
}

void Boutique::catalogueRecu() {
    platform::DeviceServices::Store().Initialise(platform::Delegate<bool>::bindStatic<&Boutique::magasinPret>());
}

void Boutique::magasinPret(bool ok) {
    auto cb = std::move(onReady_);
    onReady_ = {};
    cb(ok);
}

void Boutique::ResetForTesting() {
    AchatEnCours = false;
    onReady_ = {};
}
