/*
 * Fits the machine and its base to the group's size. LateUpdate watches for a size change,
 * Calculer turns the size into scale, margins and offsets without touching the scene, and
 * Appliquer writes them to the two transforms.
 */
#include "social/MachineLayout.h"

#include <algorithm>
#include <cmath>

using platform::ui::RectTransform;
using platform::ui::Vec2;

MachineLayout::Disposition MachineLayout::Calculer(float w, float h) {
    Disposition d;
    // The tighter side decides, and the 1 prevents enlarging.
    d.s = std::min({w / MIN_WIDTH, h / MIN_HEIGHT, 1.f});
    if (!(d.s > 0)) d.s = 1;  // an empty group has nothing to fit
    d.marge = (w - w * d.s) / 2;
    // Dividing by the scale gives the margin in the scaled objects' own units: w = 1000 and s =
    // 0.8 give marge 100, compared as 125.
    d.large = d.marge / d.s > ELOIGNE_MAX;
    d.basX = d.s * std::floor(MAX_BASE_WIDTH / 2);
    const float e = h / d.s - MIN_HEIGHT;
    // Half of the spare height raises the base, up to MAX_Y_BASE: 100 spare units add 50.
    const float y = std::min(MIN_Y_BASE + (e >= 0 ? e * 0.5f : 0.f), MAX_Y_BASE);
    d.baseBas = d.s * y;
    return d;
}

void MachineLayout::Appliquer(const Disposition& d) {
    RectTransform* base = groupe_base.get();
    RectTransform* bas = groupe_bas.get();
    if (!base || !bas) return;
    base->setLocalScale({d.s, d.s, 1});
    bas->setLocalScale({d.s, d.s, 1});
    if (d.large) {
        bas->setAnchors({0, 0}, {0, 0});
        bas->setPivot({0.5f, 0});
        bas->setAnchoredPosition({d.basX, bas->anchoredPosition().y});
        base->setAnchors({0, 0}, {0, 0});
        base->setPivot({0, 0});
        base->setSizeDelta({MAX_BASE_WIDTH, base->sizeDelta().y});
        base->setAnchoredPosition({0, base->anchoredPosition().y});
    } else {
        bas->setAnchors({0.5f, 0}, {0.5f, 0});
        bas->setPivot({0.5f, 0});
        bas->setAnchoredPosition({0, bas->anchoredPosition().y});
        base->setAnchors({0, 0}, {1, 0});
        base->setPivot({0.5f, 0});
        const float m = d.marge / d.s;
        // With stretched anchors this adds to the parent's width: for a parent of 1000 at scale
        // 0.8, 1000 + 2 * 125 = 1250, which scales back to 1000.
        base->setSizeDelta({2 * m, base->sizeDelta().y});
        base->setAnchoredPosition({0, base->anchoredPosition().y});
    }
    base->setAnchoredPosition({base->anchoredPosition().x, d.baseBas});
    base->setSizeDelta({base->sizeDelta().x, BASE_HEIGHT});
}

void MachineLayout::LateUpdate() {
    RectTransform* g = groupe.get();
    if (!g) return;
    const auto r = g->rect();
    const Vec2 t{r.width, r.height};
    if (t.x == taille_.x && t.y == taille_.y) return;
    taille_ = t;
    Appliquer(Calculer(t.x, t.y));
}
