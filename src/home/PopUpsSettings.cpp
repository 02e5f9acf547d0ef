/*
 * Fills a settings pop-up from the game's current state and turns its presses into state changes.
 * Start looks up the buttons and wires their clicks, while UpdateView rewrites captions, switch
 * colours and the language mark from shared state such as ModelJoueur, SharedObjects and the saved
 * preferences. A language press saves the choice, then either refreshes at once or raises an
 * overlay until the texts arrive. UpdateView may be called before Start; it is then held back and
 * run at the end of Start.
 */
#include "home/PopUpsSettings.h"

#include <algorithm>

#include "app/ControllerChargement.h"
#include "app/GameController.h"
#include "app/ScreenLoader.h"
#include "app/SessionFacebook.h"
#include "app/ShellServices.h"
#include "app/ViewManager.h"
#include "home/TexteBrut.h"
#include "net/ControllerExternalData.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "net/SharedObjects.h"
#include "platform/DeviceInfo.h"
#include "platform/SavedPreferences.h"
#include "platform/ui/RichTextLabel.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"
#include "ui/ButtonSimple.h"

namespace {
std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(""); }
constexpr const char* kPrefLangue = "langue";

// Gives null for an unset object, so callers test the result before using it.
BoutonBase* skinned(const platform::Ref<platform::GameObject>& o) { return o ? o->getComponent<BoutonBase>() : nullptr; }
}  // namespace

using platform::Callback;

void PopUpsSettings::Start() {
    bbMusic = skinned(btnMusic);
    bbSound = skinned(btnSound);
    // Gets no listener here, because its action depends on the connection; ReplacementBoutons sets
    // it at refresh.
    bbDecoFacebook = skinned(ButtonSedecoFB);
    bbLegal = skinned(BoutonLegal);
    bbLinkAccount = skinned(BoutonLinkAccount);
    if (auto* b = bbMusic.get()) b->AddClickListener(Callback::bindStatic<&GameController::ToggleMusic>());
    if (auto* b = bbSound.get()) b->AddClickListener(Callback::bindStatic<&GameController::ToggleSound>());
    if (auto* b = bbLegal.get()) b->AddClickListener(Callback::bind<&PopUpsSettings::OpenRules>(this));
    if (auto* b = bbLinkAccount.get()) b->AddClickListener(Callback::bind<&PopUpsSettings::OpenLinkAccount>(this));
    if (auto* b = skinned(BoutonFermer)) b->AddClickListener(Callback::bind<&PopUpsSettings::Fermer>(this));
    // The id comes from the button itself, not from this loop, so it has to match the order of
    // Langues.
    for (auto& f : flags)
        if (auto* b = f.get()) b->AddClickListener(platform::Delegate<int>::bind<&PopUpsSettings::LangueClicked>(this));
    // Must be set before the call below, or UpdateView would just postpone itself again.
    started = true;
    if (updateWaiting) UpdateView();
}

void PopUpsSettings::Show() {
    AbsPopUp2::Show();
    UpdateView();
}

// A linked player whose session is down counts as not connected, so the button offers to connect.
bool PopUpsSettings::FacebookConnecte() { return ModelJoueur::IsFBuser && SessionFacebook::Connectee; }

void PopUpsSettings::UpdateView() {
    // Before Start the button references are empty, and their captions and colours would be
    // silently skipped.
    if (!started) {
        updateWaiting = true;
        return;
    }
    updateWaiting = false;
    ReplacementBoutons();
    if (auto* t = Titre.get()) t->setText(texte(ModelTexte::SETTINGS_TITRE));
    if (auto* t = Sons.get()) t->setText(texte(ModelTexte::SETTINGS_SONS));
    if (auto* t = Musique.get()) t->setText(texte(ModelTexte::SETTINGS_MUSIQUE));
    if (auto* t = LangueTexte.get()) t->setText(texte(ModelTexte::SETTINGS_LANGUE_TITRE));
    if (auto* t = Version.get())
        t->setText("VERSION: " + platform::Device::info().appVersion + " - ID: " + ModelPrincipal::GetIDJ());
    if (auto* b = bbLegal.get()) b->SetText(texte(ModelTexte::SETTINGS_REGLES));
    if (auto* b = bbLinkAccount.get()) b->SetText("SHOW LOGS");
    if (auto* b = bbDecoFacebook.get()) {
        // The name goes through TexteBrut so that a "<" in it cannot open a tag; the line break
        // and size tags are added outside it and still work.
        if (FacebookConnecte())
            b->SetText(TexteBrut(ShellServices::Get().FacebookName()) + "<br><size=75%>" +
                       texte(ModelTexte::SETTINGS_DECONNEXION));
        else
            b->SetText(texte(ModelTexte::SETTINGS_CONNECT_FB));
    }
}

void PopUpsSettings::ReplacementBoutons() {
    if (auto* o = BoutonLinkAccount.get()) o->SetActive(false);
    if (auto* o = ButtonSedecoFB.get()) o->SetActive(true);
    if (auto* b = bbDecoFacebook.get()) {
        // One button: it disconnects while connected and connects otherwise.
        const Callback connecter = Callback::bind<&PopUpsSettings::ConnectFB>(this);
        const Callback deconnecter = Callback::bindStatic<&ViewManager::CallFacebookLogout>();
        // The connection may have changed since the last refresh, so the opposite action comes off
        // before the current one goes on.
        b->RemoveClickListener(FacebookConnecte() ? connecter : deconnecter);
        b->AddClickListener(FacebookConnecte() ? deconnecter : connecter);
    }
    auto interrupteur = [](BoutonBase* b, bool on) {
        if (!b) return;
        b->SetColor(on ? BoutonColors::VERT : BoutonColors::ROUGE, b->taille);
        b->SetText(texte(on ? ModelTexte::SETTINGS_ACTIVE : ModelTexte::SETTINGS_DESACTIVE));
    };
    interrupteur(bbMusic.get(), SharedObjects::EtatMusic());
    interrupteur(bbSound.get(), SharedObjects::EtatSon());
    const std::string langue = ModelJoueur::Langue;
    const auto pref = platform::savedPreferences().GetString(kPrefLangue);
    // Both English flags share the code "en", so the saved preference decides. With "en" and no
    // preference, or "en_UK", the UK flag is marked; with "fr" a leftover "en_US" is ignored.
    const bool us = langue == "en" && pref && *pref == "en_US";
    const std::array<bool, 5> marques{us, langue == "en" && !us, langue == "fr", langue == "de", langue == "it"};
    for (std::size_t i = 0; i < selects.size(); ++i)
        if (auto* o = selects[i].get()) o->SetActive(marques[i]);
}

void PopUpsSettings::LangueClicked(int id) {
    // Tested while still signed: -1 cast to size_t would become a huge index. Ids 0 to 4 pass.
    if (id < 0 || id >= static_cast<int>(Langues.size())) return;
    const Langue& l = Langues[static_cast<std::size_t>(id)];
    // Saved before any refresh, since ReplacementBoutons reads it back to choose between the two
    // English flags.
    platform::savedPreferences().SetString(kPrefLangue, std::string(l.preference));
    const std::string code(l.code);
    // Going from US to UK keeps "en", so no texts are requested and just the mark moves.
    if (code == ModelJoueur::Langue) {
        UpdateView();
        return;
    }
    ControllerChargement::ChangeLangue(code, false, true);
    // The overlay waits for the texts only when their download is under way:
    // a change refused or answered at once sends no event to lower it.
    if (ModelJoueur::Langue == code && !ControllerChargement::isLocaleloaded) {
        ScreenLoader::ShowOverlay();
        ControllerChargement::AddLangueOK(Callback::bindStatic<&PopUpsSettings::langueChanged>());
    } else {
        UpdateView();
    }
}

void PopUpsSettings::langueChanged() {
    // Unregisters itself, so each wait for a language lowers the overlay once.
    ControllerChargement::RemoveLangueOK(Callback::bindStatic<&PopUpsSettings::langueChanged>());
    ScreenLoader::HideOverlay();
}

void PopUpsSettings::ConnectFB() {
    ViewManager::UseFacebook(platform::Delegate<bool>::bind<&PopUpsSettings::ConnectFBResult>(this));
}

// The result is ignored because the refresh reads the connection state afresh.
void PopUpsSettings::ConnectFBResult(bool) { UpdateView(); }

void PopUpsSettings::OpenRules() { ViewManager::AfficheLink(std::string(ViewManager::LinkLearnMore)); }

// Held at 0 below and, in QualityUp, at 5 above: from 4, two steps up give 5 and 5.
void PopUpsSettings::QualityDown() { platform::Device::setQualityLevel(std::max(0, platform::Device::qualityLevel() - 1)); }

void PopUpsSettings::QualityUp() { platform::Device::setQualityLevel(std::min(5, platform::Device::qualityLevel() + 1)); }
