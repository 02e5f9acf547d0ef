#include "match3/view/AllumageDoubleHelice.h"

#include "match3/model/ModelPartieMatch3.h"
#include "platform/GameObject.h"

void AllumageDoubleHelice::Start() {
    DeuxBalayages::Start();
    suivreLeMode();
}

void AllumageDoubleHelice::suivreLeMode() {
    const bool triple = ModelPartieMatch3::bonus_multiplicateur == 3;
    auto* r = RosaceBonusTriple.get();
    // The HUD's mode reset hides the rosette too: its own state is the one followed.
    if (triple == etat_ && (!r || r->activeSelf() == triple)) return;
    etat_ = triple;
    if (r) r->SetActive(triple);
}
