/*
 * Expands a page address and passes it to one of two replaceable function pointers, one for a
 * framed page and one for the system browser. Both openers run replaceInURL first and test the
 * scheme of the result, so the check sees the address that would really be opened. Until other
 * functions are assigned, the pointers hold local defaults that just log a warning.
 */
#include "net/ExternalURLs.h"

#include "net/AdresseWeb.h"
#include "net/Base64.h"
#include "net/EncodageURL.h"
#include "net/ModelJoueur.h"
#include "net/PHP_Base.h"
#include "net/ParamServeur.h"
#include "net/RemplacerTout.h"
#include "net/Settings.h"
#include "net/SharedObjects.h"
#include "platform/Log.h"

namespace {
void sansCadre(const std::string&, int, int) {
    platform::logLine(platform::LogLevel::Warning, "[ExternalURLs] no framed page layer installed");
}
void sansNavigateur(const std::string&) {
    platform::logLine(platform::LogLevel::Warning, "[ExternalURLs] no browser layer installed");
}

// An address that Analyser cannot read is refused like one with another scheme, such as ftp.
bool ouvrable(const std::string& url) {
    const auto a = AdresseWeb::Analyser(url);
    if (a && (a->schema == "https" || a->schema == "http")) return true;
    platform::logLine(platform::LogLevel::Warning, "[ExternalURLs] refused to open an address that is not a web page");
    return false;
}
}  // namespace

void (*ExternalURLs::AfficheIFrame)(const std::string&, int, int) = &sansCadre;
void (*ExternalURLs::OuvrirNavigateur)(const std::string&) = &sansNavigateur;

// Each flag is true while the logging default is still in place.
platform::HookStates ExternalURLs::Hooks() {
    return {{"ExternalURLs.AfficheIFrame", AfficheIFrame == &sansCadre},
            {"ExternalURLs.OuvrirNavigateur", OuvrirNavigateur == &sansNavigateur}};
}

std::string ExternalURLs::replaceInURL(std::string_view url) {
    // The prefix goes on first, so that EstDuJeu judges the full address and not a relative path.
    std::string s = ParamServeur::AvecPrefixe(url);
    const bool duJeu = AdresseWeb::EstDuJeu(s);
    // Encoding turns "{" into %7B, so an inserted value cannot form a placeholder that a later
    // replacement would fill.
    const auto valeur = [](std::string_view v) { return EncodageURL::Encoder(v); };
    if (s.find("{id_b64}") != std::string::npos)
        RemplacerTout(s, "{id_b64}", duJeu ? valeur(Base64::Encrypt(std::to_string(ModelJoueur::IDJoueur))) : "");
    RemplacerTout(s, "{lang}", valeur(ModelJoueur::Langue));
    RemplacerTout(s, "{id_fb}", duJeu ? valeur(ModelJoueur::IDFB) : "");
    RemplacerTout(s, "{sound}", SharedObjects::EtatSon() ? "1" : "0");
    // Without a session the placeholder is removed, even on the game's own pages.
    RemplacerTout(s, "{session}", duJeu && PHP_Base::static_session ? valeur(*PHP_Base::static_session) : "");
    RemplacerTout(s, "{plateforme}", valeur(Settings::PLATEFORME));
    return s;
}

void ExternalURLs::OpenFramedURL(std::string_view url, int width, int height) {
    const std::string s = replaceInURL(url);
    if (ouvrable(s)) AfficheIFrame(s, width, height);
}

void ExternalURLs::OpenURLInBrowser(std::string_view url) {
    const std::string s = replaceInURL(url);
    if (ouvrable(s)) OuvrirNavigateur(s);
}
