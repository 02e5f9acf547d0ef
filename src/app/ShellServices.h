#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Callback.h"
#include "platform/HookState.h"
#include "platform/Json.h"

// What the application shell asks of the game's feature layers (the level
// controller, the level HUD, the shop, Facebook, the rankings, the gain
// animation), named after the services that answer. Each feature layer installs
// its entries when it starts; until then the defaults stand in: queries answer
// "nothing under way", actions log that the feature is not there and do nothing.
struct ShellServices {
    // --- level controller (ControllerM3, ActionsServeurM3, Shuffle)
    std::function<void()> ReactiverObjectif;
    std::function<void()> AchatCoupsSupplementaire;
    std::function<void(bool)> ShowNoMoreLife;
    std::function<bool()> CanPlayButon;
    std::function<void()> Replier_Menu_Normal;
    std::function<void()> Play;
    std::function<void()> SaveNow;
    // Shuffle.DesactiveAideContextuelle: true = the move hint is off.
    std::function<bool()> DesactiveAideContextuelle;
    std::function<void(bool)> SetDesactiveAideContextuelle;
    // Match3ViewElements.GestionBoutonAide(animate).
    std::function<void(bool)> GestionBoutonAide;

    // --- shop (ComportementBoutique, PasAssezDeGems, Boutique)
    std::function<void(platform::Callback, bool)> AfficherBoutique;
    std::function<void()> ReAfficherBoutique;
    std::function<void()> BoutiqueClosed;
    std::function<void(platform::Callback, bool)> ShowPasAssezGems;

    // --- social (FacebookController.CallFacebookLogin, ComportementRanking)
    std::function<void(platform::Delegate<bool>)> CallFacebookLogin;
    // FacebookController.CallFacebookLogout (asks to confirm, logs out, restarts)
    // and the connected player's full name (FacebookController.Fb_name).
    std::function<void()> CallFacebookLogout;
    std::function<std::string()> FacebookName;
    std::function<void()> AfficherRanking;

    // --- home (AnimeGainBonus.StartAnimeGain with the gem icon; ModelProfil.FromProfilHTMLValide)
    std::function<void(const std::string&)> AnimeGainGems;
    std::function<void(const platform::Json&)> FromProfilHTMLValide;

    // --- what the view manager opens or reads for the cave, the home and social
    // screens' pop-ups (the owning feature fills these when it starts).
    // The cave's state after its opening call ("opened", "locked", ...); empty: unknown.
    std::function<std::string()> EtatCaverne;
    // The old-cave migration question: yes goes on opening the cave, no declines.
    std::function<void(platform::Callback, platform::Callback)> AfficherPopUpMigration;
    // Gems offered for completing the profile (the locked-cave pop-up names them).
    std::function<std::int32_t()> BonusProfil;
    // Whether the mailbox list is already loaded, and the mailbox pop-up itself.
    std::function<bool()> MessagesCharges;
    std::function<void()> AfficherMessagerie;
    // The start-up messages the server sent with the login.
    std::function<std::vector<platform::Json>()> PopupsDemarrage;
    // Whether a promotion offer waits, and its pop-up (after, shop on dismiss).
    std::function<bool()> PromoEnAttente;
    std::function<void(platform::Callback, bool)> AfficherPromo;
    // The Facebook connect pop-up (connect, cancel), and whether the server
    // shows the social button.
    std::function<void(platform::Callback, platform::Callback)> AfficherPopUpConnexionFacebook;
    std::function<bool()> BoutonSocialAffiche;

    static ShellServices& Get();
    // Each entry, and whether it still holds its default.
    static platform::HookStates Hooks();
    // Back to the defaults (tests, a full reset).
    static void Reset();
};
