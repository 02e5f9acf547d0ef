#pragma once
#include "match3/view/DeuxBalayages.h"
#include "platform/Ref.h"

// The lights round the HUD's bonus panel, swept from two ends at once; the
// panel's rosette shows while the bonus mode is triple.
class AllumageDoubleHelice : public DeuxBalayages {
public:
    platform::Ref<platform::GameObject> RosaceBonusTriple{};
    bool EtatActuelRosace() const { return etat_; }

protected:
    Registre& registre() override { return registre_; }
    void Start() override;
    void FixedUpdate() override { suivreLeMode(); }

private:
    void suivreLeMode();
    static inline Registre registre_{};
    bool etat_ = false;
};
