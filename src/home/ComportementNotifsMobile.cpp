/*
 * Runs the notification question as a chain of callbacks that ends in OnCompleteFlow. "Yes" sends
 * the case 1 request, registers with the push service under a time limit, then sends case 2 with
 * the id; "no" sends case 1 and ends at once. Apres holds the caller's continuation and doubles as
 * the mark of a flow under way, so it must be non-empty from the dialog to the end.
 */
#include "home/ComportementNotifsMobile.h"

#include <memory>
#include <utility>

#include "app/ScreenLoader.h"
#include "app/ViewManager.h"
#include "foundation/SetTimeout.h"
#include "net/ControllerExternalData.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "net/PHP_PopupNotifs.h"
#include "platform/DeviceServices.h"
#include "platform/SavedPreferences.h"

using platform::Callback;

namespace {
std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(""); }

void envoyer(int cas, const std::string& notifId, Callback fin) {
    auto r = std::make_shared<PHP_PopupNotifs>();
    r->cas = cas;
    r->notif_id = notifId;
    r->callback_empty = std::move(fin);
    ControllerExternalData::SendAction(std::move(r), false);
}
// Built afresh at each use: SetTimeout::Remove is given an equal callback rather than a stored
// handle, so adding and removing must both go through here.
Callback delai() { return Callback::bindStatic<&ComportementNotifsMobile::DelaiDepasse>(); }
}  // namespace

bool ComportementNotifsMobile::FluxEnCours() { return static_cast<bool>(Apres); }

void ComportementNotifsMobile::AfficheDemandeNotif(Callback after) {
    // A second call while the dialog or its requests are under way would run
    // its continuation twice.
    if (FluxEnCours()) return;
    if (!ModelPrincipal::must_show_popup_notif) {
        after();
        return;
    }
    // An empty continuation is replaced by one that does nothing, because FluxEnCours would read
    // an empty Apres as no flow.
    Apres = after ? std::move(after) : Callback::lambda([] {});
    ModelPrincipal::must_show_popup_notif = false;
    ViewManager::AffichePopupOuiNon(texte(ModelTexte::POPUP_DEMANDE_NOTIFS_TITRE),
                                    texte(ModelTexte::POPUP_DEMANDE_NOTIFS_TEXTE),
                                    texte(ModelTexte::POPUP_DEMANDE_NOTIFS_OUI),
                                    Callback::bindStatic<&ComportementNotifsMobile::DoDemandeNotifs>(),
                                    texte(ModelTexte::POPUP_DEMANDE_NOTIFS_NON),
                                    Callback::bindStatic<&ComportementNotifsMobile::DOPasDemandeNotif>(), false, {},
                                    false, SFXManager::SonsSFX::PopupSTD, false, false);
}

void ComportementNotifsMobile::DoDemandeNotifs() {
    platform::savedPreferences().SetInt("NOTIFS_OUI", 1);
    ScreenLoader::ShowOverlay();
    envoyer(1, "", Callback::bindStatic<&ComportementNotifsMobile::ApresReponseOui>());
}

void ComportementNotifsMobile::EnregistrerHandlers() {
    // The service keeps one handler of each kind: assigning again replaces, so a
    // registration event is reported once however often this runs.
    auto& push = platform::DeviceServices::Push();
    push.OnRegistration =
        platform::Delegate<const std::string&, const std::string&>::bindStatic<&ComportementNotifsMobile::NotifIDRecu>();
    push.OnNotificationClicked =
        platform::Delegate<const std::map<std::string, std::string>&>::bindStatic<&ComportementNotifsMobile::NotifClicked>();
}

void ComportementNotifsMobile::ApresReponseOui() {
    // Handlers and time limit are in place before Initialise, so an event raised during that call
    // finds them. A refused start goes on at once with an empty id.
    EnregistrerHandlers();
    attenteEnregistrement_ = true;
    SetTimeout::Add(delai(), DelaiEnregistrement);
    if (!platform::DeviceServices::Push().Initialise()) NotifIDRecu("", "");
}

void ComportementNotifsMobile::DelaiDepasse() {
    if (attenteEnregistrement_) NotifIDRecu("", "");
}

// A registration that comes after the time limit still gets here and its id is sent;
// OnCompleteFlow then finds Apres empty and just hides the overlay.
void ComportementNotifsMobile::NotifIDRecu(const std::string& providerName, const std::string& registrationId) {
    SetTimeout::Remove(delai());
    attenteEnregistrement_ = false;
    notifProvider = providerName;
    notifRegID = registrationId;
    auto& push = platform::DeviceServices::Push();
    // Without permission the id is sent empty, while the provider name is kept.
    if (!push.NotificationsAllowed() || !push.NotificationsEnabled()) notifRegID.clear();
    ScreenLoader::ShowOverlay();
    envoyer(2, notifRegID, Callback::bindStatic<&ComportementNotifsMobile::OnCompleteFlow>());
}

void ComportementNotifsMobile::DOPasDemandeNotif() {
    envoyer(1, "", {});
    OnCompleteFlow();
}

void ComportementNotifsMobile::OnCompleteFlow() {
    ScreenLoader::HideOverlay();
    if (!Apres) return;
    // Taken out and cleared before the call, so the continuation can itself start a new flow.
    auto apres = std::move(Apres);
    Apres = {};
    apres();
}

void ComportementNotifsMobile::NotifClicked(const std::map<std::string, std::string>& userData) {
    if (auto it = userData.find("type"); it != userData.end()) HandleType(it->second);
}

// Drops a flow under way without running its continuation.
void ComportementNotifsMobile::ResetForTesting() {
    notifProvider.clear();
    notifRegID.clear();
    notifsOK = false;
    Apres = {};
    attenteEnregistrement_ = false;
    SetTimeout::Remove(delai());
    HandleType = {};
}
