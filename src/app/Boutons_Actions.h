#pragma once
#include <string_view>

#include "platform/Callback.h"
#include "platform/Component.h"

namespace Boutons {

// The operations a scene's buttons are bound to: navigation, the shop, the
// profile, settings and mail, help links, the level's play and purchase
// buttons, the sound switches and the hint switch. No state of its own.
class Boutons_Actions : public platform::Component {
public:
    void Reactiver_Recolte();
    void GoToGems();
    void GoToProfil();
    void GoToSettings();
    void GoToMessages();
    void GoToCadeaux();
    void GotoPrecaverne();
    void GotoPrecaverne2();
    void GotoPrecaverne_Vainqueurs_AvecRelanceMatch3();
    void FermerPrecaverne();
    void GotoHome();
    void GotoGame();
    void AchatCoups();
    void ToggleSound();
    void ToggleMusic();
    void ToggleMusicAndSound();
    void AchatVies();
    void AfficheRanking();
    void AfficheAideM3();
    void AfficheAideCaverne();
    void AfficheEchangePP();
    void GestionAideContextuelle();
    void PlayControllerM3();
    void CloseIframe();

    // The operation a scene names, bound to this behaviour (null for an
    // unknown name), so scene data can wire a button by the operation's name.
    platform::Callback Action(std::string_view nom);
};

}  // namespace Boutons
