/*
 * Turns button presses into calls on the views, the shell services and the game controller. Most
 * operations forward a single call; some save, play the button sound or test a condition first.
 * Action is the way in for scene data: it looks an operation up by name in a fixed table and
 * returns a callback bound to this object.
 */
#include "app/Boutons_Actions.h"

#include <array>
#include <utility>

#include "app/ComportementsPlateforme.h"
#include "app/GameController.h"
#include "app/SFXManager.h"
#include "app/ShellServices.h"
#include "app/ViewManager.h"
#include "match3/model/ModelPartieMatch3.h"
#include "platform/SavedPreferences.h"

namespace Boutons {

void Boutons_Actions::Reactiver_Recolte() { ShellServices::Get().ReactiverObjectif(); }
void Boutons_Actions::GoToGems() { ViewManager::AfficherBoutique(); }
void Boutons_Actions::GoToProfil() { ViewManager::AfficherProfil(); }
void Boutons_Actions::GoToSettings() { ViewManager::AfficherReglages(); }
void Boutons_Actions::GoToMessages() { ViewManager::AfficherMessages(true); }
void Boutons_Actions::GoToCadeaux() { ViewManager::AfficherCaverne(); }
void Boutons_Actions::GotoPrecaverne() { ViewManager::AffichePagePreCaverne(Scenes::Home); }
void Boutons_Actions::GotoPrecaverne2() { ViewManager::AffichePagePreCaverne2(); }

// Opens the same page as GotoPrecaverne, but passes Scenes::Match3 instead of Scenes::Home and
// saves before leaving.
void Boutons_Actions::GotoPrecaverne_Vainqueurs_AvecRelanceMatch3() {
    ShellServices::Get().SaveNow();
    ViewManager::AffichePagePreCaverne(Scenes::Match3);
}

void Boutons_Actions::FermerPrecaverne() { ViewManager::FermerPreCaverne(); }

void Boutons_Actions::GotoHome() {
    ShellServices::Get().SaveNow();
    SFXManager::PlayFX(SFXManager::SonsSFX::BoutonSTD);
    ViewManager::AfficherHome();
}

void Boutons_Actions::GotoGame() { ViewManager::AfficherMatch3(); }
void Boutons_Actions::AchatCoups() { ShellServices::Get().AchatCoupsSupplementaire(); }
void Boutons_Actions::ToggleSound() { GameController::ToggleSound(); }
void Boutons_Actions::ToggleMusic() { GameController::ToggleMusic(); }
void Boutons_Actions::ToggleMusicAndSound() { GameController::ToggleMusicAndSound(); }
void Boutons_Actions::AchatVies() { ShellServices::Get().ShowNoMoreLife(true); }
void Boutons_Actions::AfficheRanking() { ViewManager::AfficherRanking(); }
void Boutons_Actions::AfficheAideM3() { ViewManager::AfficheLink(std::string(ViewManager::LinkAideM3)); }

void Boutons_Actions::AfficheAideCaverne() {
    SFXManager::PlayFX(SFXManager::SonsSFX::BoutonSTD);
    ViewManager::AfficheAideCaverne();
}

void Boutons_Actions::AfficheEchangePP() {
    SFXManager::PlayFX(SFXManager::SonsSFX::BoutonSTD);
    ViewManager::AfficheEchangePP();
}

// Flips the hint switch in the running game and in the saved preferences together, so both hold
// the same value. With hints on, the flag becomes true and 1 is stored under "DesactiveAide".
// GestionBoutonAide comes last so that it runs with the new flag.
void Boutons_Actions::GestionAideContextuelle() {
    auto& s = ShellServices::Get();
    const bool desactive = !s.DesactiveAideContextuelle();
    s.SetDesactiveAideContextuelle(desactive);
    platform::savedPreferences().SetInt("DesactiveAide", desactive ? 1 : 0);
    s.GestionBoutonAide(true);
}

// Does nothing while CanPlayButon refuses. Otherwise partie_dispo decides: when it is set the menu
// is folded away, and when it is not Play is called.
void Boutons_Actions::PlayControllerM3() {
    auto& s = ShellServices::Get();
    if (!s.CanPlayButon()) return;
    if (ModelPartieMatch3::partie_dispo)
        s.Replier_Menu_Normal();
    else
        s.Play();
}

void Boutons_Actions::CloseIframe() { ComportementsPlateforme::CloseIFrame(false); }

// Names must match the method's exactly, including case: "GoToGems" and "GotoHome" are both right
// as written. An unknown name gives an empty callback.
platform::Callback Boutons_Actions::Action(std::string_view nom) {
    using C = platform::Callback;
    using Lien = std::pair<std::string_view, C (*)(Boutons_Actions*)>;
// Builds the name and the binding from the same token, so the two cannot drift apart when a method
// is renamed. The lambda captures nothing, which lets it convert to the plain function pointer
// that Lien holds.
#define ZF_ACTION(m) Lien{#m, [](Boutons_Actions* b) { return C::bind<&Boutons_Actions::m>(b); }}
    // The size must equal the number of entries. A larger one would leave entries with no name and
    // a null function, which a lookup of an empty name would then call.
    static const std::array<Lien, 24> table{{
        ZF_ACTION(Reactiver_Recolte),   ZF_ACTION(GoToGems),
        ZF_ACTION(GoToProfil),          ZF_ACTION(GoToSettings),
        ZF_ACTION(GoToMessages),        ZF_ACTION(GoToCadeaux),
        ZF_ACTION(GotoPrecaverne),      ZF_ACTION(GotoPrecaverne2),
        ZF_ACTION(GotoPrecaverne_Vainqueurs_AvecRelanceMatch3),
        ZF_ACTION(FermerPrecaverne),    ZF_ACTION(GotoHome),
        ZF_ACTION(GotoGame),            ZF_ACTION(AchatCoups),
        ZF_ACTION(ToggleSound),         ZF_ACTION(ToggleMusic),
        ZF_ACTION(ToggleMusicAndSound), ZF_ACTION(AchatVies),
        ZF_ACTION(AfficheRanking),      ZF_ACTION(AfficheAideM3),
        ZF_ACTION(AfficheAideCaverne),  ZF_ACTION(AfficheEchangePP),
        ZF_ACTION(GestionAideContextuelle), ZF_ACTION(PlayControllerM3),
        ZF_ACTION(CloseIframe),
    }};
#undef ZF_ACTION
    for (const auto& [n, f] : table)
        if (n == nom) return f(this);
    return {};
}

}  // namespace Boutons
