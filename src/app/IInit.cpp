/*
 * Default page operations shared by the login flows: each call looks up the installed web pages
 * object afresh and forwards to it, so none is kept here and a null one is tolerated.
 */
#include "app/IInit.h"

#include "app/ComportementsPlateforme.h"
#include "foundation/Logger.h"

void IInit::AfficheIFrame(const std::string& url, int width, int height) {
    if (auto* p = ComportementsPlateforme::PagesWeb()) p->AfficheIFrame(url, width, height);
    else Logger::LogWarning("[ComportementsPlateforme] no web view for a page");
}

// With no web pages installed there is nothing to close, hence no warning.
void IInit::CloseIFrame(bool clear) {
    if (auto* p = ComportementsPlateforme::PagesWeb()) p->CloseIFrame(clear);
}

void IInit::AfficheProfil() {
    if (auto* p = ComportementsPlateforme::PagesWeb()) p->AfficheProfil();
    else Logger::LogWarning("[ComportementsPlateforme] no web view for the profile");
}

// The flag is ignored: true and false both lead to the rating page.
void IInit::OpenMyAppInStore(bool) { ComportementsPlateforme::AfficheMobileRating(); }

// Without web pages, onClose is dropped without being run.
void IInit::AfficheEcrireMessage(platform::Callback onClose) {
    if (auto* p = ComportementsPlateforme::PagesWeb()) p->AfficheEcrireMessage(std::move(onClose));
    else Logger::LogWarning("[ComportementsPlateforme] no web view for the messages");
}
