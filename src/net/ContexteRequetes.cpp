/*
 * Holds the replaceable readers as plain function pointers, each starting on a default of this
 * file. A new reader needs its definition here, a line in Hooks and one in Reinitialiser.
 */
#include "net/ContexteRequetes.h"

#include "foundation/Logger.h"

namespace {
std::string langueParDefaut() { return "en"; }
std::string vide() { return {}; }
int zero() { return 0; }
std::optional<std::string> aucunJeton() { return std::nullopt; }
// The error report of the logger: it masks secret-named values (a deep link may carry a token).
void rapportAuServeur(std::string_view message) { Logger::LogErrorToServer(std::string(message)); }
}  // namespace

// Initialised with constant addresses, so the pointers are already callable while other files'
// static objects are being built.
std::string (*ContexteRequetes::DeviceLang)() = &langueParDefaut;
std::string (*ContexteRequetes::UserOS)() = &vide;
int (*ContexteRequetes::HauteurEcran)() = &zero;
int (*ContexteRequetes::LargeurEcran)() = &zero;
std::optional<std::string> (*ContexteRequetes::JetonFacebook)() = &aucunJeton;
std::string (*ContexteRequetes::LienProfilFacebook)() = &vide;
void (*ContexteRequetes::RapportServeur)(std::string_view) = &rapportAuServeur;

// Compares addresses, not answers: an installed reader that also returns "en" counts as installed.
platform::HookStates ContexteRequetes::Hooks() {
    return {
        {"ContexteRequetes.DeviceLang", DeviceLang == &langueParDefaut},
        {"ContexteRequetes.UserOS", UserOS == &vide},
        {"ContexteRequetes.HauteurEcran", HauteurEcran == &zero},
        {"ContexteRequetes.LargeurEcran", LargeurEcran == &zero},
        {"ContexteRequetes.JetonFacebook", JetonFacebook == &aucunJeton},
        {"ContexteRequetes.LienProfilFacebook", LienProfilFacebook == &vide},
    };
}

// Overwrites the error report too, although Hooks does not list it.
void ContexteRequetes::Reinitialiser() {
    DeviceLang = &langueParDefaut;
    UserOS = &vide;
    HauteurEcran = &zero;
    LargeurEcran = &zero;
    JetonFacebook = &aucunJeton;
    LienProfilFacebook = &vide;
    RapportServeur = &rapportAuServeur;
}
