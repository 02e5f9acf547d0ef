#pragma once
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/OperationsEnCours.h"
#include "app/SessionFacebook.h"
#include "app/TypeFeed.h"
#include "platform/Callback.h"
#include "platform/SocialSdk.h"
#include "social/AmiFB.h"
#include "social/Feed.h"
#include "social/Invite.h"
#include "social/ModelFBFeed.h"

struct DataPopUp;

// The game's side of the social network SDK, static only: the session (SDK
// start, login with its read permissions, the profile, logout, app links),
// the friends and the profiles met, the deletion of received app requests and
// the account link with its connect pop-up.
class FacebookController {
public:
    static constexpr int WIDTH_IMG = 200;

    // --- session
    static inline bool initComplete = false;
    static inline bool& IsConnected = SessionFacebook::Connectee;
    static inline std::string FB_ID;
    static inline std::string Fb_name;
    static inline std::string Fb_fname;
    static inline std::string Fb_lname;
    static inline std::string Fb_lang;
    static inline std::string Fb_UserLink;
    // Null until the first login; only grows, but for the retry of "user_friends".
    static inline std::optional<std::vector<std::string>> grantedPermissions;
    // An app-request or share flow runs; the account link runs.
    static inline bool& ActionEnCours = OperationsEnCours::ActionFacebook;
    static inline bool& ConnexionEnCours = OperationsEnCours::ConnexionFacebook;

    // Resets the session flags, starts the SDK (or goes on at once when it is
    // up), logs in when forced or when the SDK holds a session; onComplete once.
    static void Init(platform::Callback onComplete, bool forceConnect);
    // The login step; the caller then reads IsConnected. Before the SDK is
    // ready it answers at once, not connected.
    static void CallFBLogin(platform::Callback onComplete);
    // Asks those of the permissions the session lacks; after runs when the SDK answers.
    static void GetReadPermissions(const std::vector<std::string>& permissions, platform::Callback after);
    static void CallFBLogout();
    // The app link (the deferred one for install tracking); "" when the SDK is not ready.
    static void GetInvokeURI(platform::Delegate<const std::string&> onComplete, bool forInstallTracking);
    // The current token's text, or "".
    static std::string FB_Token();
    // The token while connected (the request forms' hook).
    static std::optional<std::string> AccessToken();
    // Shares a post of that type, its placeholders `replace` replaced by `by`,
    // after a yes/no pop-up when showPrePopup; onComplete gets the result.
    static void Feed(TypeFeed typeFeed, platform::Delegate<bool> onComplete, const std::vector<std::string>& replace,
                     const std::vector<std::string>& by, bool showPrePopup);
    // At every start-up and reset: the app-request and share flows end; the
    // session and the caches stay.
    static void OnResetGame();

    // --- friends and profiles
    // Null: not fetched since the last logout.
    static inline std::optional<std::vector<AmiFBPtr>> Friends;
    static inline std::optional<std::vector<std::string>> FriendsIDs;
    static inline std::map<std::string, AmiFBPtr> _FriendsDatas;

    // Through the Facebook gate; complete(true) once the friends are known.
    static void GetFriends(platform::Delegate<bool> complete, bool demandePermission,
                           std::optional<std::string> permissionWarning);
    static AmiFBPtr GetAmiByID(const std::string& id, bool forGetUserData);
    static void GetFBUserDatas(const std::string& id, platform::Delegate<const AmiFB&> retour);
    static void GetFBUserDatas(const std::string& id, platform::Delegate<const AmiFBPtr&> retour);

    // --- received app requests
    static void DeleteRequests();
    static void ForceDeleteRequests();

    // --- app requests (FacebookControllerInvites.cpp)
    static constexpr int NB_AMIS_BY_INVITE_PAGE = 50;
    // The picker flow after the Facebook gate: friends who play (with the
    // new-friends entry first when afficheNonJoueurs), or the new-friends
    // dialog alone; onComplete(true) when a request went out.
    static void InviteAmis(TypeInvite typeInvite, std::optional<std::string> data, bool afficheJoueurs,
                           bool afficheNonJoueurs, platform::Delegate<bool> onComplete);
    // One app request to those ids (joined with ","), after the gate; requests
    // arriving while one is sent wait and go out in order.
    static void SendInvites(TypeInvite typeInvite, std::optional<std::string> data, const std::string& listeJoueurs,
                            platform::Delegate<bool> complete);
    // The SDK's dialog for friends who do not play.
    static void InviteNewFriends();

    // --- shares (FacebookControllerFeed.cpp)

    // --- account link
    // The link flow; onComplete gets IsConnected at its end (never when the
    // player switches to the other account, which restarts the game).
    static void CallFacebookLogin(platform::Delegate<bool> onComplete);
    static void CallFacebookLogin();
    // Asks, then logs out, forgets the saved id and restarts the game.
    static void CallFacebookLogout();
    // A validated store purchase, reported to the social network's purchase log.
    static void LogPurchase(float amount, const std::string& currency);

    // A Facebook user id as the graph takes it: digits only.
    static bool IdUtilisateurValide(const std::string& id);
    // A received request id: digits, one "_", digits.
    static bool IdRequeteValide(const std::string& id);

    // The hide-app callback: the game runs slow while an SDK dialog covers it.
    static void OnHideUnity(bool isGameShown);

    // The shell's hooks onto this controller.
    static void InstallHooks();
    // What the view manager asks before a Facebook-only screen (the session,
    // the connect pop-up, the social button) and the level's shares;
    // installed with the pop-ups.
    static void InstallViewHooks();
    static void ResetForTesting();

private:
    // session
    static void OnFBInitComplete();
    static void HandleFBLoginResult(const platform::SocialLoginResult& r);
    static void _loginInfosComplete(const platform::SocialResult& r);
    static void HandleMAJPermissions(const platform::SocialLoginResult& r);
    static void InvokeURIRecived(const platform::SocialAppLink& l);
    static void effacerSession();

    static inline platform::Callback _onInitComplete;
    static inline bool _forceConnect = false;
    static inline platform::Callback _onLoginComplete;
    static inline platform::Callback _afterPermissions;
    static inline platform::Delegate<const std::string&> OnCompleteGetInvokeURI;

    // friends
    static void _GetFriends(platform::Delegate<bool> complete, bool demandePermission,
                            std::optional<std::string> permissionWarning);
    static void _GetFriendsGate(bool ok);
    static void _GetAllFriends();
    static void _GetFriendList();
    static void _GetFriendsCallback(const platform::SocialResult& r);
    static void _GetFriendsComplete();
    static void _DismissGetFriends();
    static void _FailGetFriends();
    static void _DeletePermissions();
    static void _RetryGetFriends(const platform::SocialResult& r);
    static void dialoguePermission(const std::string& texte);

    static inline bool _gettingFriends = false;
    static inline platform::Delegate<bool> _completeGetFriends;
    static inline std::optional<std::string> _askPermWarning;
    static inline bool _askPermGetFriends = false;
    static inline bool _hasUserFriendsPermission = false;
    // The gate's answer goes on to the fetch with these.
    static inline platform::Delegate<bool> _gateComplete;
    static inline bool _gateDemandePermission = false;
    static inline std::optional<std::string> _gateWarning;
    // Owned by the app-request flow: it waits for the friend list.
    static inline bool _friendListWaiting = false;
    static inline platform::Delegate<bool> _inviteComplete;

    // app requests
    static void _InviteAmisGate(bool ok);
    static void _InviteAmis();
    static void _FilterFriends();
    static void _FiltreInviteReceived();
    static void _ShowFriendList();
    static void _InviteNewFriendsFromDialog();
    static void _EndFlowNothingSent();
    static void _SendFBInvites(const std::string& friendlist);
    static void _SendInvitesGate(bool ok);
    static void _SendInvites(TypeInvite typeInvite, std::string data, std::string listeJoueurs,
                             platform::Delegate<bool> complete);
    static void _SendInviteResult(const platform::SocialResult& r);
    static void _FlowInviteComplete(int nb_sent);
    static void _ResetInvites();
    static void _PickerWatch();
    // The picker's request: let go without an answer (a forced close, or a
    // pop-up nobody shows), the flow ends with nothing sent.
    static inline std::weak_ptr<DataPopUp> _pickerDialogue;
    static inline TypeInvite _currentTypeInvite = TypeInvite::TYPE_VIE;
    static inline std::string _currentData;
    static inline bool _showPlayers = false;
    static inline bool _showNonPlayers = false;
    static inline std::optional<std::vector<std::string>> _currentInvite;
    // An SDK app-request dialog is open (also the new-friends one, which has no ids).
    static inline bool _inviteDialogOpen = false;
    static inline std::deque<Invite> _inviteQueue;
    // Waiting for the gate: the picker flow asked, and direct sends in order.
    static inline std::optional<Invite> _pickerAsked;
    static inline bool _pickerAskedPlayers = false, _pickerAskedNonPlayers = false;
    static inline std::deque<Invite> _gateInvites;
    static inline int _paggingInvitableFriends = -1;
    // shares
    enum class EtapeFeed { Aucune, Offre, Gate, Partage, Rapport, Gain, Animation };
    static void ShowPrePopupSiBesoin();
    static void _FeedOffreOui();
    static void _FeedOffreNon();
    static void _FeedGate(bool ok);
    static void _FeedShareResult(const platform::SocialResult& r);
    static void _EnvoiFeedAuServeurComplete();
    static void _FeedRewardButton();
    static void _FeedGainComplete();
    static void _FeedFlowComplete(bool success);
    static void _FeedWatch();
    static void _ResetFeeds();
    static void surveillerDialogueFeed();
    static inline std::optional<ModelFBFeed> _feedActu;
    static inline platform::Delegate<bool> _feedCompleteAction;
    static inline TypeFeed _currentFeedType = TypeFeed::AUCUN;
    static inline bool _showPrePopup = false;
    static inline std::vector<std::string> _currentFeedReplace, _currentFeedBy;
    static inline std::deque<::Feed> _feedQueue;
    static inline EtapeFeed _feedEtape = EtapeFeed::Aucune;
    // The offer or reward dialog: gone without its button, the share ends false.
    static inline std::weak_ptr<DataPopUp> _feedDialogue;

    static void _requestsListed(const platform::SocialResult& r);
    static inline bool _requestsDeleted = false;

    // account link
    static void _FbLoginCallback();
    static void _FbLoginCallbackEchec();
    static void _RetourConnectFBServeur();
    static void _ConfirmeWarningConnectFB();
    static void _CancelConnectFB();
    static void _FBConnectResetGame();
    static void _FBConnectFlowComplete();
    static void _DoCallFacebookLogout();
    static void envoyerConnect(int etape);
    static inline platform::Delegate<bool> _onLoginFacebookComplete;
};
