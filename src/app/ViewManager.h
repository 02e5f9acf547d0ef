#pragma once
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "app/SFXManager.h"
#include "app/Scenes.h"
#include "platform/Callback.h"

// The one way features change screen and open the standard dialogs. A screen
// operation runs in a fixed order: the guard (no change under way, start-up
// done; a refused guard is silent), the loading screen's preparation, the
// current screen's exit, the server request, and in its completion the screen
// change. Also the cave entry, the Facebook gate, the first screen and the
// start-up pop-ups, and the commands that come as links, notification cards,
// web-page messages and push notifications. Static members only.
class ViewManager {
public:
    using Son = SFXManager::SonsSFX;

    // --- screens
    static void AfficherHome();
    static void AfficherMatch3();
    static void AfficherSocial();
    static void AfficherCaverne();
    static void AfficheEchangePP();
    // The paginated winners list.
    static void AffichePagePreCaverne2();
    // The winners showcase; closing it returns to sceneAfter.
    static void AffichePagePreCaverne(Scenes sceneAfter = Scenes::Home);
    static void FermerPreCaverne();
    static void AfficherCadeau(int position);
    static void AfficheVIP();
    static void AfficherProfil();
    static void EcritureMessage();
    // Reloaded from the server unless forceReload is false and mail is held.
    static void AfficherMessages(bool forceReload = true);
    static void InstanciePopupMessagerie();
    static void AfficherRanking();
    static void AfficherReglages();
    static void AfficherBoutique(platform::Callback boutiqueClosed = {}, bool directBoutique = false);
    static void ReAfficherBoutique();
    static void BoutiqueClosed();
    static void ShowPasAssezGems(platform::Callback onComplete = {}, bool m3 = false);
    static void AfficheAideCaverne();

    // --- Facebook gate
    static bool IsFacebookDisponible();
    // after(true) at once for a connected Facebook user; otherwise the
    // connection is offered and after gets its outcome (not on a reconnection).
    static void UseFacebook(platform::Delegate<bool> after);
    // Asks to confirm, logs out of the social network and restarts the game.
    static void CallFacebookLogout();
    static void ResetFacebookConnectCallback();
    // Clears the cave entry in progress (each start-up).
    static void Reset();

    static inline Scenes FirstView = Scenes::Home;
    static inline std::string FirstSubView;
    static inline Scenes FirstViewActu = Scenes::Home;
    static inline bool _openningCaverne = false;
    static inline Scenes sceneRetourPreCaverne = Scenes::Home;
    static inline platform::Delegate<bool> _OnUseFBCompleteAction;

    // --- first screen and start-up pop-ups
    static void AfficherFirstView();
    static void AffichePopupPromotion(platform::Callback after, bool afficheBoutiqueOnDismiss);
    static void GestionRating();
    static void AffichePopupRating();
    static void RateMyApp();

    // --- links and commands
    static constexpr std::string_view LinkLearnMore = "learn_more";
    static constexpr std::string_view LinkWinners = "winners";
    static constexpr std::string_view LinkPrizes = "prizes";
    static constexpr std::string_view LinkFgaRules = "fga_rules";
    static constexpr std::string_view LinkGameRules = "game_rules";
    static constexpr std::string_view LinkSweepRules = "sweep_rules";
    static constexpr std::string_view LinkPolicies = "policies";
    static constexpr std::string_view LinkAide = "aide";
    static constexpr std::string_view LinkAideCav = "aide_cav";
    static constexpr std::string_view LinkAideM3 = "aide_m3";
    static constexpr std::string_view LinkCouronnes = "couronnes";
    static constexpr std::string_view LinkValideGain = "validation_cadeau";
    static constexpr std::string_view LinkInfoMigration = "migration";
    static constexpr std::string_view LinkMobileRating = "mobile_rating";

    // A link id or address clicked in a text.
    static void AfficheLink(const std::string& linkId);
    // A home notification card's link ("flash::" commands, or an address).
    static void HandleNotifLinks(const std::optional<std::string>& param, const std::optional<std::string>& target);
    // A message of a framed page.
    static void HandleDeepLink(const std::optional<std::string>& action,
                               const std::map<std::string, std::string>& args = {});
    // The "type" of a clicked push notification.
    static void HandleDeepLinkNotifFB(const std::optional<std::string>& type);
    // The value put for "{textes}" in the crowns page address (encoded).
    static std::string TextesCouronnes();

    // Installs the shell's link handling in the lower layers (rich-text links,
    // framed pages, the browser).
    static void InstallerServices();
    // Tests only: every static back to its launch value.
    static void ResetForTesting();

    // A dialog without buttons, with a close button, that closes on an overlay tap.
    static void AffichePopupSTD_NO_BTN(std::optional<std::string> titre, std::string texte, bool forceAffichage = false,
                                       platform::Callback onClose = {}, bool showSame = false, Son son = Son::PopupSTD);
    // A dialog with one closing button.
    static void AffichePopupSTD(std::optional<std::string> titre, std::string texte, std::string txtBouton,
                                platform::Callback actionBouton = {}, bool forceAffichage = false,
                                platform::Callback onClose = {}, bool showSame = false, Son son = Son::PopupSTD,
                                bool forFB = false, bool showClose = false, bool buttonCancelsCloseAction = false);
    // A yes/no dialog; inverse shows it on the second template. siAbandon is
    // heard when it goes unanswered (closed by force, dropped from the queue);
    // onClose runs before a button's action, so it must not undo one.
    static void AffichePopupOuiNon(std::optional<std::string> titre, std::string texte, std::string txtBoutonOui,
                                   platform::Callback actionBoutonOui, std::string txtBoutonNon,
                                   platform::Callback actionBoutonNon, bool forceAffichage = false,
                                   platform::Callback onClose = {}, bool showSame = false, Son son = Son::PopupSTD,
                                   bool forFB = false, bool inverse = false, platform::Callback siAbandon = {});

    // The pop-ups of the first screen after a login: the server's messages,
    // then the timed promotion, else the rating request. Each one is an
    // ordinary request: the first shows, the others wait.
    static void AfficheStartupPopups();
    // Heard at each start-up pop-ups call, before they are asked for.
    static inline platform::Callback OnAfficheStartupPopups;

private:
    static void _doAfficheMatch3();
    static void _AfficheSocialFbChecked(bool ok);
    static void _doAfficheSocial();
    static void _DoShowCaverne();
    static void _retourInitCaverne();
    static void _afficheMigration();
    static void _NePasMigrer();
    static void _NePasMigrer2();
    static void _showPopupCaverneLockedProfil();
    static void _showPopupCaverneLockedEmail(bool perime);
    static void _DoAfficheEchangePP();
    static void DoAffichePreCaverne2();
    static void DoAffichePreCaverne();
    static void _DOAfficheCadeau();
    static void _DoAfficheMessages();
    static void _ConnectFB();
    static void _FacebookLoginResult(bool success);
    static void _CancelUseFB();
    static void _ouvrirAppRating();
    static void _aideCaverneDiffere();
    static void _aideM3Differe();
    static void _afficherMessagesSansArgument();
};
