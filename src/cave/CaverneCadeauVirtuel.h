#pragma once
#include <string>

#include "cave/AbsCaverneCadeau.h"

// A gem gift's tile: no button; the gems fly to the counter once when the
// gift reaches "won_sent".
class CaverneCadeauVirtuel : public AbsCaverneCadeau {
public:
    platform::Ref<platform::ui::RichTextLabel> GainGems;
    platform::Ref<platform::GameObject> TargetGainDepart;
    // How many gains this tile started (one a celebration).
    int gainsJoues = 0;


    void UpdateItem() override;
    bool AnimUnLock(bool HaveToReplace) override;
};
