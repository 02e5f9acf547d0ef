/*
 * Sends Facebook app requests in two ways: a picker flow that loads the friend list, filters it
 * and lets the player choose, and a direct send to a given list of ids. Both pass the Facebook
 * gate and meet in _SendInviteResult, which reports the invited ids to the server, and in
 * _FlowInviteComplete, which answers the caller and starts the next queued send. One SDK dialog is
 * open at a time: _currentInvite and _inviteDialogOpen mark it as busy, and sends made meanwhile
 * wait in _inviteQueue. _friendListWaiting links the picker to the friend fetch, whose success
 * leads back to _FilterFriends.
 */
#include <algorithm>
#include <memory>

#include "app/PopUpsManager.h"
#include "app/ScreenLoader.h"
#include "app/ViewManager.h"
#include "foundation/Logger.h"
#include "foundation/SetTimeout.h"
#include "foundation/Texte.h"
#include "net/ControllerExternalData.h"
#include "net/ModelTexte.h"
#include "net/PHP_Reactivation_Invite.h"
#include "net/PHP_Social_FiltreInvite.h"
#include "net/PHP_Social_Invite.h"
#include "net/PHP_Vie_FiltreInvite.h"
#include "net/PHP_Vie_Invite.h"
#include "net/SharedObjects.h"
#include "platform/DeviceServices.h"
#include "social/DataPopup_InvitationsFacebook.h"
#include "social/FacebookController.h"
#include "social/ModelFB.h"

using platform::Callback;
using platform::SocialResult;

namespace {

platform::SocialSdk& sdk() { return platform::DeviceServices::Social(); }

std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(""); }

// Keeps the index into the title table within 0 to 2, whatever the enum value.
int indexType(TypeInvite t) { return std::clamp(static_cast<int>(t), 0, 2); }

// Splits on commas and keeps empty pieces: "12,34" gives "12" and "34", "12," gives "12" and "",
// and an empty text gives one empty piece. After the last piece debut is size + 1, which ends the
// loop. Callers have to drop the pieces they cannot use.
std::vector<std::string> decouper(const std::string& liste) {
    std::vector<std::string> ids;
    std::size_t debut = 0;
    while (debut <= liste.size()) {
        const auto fin = std::min(liste.find(',', debut), liste.size());
        ids.push_back(liste.substr(debut, fin - debut));
        debut = fin + 1;
    }
    return ids;
}

// The inverse of decouper for lists without empty ids: "12" and "34" give "12,34", and an empty
// list gives an empty text.
std::string joindre(const std::vector<std::string>& ids) {
    std::string s;
    for (const auto& id : ids) s += (s.empty() ? "" : ",") + id;
    return s;
}

bool filtre(const std::string& id) {
    return std::find(ModelFB::inviteFilter.begin(), ModelFB::inviteFilter.end(), id) != ModelFB::inviteFilter.end();
}

}  // namespace

// --- the picker flow

void FacebookController::InviteAmis(TypeInvite typeInvite, std::optional<std::string> data, bool afficheJoueurs,
                                    bool afficheNonJoueurs, platform::Delegate<bool> onComplete) {
    // One picker flow at a time: a second one while the first runs is refused.
    if (_pickerAsked || _friendListWaiting) {
        if (onComplete) onComplete(false);
        return;
    }
    // Holds the request until the gate answers. Being set, it also makes InviteAmis refuse a
    // second picker meanwhile.
    _pickerAsked.emplace(typeInvite, data.value_or(""), std::string(), std::move(onComplete));
    _pickerAskedPlayers = afficheJoueurs;
    _pickerAskedNonPlayers = afficheNonJoueurs;
    if (!data) _pickerAsked->data.clear();
    ViewManager::UseFacebook(platform::Delegate<bool>::bindStatic<&FacebookController::_InviteAmisGate>());
}

void FacebookController::_InviteAmisGate(bool ok) {
    if (!_pickerAsked) return;
    // Moved out and reset before any callback runs, so a refused caller can ask for the picker
    // again from inside its callback.
    Invite demande = std::move(*_pickerAsked);
    _pickerAsked.reset();
    if (!ok) {
        if (demande.onComplete) demande.onComplete(false);
        return;
    }
    ScreenLoader::ShowOverlay();
    ActionEnCours = true;
    // Makes the friend fetch serve this flow: it may then ask for the permission, and its success
    // goes on to _FilterFriends.
    _friendListWaiting = true;
    _currentTypeInvite = demande.typeInvite;
    // Every caller gives none: the flow carries the type and the sender instead.
    _currentData = !demande.data.empty() ? demande.data
                                         : "{'type'='" + ModelFBRequest::TypeToString(demande.typeInvite) +
                                               "', 'from'='" + FB_ID + "'}";
    _showPlayers = _pickerAskedPlayers;
    _showNonPlayers = _pickerAskedNonPlayers;
    _inviteComplete = std::move(demande.onComplete);
    _InviteAmis();
}

void FacebookController::_InviteAmis() {
    if (!Friends && !_gettingFriends) {
        _GetAllFriends();  // its success goes on to the filter
        return;
    }
    if (_gettingFriends) return;  // the running fetch goes on to the filter
    _FilterFriends();
}

// TYPE_SPIN and TYPE_VIE each send their own server request before the list is shown; other types
// need none and go straight on. All paths continue in _FiltreInviteReceived.
void FacebookController::_FilterFriends() {
    switch (_currentTypeInvite) {
        case TypeInvite::TYPE_SPIN: {
            auto a = std::make_shared<PHP_Social_FiltreInvite>();
            a->callback_empty = Callback::bindStatic<&FacebookController::_FiltreInviteReceived>();
            ControllerExternalData::SendAction(a);
            return;
        }
        case TypeInvite::TYPE_VIE: {
            auto a = std::make_shared<PHP_Vie_FiltreInvite>();
            a->callback_empty = Callback::bindStatic<&FacebookController::_FiltreInviteReceived>();
            ControllerExternalData::SendAction(a);
            return;
        }
        default: _FiltreInviteReceived(); return;
    }
}

void FacebookController::_FiltreInviteReceived() {
    // Goes on just for a picker that still waits; a server answer that comes after the flow has
    // ended, or while a fetch runs, is dropped.
    if (_gettingFriends || !_friendListWaiting) return;
    if (Friends)
        _ShowFriendList();
    else
        _GetAllFriends();
}

void FacebookController::_ShowFriendList() {
    // The wait for the list ends here; from now on the dialog opened below decides how the flow
    // goes on.
    _friendListWaiting = false;
    // Without players to show there is nothing to pick from, so the SDK's own dialog for new
    // friends opens directly.
    if (!_showPlayers) {
        InviteNewFriends();
        return;
    }
    std::vector<AmiFBPtr> liste;
    // The null entry leads the list when non-players are wanted and takes one of the
    // NB_AMIS_BY_INVITE_PAGE places: with a limit of 10, at most 9 friends would follow it.
    if (_showNonPlayers) liste.push_back(nullptr);
    for (const auto& a : *Friends) {
        if (static_cast<int>(liste.size()) >= NB_AMIS_BY_INVITE_PAGE) break;
        if (a && !filtre(a->idfb)) liste.push_back(a);
    }
    const std::string titrePicker = texte(ModelTexte::POPUP_FB_INVITE_TITRE[indexType(_currentTypeInvite)]);
    // The null entry does not count as a friend, so a list holding nothing else still gets the
    // dialog below.
    const bool aucun = std::none_of(liste.begin(), liste.end(), [](const AmiFBPtr& a) { return a != nullptr; });
    if (aucun) {
        // Tells having no friends at all from having friends who were all filtered out; title and
        // text differ.
        const bool sansAmi = Friends->empty();
        ViewManager::AffichePopupOuiNon(
            sansAmi ? texte(ModelTexte::POPUP_FB_INVITE_TITRE_NO_FRIENDS) : titrePicker,
            texte(sansAmi ? ModelTexte::POPUP_FB_INVITE_TEXTE_NO_FRIENDS : ModelTexte::POPUP_FB_INVITE_NO_MORE),
            texte(ModelTexte::POPUP_FB_INVITE_INVITE),
            Callback::bindStatic<&FacebookController::_InviteNewFriendsFromDialog>(), texte(ModelTexte::FERMER),
            Callback::bindStatic<&FacebookController::_EndFlowNothingSent>(), true,
            // No close action: it would end the flow before INVITE opens the
            // new-friends dialog. Going unanswered ends it like FERMER.
            {}, true, ViewManager::Son::PopupSTD, true, false,
            Callback::bindStatic<&FacebookController::_EndFlowNothingSent>());
    } else {
        auto d = std::make_shared<DataPopup_InvitationsFacebook>();
        d->liste_amis = std::move(liste);
        d->titre = titrePicker;
        d->SendInvites = platform::Delegate<const std::string&>::bindStatic<&FacebookController::_SendFBInvites>();
        d->onClose = Callback::bindStatic<&FacebookController::_EndFlowNothingSent>();
        d->forceAffichage = true;
        d->showSame = true;
        // Kept as a weak reference: when the pop-up system lets the data go, _PickerWatch sees it
        // expire and knows the picker is gone.
        _pickerDialogue = d;
        PopUpsManager::InstancierPopUp(d);
        // Removed first so that reopening the picker does not leave two watches running.
        SetTimeout::Remove(Callback::bindStatic<&FacebookController::_PickerWatch>());
        SetTimeout::AddInterval(Callback::bindStatic<&FacebookController::_PickerWatch>(), 0.2f);
    }
    ScreenLoader::HideOverlay();
}

void FacebookController::_PickerWatch() {
    // The picker is still shown or waiting; look again at the next tick.
    if (!_pickerDialogue.expired()) return;
    SetTimeout::Remove(Callback::bindStatic<&FacebookController::_PickerWatch>());
    // Sent, the new-friends dialog or the close button moved the flow on already.
    if (!ActionEnCours || _currentInvite || _inviteDialogOpen || _friendListWaiting) return;
    Logger::Log("[FacebookController] friend picker closed without an answer");
    _FlowInviteComplete(0);
}

void FacebookController::_InviteNewFriendsFromDialog() { InviteNewFriends(); }

void FacebookController::_EndFlowNothingSent() {
    // The dialogs' buttons and closes all come here; only a flow still open ends.
    if (!ActionEnCours || _currentInvite || _inviteDialogOpen) return;
    _FlowInviteComplete(0);
}

// An empty selection ends the flow as nothing sent. Otherwise the callback is moved out and passed
// along, because _SendInvites either stores it again for the new dialog or queues it with the
// request.
void FacebookController::_SendFBInvites(const std::string& friendlist) {
    if (friendlist.empty()) {
        _FlowInviteComplete(0);
        return;
    }
    auto complete = std::move(_inviteComplete);
    _inviteComplete = {};
    _SendInvites(_currentTypeInvite, _currentData, friendlist, std::move(complete));
}

void FacebookController::InviteNewFriends() {
    const ModelFBRequest textes = ModelFBRequest::fromType(_currentTypeInvite);
    platform::SocialAppRequest req;
    req.message = textes.message;
    req.title = textes.title;
    req.filter = "app_non_users";
    // Ids in the invite filter are kept out of the SDK's dialog, as they are kept out of the
    // picker.
    req.excludeIds = ModelFB::inviteFilter;
    // Set before the request because _SendInviteResult ignores an answer while no dialog is marked
    // open. _currentInvite is not set here, so there are no given ids to report to the server
    // afterwards.
    _inviteDialogOpen = true;
    sdk().AppRequest(req, platform::Delegate<const SocialResult&>::bindStatic<&FacebookController::_SendInviteResult>());
    ScreenLoader::HideOverlay();
}

// --- sending to a list

void FacebookController::SendInvites(TypeInvite typeInvite, std::optional<std::string> data,
                                     const std::string& listeJoueurs, platform::Delegate<bool> complete) {
    // The gate keeps one answer: sends asked meanwhile all wait for it, in order.
    const bool gateEnCours = !_gateInvites.empty();
    _gateInvites.emplace_back(typeInvite, data.value_or(""), listeJoueurs, std::move(complete));
    // The first send opens the gate; those that arrive before its answer are just added to the
    // list.
    if (!gateEnCours)
        ViewManager::UseFacebook(platform::Delegate<bool>::bindStatic<&FacebookController::_SendInvitesGate>());
}

void FacebookController::_SendInvitesGate(bool ok) {
    // The list is taken over whole before the loop, so a send asked from a callback below starts a
    // new gate and does not change the list being walked.
    auto demandes = std::move(_gateInvites);
    _gateInvites.clear();
    for (auto& d : demandes) {
        if (ok)
            _SendInvites(d.typeInvite, std::move(d.data), std::move(d.friendList), std::move(d.onComplete));
        else if (d.onComplete)
            d.onComplete(false);
    }
}

// Starts a send for a comma-separated id list, or queues it while another dialog is open. The
// caller's callback then travels with the queue entry and runs when that send ends.
void FacebookController::_SendInvites(TypeInvite typeInvite, std::string data, std::string listeJoueurs,
                                      platform::Delegate<bool> complete) {
    ScreenLoader::ShowOverlay();
    ActionEnCours = true;
    // Short ids are not users; ids that are not all digits never reach the SDK.
    std::vector<std::string> ids;
    for (auto& id : decouper(listeJoueurs))
        if (id.size() > 3 && IdUtilisateurValide(id)) ids.push_back(std::move(id));
    if (ids.empty()) {
        // With no usable id nothing is sent and the callback gets true. Overlay and flag are
        // released just when no other invite is using them.
        const bool libre = !_currentInvite && !_inviteDialogOpen;
        if (libre) ScreenLoader::HideOverlay();
        if (complete) complete(true);
        // Tested again because the callback may have started another invite, which needs the flag
        // to stay set.
        if (libre && !_currentInvite && !_inviteDialogOpen) ActionEnCours = false;
        return;
    }
    if (_currentInvite || _inviteDialogOpen) {
        // The filtered ids are joined back into text; they pass the same filter again when the
        // entry leaves the queue.
        _inviteQueue.emplace_back(typeInvite, std::move(data), joindre(ids), std::move(complete));
        return;
    }
    // Copied here because ids itself is moved into the request below; the result handler needs the
    // list for its report and its count.
    _currentInvite = ids;
    _currentTypeInvite = typeInvite;
    _currentData = std::move(data);
    _inviteComplete = std::move(complete);
    const ModelFBRequest textes = ModelFBRequest::fromType(typeInvite);
    platform::SocialAppRequest req;
    req.message = textes.message;
    req.title = textes.title;
    req.to = std::move(ids);
    _inviteDialogOpen = true;
    sdk().AppRequest(req, platform::Delegate<const SocialResult&>::bindStatic<&FacebookController::_SendInviteResult>());
}

void FacebookController::_SendInviteResult(const SocialResult& r) {
    if (!_inviteDialogOpen) return;  // a reset ended the flow meanwhile
    // Lowered before _FlowInviteComplete runs, which does not start a queued send while a dialog
    // is marked open.
    _inviteDialogOpen = false;
    const auto& d = r.resultDictionary;
    const bool dico = d.is_object();
    // Counts as sent when did_complete is true or a "to" entry came back. A cancel, an error or an
    // empty answer overrides both and ends the flow with 0.
    const bool complete = dico && d.contains("did_complete") && d["did_complete"].is_boolean() &&
                          d["did_complete"].get<bool>();
    const bool aTo = dico && d.contains("to") && !d["to"].is_null();
    if (r.rawResult.empty() || !r.error.empty() || r.cancelled || !(complete || aTo)) {
        _FlowInviteComplete(0);
        return;
    }
    // The SDK's own list says who was asked; without it, the ids given.
    std::vector<std::string> envoyes;
    bool listeSdk = false;
    if (aTo && d["to"].is_array() && !d["to"].empty()) {
        listeSdk = true;
        for (const auto& e : d["to"])
            if (e.is_string()) envoyes.push_back(e.get<std::string>());
    }
    std::vector<std::string> rapport;
    // Reports ids that were both asked for and named by the SDK: asked for 100001 and 100002 with
    // 100002 in the answer, just 100002 is reported. Without an SDK list, all the integer ids
    // given are reported.
    if (_currentInvite)
        for (const auto& id : *_currentInvite) {
            if (!Texte::IsInteger(id)) continue;
            if (listeSdk && std::find(envoyes.begin(), envoyes.end(), id) == envoyes.end()) continue;
            rapport.push_back(id);
        }
    const std::string texteRapport = joindre(rapport);
    // Measures the joined text, not the number of ids: "1234" has 4 characters and sends no
    // report, while "1234,5678" has 9 and does.
    if (texteRapport.size() > 5) {
        std::shared_ptr<PHP_Base> a;
        switch (_currentTypeInvite) {
            case TypeInvite::TYPE_VIE: {
                auto v = std::make_shared<PHP_Vie_Invite>();
                v->invite_recu = texteRapport;
                a = v;
                break;
            }
            case TypeInvite::TYPE_SPIN: {
                auto v = std::make_shared<PHP_Social_Invite>();
                v->invite_recu = texteRapport;
                a = v;
                break;
            }
            // Any type other than TYPE_VIE and TYPE_SPIN is reported through the reactivation
            // request.
            default: {
                auto v = std::make_shared<PHP_Reactivation_Invite>();
                v->invite_recu = texteRapport;
                a = v;
                break;
            }
        }
        ControllerExternalData::SendAction(a);
    }
    // 1 stands when neither the SDK nor the caller gave a list, as after the new-friends dialog;
    // any count above 0 means success to _FlowInviteComplete.
    int nb = 1;
    if (listeSdk)
        nb = static_cast<int>(envoyes.size());
    else if (_currentInvite)
        nb = static_cast<int>(_currentInvite->size());
    _FlowInviteComplete(nb);
}

void FacebookController::_FlowInviteComplete(int nb_sent) {
    // A single invite gets the singular text and 2 or more the plural; with 0 no confirmation is
    // shown.
    if (nb_sent > 0)
        ViewManager::AffichePopupSTD_NO_BTN(std::nullopt,
                                            texte(nb_sent == 1 ? ModelTexte::FACEBOOK_INVITE_SENT
                                                               : ModelTexte::FACEBOOK_INVITES_SENT),
                                            true, {}, true);
    auto complete = std::move(_inviteComplete);
    _inviteComplete = {};
    _friendListWaiting = false;
    // While an id list was being sent, _currentInvite is still set during this call, so a send
    // that reaches _SendInvites from the callback is queued and its turn comes below.
    if (complete) complete(nb_sent > 0);
    _currentInvite.reset();
    // _currentInvite has just been cleared, so _SendInvites opens the next entry's dialog instead
    // of queueing it again. Overlay and action flag stay on for it.
    if (!_inviteQueue.empty() && !_inviteDialogOpen) {
        Invite suivante = std::move(_inviteQueue.front());
        _inviteQueue.pop_front();
        _SendInvites(suivante.typeInvite, std::move(suivante.data), std::move(suivante.friendList),
                     std::move(suivante.onComplete));
        suivante.Dispose();
        return;
    }
    if (_inviteDialogOpen) return;  // the completion opened another dialog
    SharedObjects::Setinvitable_page(_paggingInvitableFriends);
    ScreenLoader::HideOverlay();
    if (!_feedActu) ActionEnCours = false;  // a share may be running too
}

void FacebookController::_ResetInvites() {
    // Removed along with the reference: an emptied reference reads as expired and would look like
    // a closed picker.
    SetTimeout::Remove(Callback::bindStatic<&FacebookController::_PickerWatch>());
    _pickerDialogue.reset();
    _currentInvite.reset();
    // An SDK answer still on its way now stops at the first test in _SendInviteResult.
    _inviteDialogOpen = false;
    // Queued sends are dropped together with their callbacks, which are not called. The gate
    // handlers then find no picker and no sends to act on.
    _inviteQueue.clear();
    _pickerAsked.reset();
    _gateInvites.clear();
    _currentData.clear();
}
