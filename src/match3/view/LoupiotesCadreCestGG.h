#pragma once
#include <vector>

#include "match3/view/ChenillardTiers.h"
#include "platform/Ref.h"

class LoupiouteAllumage;

// The fixed lights round the level-won frame, chased in thirds as the board
// frame's are while the level stays won.
class LoupiotesCadreCestGG : public ChenillardTiers {
public:
    std::vector<platform::Ref<LoupiouteAllumage>> MyLoupiotes;

protected:
    void Start() override { AffLight(0); }
    void Allumer(int l) override;
};
