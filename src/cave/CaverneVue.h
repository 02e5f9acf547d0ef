#pragma once
#include "platform/Callback.h"

// What the cave controller asks of the open cave screen.
class CaverneVue {
public:
    virtual ~CaverneVue() = default;
    virtual void UpdateView() = 0;
    virtual void UpdateTirelire() = 0;
    virtual void DisableBoutons() = 0;
    virtual void EnableBoutons() = 0;
    // The spend animation; `fini` runs at its end.
    virtual void LancerAnimeDepense(platform::Callback fini) = 0;
    // The unlock animation of the catalogue gift at `index`; `fini` runs at its end.
    virtual void LancerAnimeOuverture(int index, platform::Callback fini) = 0;
    virtual void RetourAudebutScrollBar() = 0;
};
