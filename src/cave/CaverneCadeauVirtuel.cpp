/*
 * Shows a gem gift's amount and plays its gain once per win: the refresh arms the animation, and
 * the unlock call plays and disarms it.
 */
#include "cave/CaverneCadeauVirtuel.h"

#include "app/AnimeGainBonus.h"
#include "platform/GameObject.h"

void CaverneCadeauVirtuel::UpdateItem() {
    if (!Data) return;
    if (auto* g = GainGems.get()) g->setText(std::to_string(Data->nb_gems));
    if (Data->etat != ModelCadeauCaverne::ETAT_ENVOYE)
        DejaWon = false;
    else if (!DejaWon) {
        // Armed only on the first refresh in the sent state; leaving that state allows another
        // celebration.
        HaveToPlayAnimUnlocked = true;
        DejaWon = true;
    }
    AbsCaverneCadeau::UpdateItem();
}

bool CaverneCadeauVirtuel::AnimUnLock(bool) {
    if (!HaveToPlayAnimUnlocked || !Data) return false;
    ReplacementContent();
    AnimeGainBonus::StartAnimeGain(TargetGainDepart ? TargetGainDepart.get() : &gameObject(),
                                   std::to_string(Data->nb_gems), AnimeGainBonus::TypeGain::GEM, {},
                                   SFXManager::SonsSFX::None);
    ++gainsJoues;
    HaveToPlayAnimUnlocked = false;
    return true;
}
