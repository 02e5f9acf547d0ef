#include "net/ContexteRequetes.h"

#include "platform/Log.h"

namespace {
std::string langueParDefaut() { return "en"; }
std::string vide() { return {}; }
int zero() { return 0; }
std::optional<std::string> aucunJeton() { return std::nullopt; }
void journalLocal(std::string_view message) { platform::logLine(platform::LogLevel::Error, message); }
}  // namespace

std::string (*ContexteRequetes::DeviceLang)() = &langueParDefaut;
std::string (*ContexteRequetes::UserOS)() = &vide;
int (*ContexteRequetes::HauteurEcran)() = &zero;
int (*ContexteRequetes::LargeurEcran)() = &zero;
std::optional<std::string> (*ContexteRequetes::JetonFacebook)() = &aucunJeton;
std::string (*ContexteRequetes::LienProfilFacebook)() = &vide;
void (*ContexteRequetes::RapportServeur)(std::string_view) = &journalLocal;

void ContexteRequetes::Reinitialiser() {
    DeviceLang = &langueParDefaut;
    UserOS = &vide;
    HauteurEcran = &zero;
    LargeurEcran = &zero;
    JetonFacebook = &aucunJeton;
    LienProfilFacebook = &vide;
    RapportServeur = &journalLocal;
}
