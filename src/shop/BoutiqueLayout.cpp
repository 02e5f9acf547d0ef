#include "shop/BoutiqueLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/AspectRatioKeeper.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

using platform::ui::RectTransform;

float BoutiqueLayout::DecalageColonne(float largeur, bool notched) {
    if (notched) return 160;
    return std::clamp(largeur / 3, 170.0f, 260.0f);
}

void BoutiqueLayout::Appliquer(bool force) {
    _isOppening = false;
    auto* c = container.get();
    if (!c) return;
    const float w = c->rect().width;
    if (!force && std::fabs(w - lastWidth) < 1) return;
    lastWidth = w;
    const auto fit = platform::AspectRatioKeeper::instance().fit(platform::ui::Screen::width(),
                                                                  platform::ui::Screen::height());
    const float a = DecalageColonne(w, fit.notched);
    auto placer = [](RectTransform* r, float x) {
        if (!r) return;
        auto p = r->anchoredPosition();
        r->setAnchoredPosition({x, p.y});
    };
    placer(paiements[0].get(), -a);
    placer(paiements[3].get(), -a);
    placer(fidelites[0].get(), -a);
    placer(paiements[2].get(), a);
    placer(paiements[5].get(), a);
    placer(fidelites[2].get(), a);
    if (auto* h = headerGroup.get()) h->setSizeDelta({LargeurEntete(w), h->sizeDelta().y});
    if (auto* g = GroupeFidelite.get())
        g->setSizeDelta({g->sizeDelta().x, static_cast<float>(HAUTEUR_GROUPE_FIDELITE_SANS_LEGAL)});
}
