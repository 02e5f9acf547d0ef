/*
 * Loops a staggered swell and shrink over three balls: Cycle starts the tweens, and the third
 * ball's end plans the next Cycle through finCycle.
 */
#include "match3/view/EffetLoadings.h"

#include "foundation/SetTimeout.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

using platform::Callback;
using platform::tween::Ease;

void EffetLoadings::Start() { Cycle(); }

void EffetLoadings::OnDestroy() { SetTimeout::Remove(Callback::bind<&EffetLoadings::Cycle>(this)); }

void EffetLoadings::Cycle() {
    platform::ui::RectTransform* balles[] = {Balle1.get(), Balle2.get(), Balle3.get()};
    for (int i = 0; i < 3; ++i) {
        auto* b = balles[i];
        if (!b) continue;
        // Ball i starts 0.2 s times i into the cycle, and its shrink waits a further Speed so that
        // it follows the swell. By default the third ends at 0.4 + 0.6 = 1 s, and the next cycle
        // starts at 1.25 s, the same period as the timer used without it.
        const float attente = Decalage * static_cast<float>(i);
        platform::tween::scale(*b, ScaleMax, Speed).setEase(Ease::InOutQuad).setDelay(attente);
        auto retour = platform::tween::scale(*b, 0, Speed).setEase(Ease::InOutQuad).setDelay(attente + Speed);
        if (i == 2) retour.onComplete(Callback::bind<&EffetLoadings::finCycle>(this));
    }
    // Without a third ball the cycle still comes round.
    if (!balles[2]) SetTimeout::Add(Callback::bind<&EffetLoadings::Cycle>(this), 2 * Decalage + 2 * Speed + Pause);
}

void EffetLoadings::finCycle() { SetTimeout::Add(Callback::bind<&EffetLoadings::Cycle>(this), Pause); }
