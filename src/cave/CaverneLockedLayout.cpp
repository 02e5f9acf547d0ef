/*
 * Watches the container's height after the updates and, when it changes, moves the text and
 * carousel to the places Calculer gives.
 */
#include "cave/CaverneLockedLayout.h"

#include <cmath>

using platform::ui::RectTransform;

CaverneLockedLayout::Placement CaverneLockedLayout::Calculer(float h, float t) {
    // With h = 1000 and t = 79, 450 units stay free, so the gap is 150, the text sits at -325 and
    // the carousel at -554.
    const float g = (h - HAUTEUR_TIRELIRE - t - HAUTEUR_CAROUSEL - HAUTEUR_FOOTER) / 3;
    return {g, -(g + HAUTEUR_TIRELIRE), -(HAUTEUR_TIRELIRE + t + 2 * g)};
}

void CaverneLockedLayout::LateUpdate() {
    auto* c = container.get();
    if (!c) return;
    const float h = c->rect().height;
    if (std::fabs(h - lastHeight) < 1) return;
    lastHeight = h;
    UpdateLayout();
}

void CaverneLockedLayout::UpdateLayout() {
    ++layouts_;
    const float t = txt_texte ? txt_texte->preferredHeight() : 0;
    const auto p = Calculer(lastHeight, t);
    if (auto* r = texte.get()) r->setAnchoredPosition({r->anchoredPosition().x, p.texteY});
    if (auto* r = carousel.get()) r->setAnchoredPosition({r->anchoredPosition().x, p.carouselY});
}
