/*
 * Gathers what is needed to check the shell's hooks. Tous joins the hook states reported by eleven
 * classes into one list, and NonConstruits gives a fixed table of hook names, each with the part
 * that is to fill it. The first half of a table name is the class that owns the hook, and those
 * classes are among the ones Tous asks, so the two lists can be set against each other. Neither
 * method installs or calls a hook.
 */
#include "app/HookCensus.h"

#include "app/ShellServices.h"
#include "foundation/Logger.h"
#include "foundation/Texte.h"
#include "home/ComportementNotifsMobile.h"
#include "match3/rules/LevelControllerState.h"
#include "match3/view/Match3SFX.h"
#include "net/ContexteRequetes.h"
#include "net/ExternalURLs.h"
#include "net/ParamServeur.h"
#include "net/ShellEchange.h"
#include "ui/UiKitServices.h"

// Each entry pairs a hook's full name, written as text, with the part it waits for. Nothing ties
// the text to the hook itself: after renaming a hook, or giving it its provider, the entry has to
// be changed or removed by hand.
const std::vector<HookCensus::AVenir>& HookCensus::NonConstruits() {
    static const std::vector<AVenir> liste = {
        // The level controller and its screen.
        {"ShellServices.ReactiverObjectif", "the level controller (ControllerM3)"},
        {"ShellServices.AchatCoupsSupplementaire", "the level controller (ControllerM3)"},
        {"ShellServices.ShowNoMoreLife", "the level controller (ControllerM3)"},
        {"ShellServices.CanPlayButon", "the level controller (ControllerM3)"},
        {"ShellServices.Replier_Menu_Normal", "the level controller (ControllerM3)"},
        {"ShellServices.Play", "the level controller (ControllerM3)"},
        {"ShellServices.SaveNow", "the level saves (ActionsServeurM3)"},
        {"ShellServices.DesactiveAideContextuelle", "the move hint (Shuffle)"},
        {"ShellServices.SetDesactiveAideContextuelle", "the move hint (Shuffle)"},
        {"ShellServices.GestionBoutonAide", "the level HUD (Match3ViewElements)"},
        {"LevelControllerState.UpdateMyViewHook", "the level controller (ControllerM3)"},
        {"LevelControllerState.ApresChampisBoumsHook", "the level controller (ControllerM3)"},
        {"LevelControllerState.RelanceLeJeuHook", "the level controller (ControllerM3)"},
        {"LevelControllerState.JaugePartieCompleteHook", "the level controller (ControllerM3)"},
        {"Match3SFX.PlayFXHook", "the level screen's sounds"},
        // The shop.
        {"ShellServices.AfficherBoutique", "the shop (ComportementBoutique)"},
        {"ShellServices.ReAfficherBoutique", "the shop (ComportementBoutique)"},
        {"ShellServices.BoutiqueClosed", "the shop (Boutique)"},
        {"ShellServices.ShowPasAssezGems", "the shop (PasAssezDeGems)"},
        // The social network and the rankings.
        {"ShellServices.CallFacebookLogin", "the Facebook login (FacebookController)"},
        {"ShellServices.AfficherRanking", "the rankings (ComportementRanking)"},
        {"Texte.FeedSources.firstName", "the Facebook profile (FacebookController)"},
        {"Texte.FeedSources.lastName", "the Facebook profile (FacebookController)"},
        {"Texte.FeedSources.piggyBank", "the share feeds"},
        {"Texte.FeedSources.language", "the share feeds"},
        // The music player: built, but no scene carries its component yet.
        {"ParamServeur.OnLongueursMusiques", "the music player on the boot scene (MusicManager)"},
        // The home screen and the cave.
        {"ShellServices.AnimeGainGems", "the gain animation (AnimeGainBonus)"},
        {"ShellServices.FromProfilHTMLValide", "the profile page (ModelProfil)"},
        {"UiKitServices.CaverneCadeauxCloseAllPopUps", "the cave screen (CaverneCadeaux)"},
        {"UiKitServices.CaverneLockedCadeauxCloseAllIB", "the locked cave screen (CaverneLockedCadeaux)"},
    };
    // The table is built on the first call and lives until the program ends, so callers can keep
    // the reference.
    return liste;
}

// The states are read anew at each call and returned by value; a hook filled later shows up in the
// next call's result, not in one already held.
platform::HookStates HookCensus::Tous() {
    platform::HookStates tous;
    // A new class with hooks has to be added here to be counted. The braces need the same return
    // type from each Hooks(), and the result follows the order written here.
    for (auto etats : {Logger::Hooks(), Texte::Hooks(), UiKitServices::Hooks(), ContexteRequetes::Hooks(),
                       ShellEchange::Hooks(), ExternalURLs::Hooks(), ParamServeur::Hooks(),
                       LevelControllerState::Hooks(), Match3SFX::Hooks(), ShellServices::Hooks(),
                       ComportementNotifsMobile::Hooks()})
        tous.insert(tous.end(), etats.begin(), etats.end());
    return tous;
}
