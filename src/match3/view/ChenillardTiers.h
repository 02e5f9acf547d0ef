#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

class LoupiouteAllumage;

// A chase of lights in thirds: while the level stays won, every 0.15 s the
// lights of one phase (0, 1 or 2) light, the next phase's on the next step.
// The board frame's lights and the level-won frame's own lights run one.
class ChenillardTiers : public platform::Component {
public:
    static constexpr float Periode = 0.15f;

    // One step of the chase with phase l; the next runs Periode later, bound to this component.
    void AffLight(int l);
    int Phase() const { return phase_; }

protected:
    // Lights the lights of phase l.
    virtual void Allumer(int l) = 0;
    // Lights every third entry of a row, from entry l.
    static void AllumerTiers(const std::vector<platform::Ref<LoupiouteAllumage>>& rang, int l);

private:
    void prochainPas();
    int phase_ = 0;
};
