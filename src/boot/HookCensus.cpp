/*
 * Gathers the hook states that the lower layers report into one list, and keeps beside it the
 * hooks that may still lack an installer once the boot has run. Entries are matched by name, so
 * each must spell its hook as HookState::name does.
 */
#include "boot/HookCensus.h"

#include "app/ComportementsPlateforme.h"
#include "app/SFXManager.h"
#include "app/ShellServices.h"
#include "foundation/Logger.h"
#include "foundation/Texte.h"
#include "home/ComportementNotifsMobile.h"
#include "match3/model/LevelLinks.h"
#include "match3/rules/BoardState.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/LevelHud.h"
#include "match3/runtime/LevelMenu.h"
#include "match3/runtime/LevelSocial.h"
#include "match3/runtime/Poop_A_champi_Distri.h"
#include "net/ContexteRequetes.h"
#include "net/ExternalURLs.h"
#include "net/ModelJoueur.h"
#include "net/ParamServeur.h"
#include "net/ShellEchange.h"
#include "shop/Boutique.h"
#include "social/RankingPages.h"
#include "ui/UiKitServices.h"

// Built at the first call and kept, so the returned reference stays valid. The entries are string
// views and need text that lives as long, as literals do.
const std::vector<HookCensus::AVenir>& HookCensus::NonConstruits() {
    static const std::vector<AVenir> liste = {
        // Installed when the level screen starts, dropped when it ends.
        {"BoardState.DestructionAlignementsHook", "the board runtime (CreationTableau), when the level screen starts"},
        {"BoardState.GestionDesExplosionsforceesHook", "the board runtime (CreationTableau), when the level screen starts"},
    };
    return liste;
}

platform::HookStates HookCensus::Tous() {
    platform::HookStates tous;
    // A class whose Hooks() is not named here has no hook in the result. The answers are appended
    // in this order.
    for (auto etats : {Logger::Hooks(), Texte::Hooks(), UiKitServices::Hooks(), ContexteRequetes::Hooks(),
                       ShellEchange::Hooks(), ExternalURLs::Hooks(), ParamServeur::Hooks(), ModelJoueur::Hooks(),
                       ControllerM3::Hooks(), LevelSocial::Hooks(), LevelHud::Hooks(), LevelMenu::Hooks(), BoardState::Hooks(), Poop_A_champi_Distri::Hooks(), LevelLinks::Hooks(),
                       ShellServices::Hooks(), SFXManager::Hooks(), ComportementNotifsMobile::Hooks(), Boutique::Hooks(), RankingPages::Hooks(),
                       ComportementsPlateforme::Hooks()})
        tous.insert(tous.end(), etats.begin(), etats.end());
    return tous;
}
