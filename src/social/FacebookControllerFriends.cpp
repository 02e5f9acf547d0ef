/*
 * Fetches and caches the player's Facebook friends and looks up single users by id. A fetch passes
 * the Facebook gate, checks the user_friends permission, asks for it if allowed, then fills
 * Friends, FriendsIDs and _FriendsDatas. _gettingFriends marks the running fetch, and
 * _friendListWaiting tells it that an invite flow waits for the list as well. Every fetch ends in
 * _GetFriendsComplete or _FailGetFriends unless a reset cuts it short, and those two clear the
 * flags and answer the waiting callback.
 */
#include <algorithm>

#include "app/ScreenLoader.h"
#include "app/ViewManager.h"
#include "net/ModelTexte.h"
#include "platform/DeviceServices.h"
#include "social/FacebookController.h"

using platform::Callback;
using platform::SocialResult;

namespace {

platform::SocialSdk& sdk() { return platform::DeviceServices::Social(); }

std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(""); }

// An absent list counts as not holding the value, so permissions that were never loaded read as
// not granted.
bool contient(const std::optional<std::vector<std::string>>& l, const std::string& v) {
    return l && std::find(l->begin(), l->end(), v) != l->end();
}

// Needs both signs: an answer with no raw text fails even when it carries no error.
bool reussie(const SocialResult& r) { return !r.rawResult.empty() && r.error.empty(); }

// The fixed part ends with a comma, so fin has to start with a field name: "gender,locale" gives a
// list ending in "{url},gender,locale". Width and height share WIDTH_IMG, which asks for a square
// picture.
std::string champsUtilisateur(const char* fin) {
    const std::string w = std::to_string(FacebookController::WIDTH_IMG);
    return "id,first_name,name,last_name,picture.width(" + w + ").height(" + w + ").type(square){url}," + fin;
}

}  // namespace

// --- the friend list

void FacebookController::GetFriends(platform::Delegate<bool> complete, bool demandePermission,
                                    std::optional<std::string> permissionWarning) {
    // The gate's callback carries just a bool, so the request waits in these fields until
    // _GetFriendsGate picks it up.
    _gateComplete = std::move(complete);
    _gateDemandePermission = demandePermission;
    _gateWarning = std::move(permissionWarning);
    ViewManager::UseFacebook(platform::Delegate<bool>::bindStatic<&FacebookController::_GetFriendsGate>());
}

void FacebookController::_GetFriendsGate(bool ok) {
    // Moved out and the field emptied before the call, so the callback can ask for friends again
    // without its new request being wiped.
    auto complete = std::move(_gateComplete);
    _gateComplete = {};
    if (!ok) {
        if (complete) complete(false);
        return;
    }
    _GetFriends(std::move(complete), _gateDemandePermission, _gateWarning);
}

void FacebookController::_GetFriends(platform::Delegate<bool> complete, bool demandePermission,
                                     std::optional<std::string> permissionWarning) {
    if (!IsConnected) {
        if (complete) complete(false);
        return;
    }
    // A list already fetched answers at once; the permission is not checked again and no request
    // is made.
    if (Friends) {
        if (complete) complete(true);
        return;
    }
    _completeGetFriends = std::move(complete);
    _askPermWarning = std::move(permissionWarning);
    _askPermGetFriends = demandePermission;
    _GetAllFriends();
}

void FacebookController::_GetAllFriends() {
    // One fetch at a time: a second call returns here and relies on the running one to serve
    // whoever is waiting.
    if (_gettingFriends) return;
    _gettingFriends = true;
    _hasUserFriendsPermission = contient(grantedPermissions, "user_friends");
    if (_hasUserFriendsPermission) {
        _GetFriendList();
        return;
    }
    // With neither an invite flow waiting nor a caller that allows asking, a missing permission
    // ends the fetch quietly, without a login dialog.
    if (!_friendListWaiting && !_askPermGetFriends) {
        _FailGetFriends();
        return;
    }
    // The permission callback has no result, so _GetFriendList reads grantedPermissions again to
    // learn what the player chose.
    GetReadPermissions({"user_friends"}, Callback::bindStatic<&FacebookController::_GetFriendList>());
}

void FacebookController::_GetFriendList() {
    if (!_gettingFriends) return;  // the fetch ended meanwhile (a reset)
    if (contient(grantedPermissions, "user_friends")) {
        _hasUserFriendsPermission = true;
        const std::string w = std::to_string(WIDTH_IMG);
        const std::string champs = "friends.limit(2000){id,first_name,last_name,picture.width(" + w + ").height(" + w +
                                   ").type(square){url},gender}";
        sdk().Api("me", platform::SocialHttpMethod::Get, {{"fields", champs}, {"access_token", FB_Token()}},
                  platform::Delegate<const SocialResult&>::bindStatic<&FacebookController::_GetFriendsCallback>());
        return;
    }
    // Still refused after asking: a waiting invite flow shows its own message, a caller with a
    // warning shows that one, and otherwise the fetch just fails.
    if (_friendListWaiting) dialoguePermission(texte(ModelTexte::FACEBOOK_ERREUR_FRIEND_LIST_PERMISSIONS));
    else if (_askPermWarning) dialoguePermission(*_askPermWarning);
    else _FailGetFriends();
}

// _gettingFriends stays set while this dialog is up, and RETRY depends on it: _DeletePermissions
// does nothing once the fetch has ended.
void FacebookController::dialoguePermission(const std::string& t) {
    // No close action: it would run before RETRY's and end the fetch under it.
    // Going unanswered (closed by force, dropped) counts as LATER.
    ViewManager::AffichePopupOuiNon(std::nullopt, t, texte(ModelTexte::RETRY),
                                    Callback::bindStatic<&FacebookController::_DeletePermissions>(),
                                    texte(ModelTexte::LATER), Callback::bindStatic<&FacebookController::_DismissGetFriends>(),
                                    true, {}, true, ViewManager::Son::BoutonError, true, false,
                                    Callback::bindStatic<&FacebookController::_DismissGetFriends>());
}

void FacebookController::_GetFriendsCallback(const SocialResult& r) {
    // A reset ended the fetch while the request was out; its answer must not fill the lists.
    if (!_gettingFriends) return;
    // The old records are disposed before the list is replaced, so code must not go on using
    // records from an earlier list after a new fetch.
    if (Friends)
        for (auto& a : *Friends) a->Dispose();
    Friends.emplace();
    FriendsIDs.emplace();
    if (!reussie(r) || !r.resultDictionary.is_object()) {
        _DismissGetFriends();
        return;
    }
    const auto& d = r.resultDictionary;
    if (d.contains("friends") && d["friends"].is_object() && d["friends"].contains("data") &&
        d["friends"]["data"].is_array()) {
        for (const auto& e : d["friends"]["data"]) {
            if (!e.is_object()) continue;
            auto a = AmiFB::FromObject(e, false);
            // Ids reach graph paths later: only well-formed ones are kept.
            if (!IdUtilisateurValide(a->idfb)) continue;
            Friends->push_back(a);
            FriendsIDs->push_back(a->idfb);
            // Friends and _FriendsDatas share the same record. An id already in _FriendsDatas
            // keeps its earlier record there, but GetAmiByID searches Friends first and so returns
            // the new one.
            _FriendsDatas.try_emplace(a->idfb, a);
        }
    }
    _GetFriendsComplete();
}

// Clears the fetch state before the callback, so a new request from inside it is not held back. A
// waiting invite flow goes on to its filter after the direct caller has been answered.
void FacebookController::_GetFriendsComplete() {
    _gettingFriends = false;
    _askPermWarning.reset();
    _askPermGetFriends = false;
    auto complete = std::move(_completeGetFriends);
    _completeGetFriends = {};
    if (complete) complete(true);
    if (_friendListWaiting) _FilterFriends();
}

void FacebookController::_DismissGetFriends() {
    // The permission dialog can lead here by its button and by going unanswered; the second
    // arrival finds nothing open and leaves.
    if (!_gettingFriends && !_friendListWaiting && !_completeGetFriends) return;  // already ended
    if (_friendListWaiting) {
        auto c = std::move(_inviteComplete);
        _inviteComplete = {};
        if (c) c(false);
        ActionEnCours = false;
    }
    _gettingFriends = false;
    // Cleared after the invite caller was answered, so _FailGetFriends below skips its own invite
    // branch and handles just the direct caller.
    _friendListWaiting = false;
    _FailGetFriends();
}

// Tells both kinds of waiting caller that there is no list: first the invite flow, which also
// gives up the action flag, then the caller of GetFriends.
void FacebookController::_FailGetFriends() {
    ScreenLoader::HideOverlay();
    if (_friendListWaiting) {
        auto c = std::move(_inviteComplete);
        _inviteComplete = {};
        if (c) c(false);
        ActionEnCours = false;
        _friendListWaiting = false;
    }
    _gettingFriends = false;
    _askPermWarning.reset();
    _askPermGetFriends = false;
    auto complete = std::move(_completeGetFriends);
    _completeGetFriends = {};
    if (complete) complete(false);
}

void FacebookController::_DeletePermissions() {
    if (!_gettingFriends) return;
    ScreenLoader::ShowOverlay();
    // The local copy is emptied along with the request, so the retry sees no user_friends
    // permission and asks the player again.
    if (grantedPermissions) grantedPermissions->clear();
    _hasUserFriendsPermission = false;
    sdk().Api("me/permissions", platform::SocialHttpMethod::Delete, {{"access_token", FB_Token()}},
              platform::Delegate<const SocialResult&>::bindStatic<&FacebookController::_RetryGetFriends>());
}

// The outcome of the deletion is ignored and the retry goes ahead either way. Asking is switched
// on so that it does not fail quietly, and _gettingFriends is lowered because _GetAllFriends would
// otherwise return at once.
void FacebookController::_RetryGetFriends(const SocialResult&) {
    _askPermGetFriends = true;
    _gettingFriends = false;
    _GetAllFriends();
}

// --- users by id

AmiFBPtr FacebookController::GetAmiByID(const std::string& id, bool forGetUserData) {
    // Searches the friend list, then the records cached by id.
    if (Friends)
        for (const auto& a : *Friends)
            if (a->idfb == id) return a;
    if (auto it = _FriendsDatas.find(id); it != _FriendsDatas.end()) return it->second;
    // Null tells GetFBUserDatas to send a request. Other callers get a bare record with just the
    // id filled in, which is not cached.
    if (forGetUserData) return nullptr;
    return std::make_shared<AmiFB>(id, "", "", "", false, false);
}

void FacebookController::GetFBUserDatas(const std::string& id, platform::Delegate<const AmiFBPtr&> retour) {
    if (auto a = GetAmiByID(id, true)) {
        if (retour) retour(a);
        return;
    }
    if (id.empty()) {
        // The error record for an empty id is not cached.
        if (retour) retour(AmiFB::FromErreurFB("0"));
        return;
    }
    // An id from a server reply goes into a graph path: digits only, else the
    // error record without a request.
    if (!IdUtilisateurValide(id)) {
        auto e = AmiFB::FromErreurFB(id);
        // Caching the error record means later calls for this id are answered by GetAmiByID
        // without coming this far.
        _FriendsDatas.try_emplace(id, e);
        if (retour) retour(_FriendsDatas[id]);
        return;
    }
    sdk().Api(id, platform::SocialHttpMethod::Get,
              {{"fields", champsUtilisateur("gender,locale")}, {"access_token", FB_Token()}},
              platform::Delegate<const SocialResult&>::lambda([id, retour](const SocialResult& r) {
                  if (reussie(r) && r.resultDictionary.is_object()) {
                      auto a = AmiFB::FromObject(r.resultDictionary, false);
                      _FriendsDatas[id] = a;
                      if (retour) retour(a);
                      return;
                  }
                  // A failure is cached too, so the id is not requested again while the record
                  // stays. A record stored by another request in the meantime is kept and handed
                  // back.
                  _FriendsDatas.try_emplace(id, AmiFB::FromErreurFB(id));
                  if (retour) retour(_FriendsDatas[id]);
              }));
}

void FacebookController::GetFBUserDatas(const std::string& id, platform::Delegate<const AmiFB&> retour) {
    // Wraps the reference callback in a pointer one, so both overloads share the same lookup and
    // cache.
    GetFBUserDatas(id, platform::Delegate<const AmiFBPtr&>::lambda([retour](const AmiFBPtr& a) {
                       if (retour) retour(*a);
                   }));
}
