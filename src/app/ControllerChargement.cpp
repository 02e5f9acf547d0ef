#include "app/ControllerChargement.h"

#include <memory>

#include "net/ControllerExternalData.h"
#include "net/ModelJoueur.h"
#include "net/PHP_ChangeLangue.h"
#include "net/ParamServeur.h"
#include "platform/Log.h"

void ControllerChargement::ChangeLangue(const std::string& langue, bool force, bool maj) {
    if (!force && langue == ModelJoueur::Langue) return;
    // The language becomes part of a file address: only the game's own.
    if (!ModelJoueur::EstLangueDuJeu(langue)) {
        platform::logLine(platform::LogLevel::Warning, "[ControllerChargement] ChangeLangue refused a language that is not the game's");
        return;
    }
    platform::logLine(platform::LogLevel::Error, "[ControllerChargement] ChangeLangue " + langue + (force ? " force" : "") +
                                                     (maj ? " maj" : ""));
    isLocaleloaded = false;
    ModelJoueur::Langue = langue;
    OnChargerTextes(ParamServeur::URL_TEXTES + langue + ".txt", force);
    if (maj) {
        auto req = std::make_shared<PHP_ChangeLangue>();
        req->langue = langue;
        ControllerExternalData::SendAction(req, false);
    }
}

void ControllerChargement::LocaleLoaded() {
    platform::logLine(platform::LogLevel::Error, "[ControllerChargement] LocaleLoaded");
    isLocaleloaded = true;
}
