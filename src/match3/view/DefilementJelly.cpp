/*
 * Moves the wave with the liquid level shared through FondVitre::ValueAmountVitre, and sets its
 * opacity from the glass's width at that height.
 */
#include "match3/view/DefilementJelly.h"

#include <algorithm>
#include <cmath>

#include "match3/view/FondVitre.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

void DefilementJelly::Start() {
    MyRect = gameObject().getComponent<platform::ui::RectTransform>();
    image_ = gameObject().getComponent<platform::ui::Image>();
}

void DefilementJelly::FixedUpdate() {
    const float niveau = FondVitre::ValueAmountVitre;
    if (auto* i = image_.get()) {
        // The glass's width at the surface, as a share of its diameter.
        const float d = std::clamp(niveau, 0.0f, 1.0f) * 2 - 1;
        // Half full gives d = 0, width 1 and the full AlphaMax. At level 0.1, d is -0.8 and the
        // width 0.6, whose fourth power leaves about 13% of AlphaMax. The max keeps rounding from
        // giving the root a negative number.
        const float corde = std::sqrt(std::max(0.0f, 1 - d * d));
        i->setAlpha(niveau < 1 ? AlphaMax * corde * corde * corde * corde : 0);
    }
    auto* r = MyRect.get();
    if (!r || niveau >= 1) return;
    const float x = r->anchoredPosition().x + SpeedDefilement * static_cast<float>(gameObject().engine().time().fixedDeltaTime);
    r->setAnchoredPosition({x > 120 ? -120 : x, niveau * 100 - 100});
}
