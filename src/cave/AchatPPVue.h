#pragma once
#include "platform/Callback.h"

// What the PP exchange's controller asks of its screen.
class AchatPPVue {
public:
    virtual ~AchatPPVue() = default;
    virtual void UpdateView() = 0;
    // Every button of the screen and of its offers.
    virtual void DisableBoutons() = 0;
    virtual void EnableBoutons() = 0;
    // The gift shower of `count` sprites from offer `index` to the PP counter.
    virtual void LancerKdo(int index, int count) = 0;
    virtual void Recentrer() = 0;
};
