/*
 * Keeps a button's colour and icon in line with the music and sound switches. Actualiser derives
 * On from the switches, ChangeEtatSon merely flips it, and both end in appliquer.
 */
#include "match3/view/ClickBoutonSon.h"

#include "net/SharedObjects.h"
#include "platform/GameObject.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"
#include "ui/BoutonIcones.h"

void ClickBoutonSon::Start() {
    if (!MonBouton) MonBouton = gameObject().getComponent<BoutonBase>();
    Actualiser();
}

void ClickBoutonSon::Actualiser() {
    // On is the inverse of "both play": music on with sound off gives true, the red look.
    On = !(SharedObjects::EtatMusic() && SharedObjects::EtatSon());
    appliquer();
}

// Flips the look without reading the switches, though turning to yellow can switch the music on
// through appliquer.
void ClickBoutonSon::ChangeEtatSon() {
    On = !On;
    appliquer();
}

void ClickBoutonSon::appliquer() {
    auto* b = MonBouton.get();
    if (On) {
        if (b) {
            b->SetColor(BoutonColors::ROUGE);
            b->SetIcone(BoutonIcones::MUSIC_OFF);
        }
        return;
    }
    if (b) {
        b->SetColor(BoutonColors::JAUNE);
        b->SetIcone(BoutonIcones::MUSIC_ON);
    }
    // The "on" look with the music off would lie: the music comes back with it.
    if (!SharedObjects::EtatMusic()) SharedObjects::SetEtatMusic(true);
}
