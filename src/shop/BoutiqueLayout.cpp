/*
 * Lays out the shop panel from its width and the player's eligibility. Update handles a requested
 * opening, then lets Appliquer place the columns, header and legal block when an input has
 * changed. The scroll height depends on the rendered legal text, so Appliquer only raises a flag
 * and LateUpdate measures, retrying each frame until the text has a height. Both flags are static
 * and thus shared by all instances.
 */
#include "shop/BoutiqueLayout.h"

#include <algorithm>
#include <cmath>

#include "home/ModelProfil.h"
#include "platform/AspectRatioKeeper.h"
#include "platform/GameObject.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollRect.h"

using platform::ui::RectTransform;

namespace {
bool eligible() { return ModelProfil::typeEligible == 1; }
}  // namespace

float BoutiqueLayout::DecalageColonne(float largeur, bool notched) {
    if (notched) return 160;
    // A third of the width, kept between 170 and 260: 600 gives 200, 300 gives 170 and 900 gives
    // 260.
    return std::clamp(largeur / 3, 170.0f, 260.0f);
}

void BoutiqueLayout::Update() {
    if (_isOppening) {
        _isOppening = false;
        if (auto* s = ScrollableView.get()) {
            s->stopMovement();
            s->setVerticalNormalizedPosition(1);
        }
    }
    Appliquer(false);
}

void BoutiqueLayout::Appliquer(bool force) {
    auto* c = container.get();
    if (!c) return;
    const float w = c->rect().width;
    const int elig = eligible() ? 1 : 0;
    // Both remembered values start at -1, so the first call with a container always lays out.
    if (!force && std::fabs(w - lastWidth) < 1 && elig == _lastEligible) return;
    lastWidth = w;
    _lastEligible = elig;
    const auto fit = platform::AspectRatioKeeper::instance().fit(platform::ui::Screen::width(),
                                                                  platform::ui::Screen::height());
    const float a = DecalageColonne(w, fit.notched);
    auto placer = [](RectTransform* r, float x) {
        if (!r) return;
        auto p = r->anchoredPosition();
        r->setAnchoredPosition({x, p.y});
    };
    // Indices 0 and 3 form the left column, 2 and 5 the right. The middle tiles, 1 and 4, are not
    // moved, and placer keeps each tile's y.
    placer(paiements[0].get(), -a);
    placer(paiements[3].get(), -a);
    placer(fidelites[0].get(), -a);
    placer(paiements[2].get(), a);
    placer(paiements[5].get(), a);
    placer(fidelites[2].get(), a);
    // A width of 600 gives a header of 500; from 650 up it stays at 550.
    if (auto* h = headerGroup.get()) h->setSizeDelta({LargeurEntete(w), h->sizeDelta().y});
    if (auto* g = GroupLegal.get()) {
        g->setMinWidth(w + 20);
        g->setPreferredWidth(w + 20);
        auto& r = RectTransform::of(g->gameObject());
        r.setSizeDelta({w + 20, r.sizeDelta().y});
        g->gameObject().SetActive(elig == 1);
    }
    if (auto* g = GroupeFidelite.get())
        g->setSizeDelta({g->sizeDelta().x, static_cast<float>(elig ? HAUTEUR_GROUPE_FIDELITE_AVEC_LEGAL
                                                                   : HAUTEUR_GROUPE_FIDELITE_SANS_LEGAL)});
    if (auto* s = ScrollableView.get()) {
        s->setVertical(elig == 1);
        if (!elig) {
            // The content shrinks back to the panel: nothing is left below it.
            if (auto* sc = ScrollContent.get()) sc->setSizeDelta({sc->sizeDelta().x, c->rect().height});
            s->stopMovement();
            s->setVerticalNormalizedPosition(1);
        } else {
            MajScrollContentSize();
        }
    }
}

void BoutiqueLayout::LateUpdate() {
    if (!_mustUpdateLayout) return;
    _mustUpdateLayout = false;
    // Raised again while the text has no usable height, so the next frame measures it once more.
    if (!MesurerTexteLegal()) _mustUpdateLayout = true;
}

bool BoutiqueLayout::MesurerTexteLegal() {
    auto* t = TexteLegal.get();
    auto* c = container.get();
    // Without a label or panel there is nothing to measure; true stops the retries.
    if (!t || !c) return true;
    // An empty text (none yet, or a failed download) has nothing to wait for.
    if (t->text().empty()) {
        if (auto* sc = ScrollContent.get()) sc->setSizeDelta({sc->sizeDelta().x, c->rect().height});
        return true;
    }
    const float h = t->preferredHeight();
    if (h <= HAUTEUR_LEGAL_MIN) return false;
    // The content is one panel height plus the text: 900 and 500 give 1400, which leaves 500 to
    // scroll.
    if (auto* sc = ScrollContent.get()) sc->setSizeDelta({sc->sizeDelta().x, h + c->rect().height});
    if (auto* g = GroupLegal.get()) {
        g->setMinHeight(h + 200);
        auto& r = RectTransform::of(g->gameObject());
        r.setSizeDelta({r.sizeDelta().x, h + MARGE_LEGAL});
    }
    return true;
}
