/*
 * Stacks the logo and texts from the top of the column, then places the buttons from the room left
 * under them. Update calls layout each time, but the work is skipped while the measured height
 * stays the same. A ForceUpdate that arrives before Awake is kept in updateWaiting and played by
 * Init.
 */
#include "home/HomePaysageLayoutGroup.h"

#include <algorithm>

#include "app/EtatHubSocial.h"
#include "platform/AspectRatioKeeper.h"
#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Transform.h"

using platform::ui::RectTransform;
using platform::ui::Transform;

namespace {
void placerY(platform::GameObject* o, float y) {
    if (!o) return;
    auto& rt = RectTransform::of(*o);
    auto p = rt.anchoredPosition();
    p.y = y;
    rt.setAnchoredPosition(p);
}
void echelle(platform::GameObject* o, float s) {
    if (o) Transform::of(*o).setLocalScale({s, s, 1});
}
float hauteur(platform::GameObject* o) { return o ? RectTransform::of(*o).rect().height : 0; }
}  // namespace

bool HomePaysageLayoutGroup::encoche() {
    return EcranEncoche ? EcranEncoche() : platform::AspectRatioKeeper::instance().current().notched;
}

bool HomePaysageLayoutGroup::AfficherBoutonFB() { return EtatHubSocial::AffichageBouton != 0; }

void HomePaysageLayoutGroup::Awake() { Init(); }

void HomePaysageLayoutGroup::Init() {
    isAwake = true;
    if (updateWaiting) {
        updateWaiting = false;
        ForceUpdate();
    }
}

void HomePaysageLayoutGroup::Update() { layout(); }

void HomePaysageLayoutGroup::ForceUpdate() {
    if (!isAwake) {
        updateWaiting = true;
        return;
    }
    // No laid-out area has this height, so the test in layout passes; this is also how a change of
    // width alone gets applied.
    last_height = -1;
    layout();
}

void HomePaysageLayoutGroup::layout() {
    if (!isAwake || !GO_parent) return;
    const auto zone = RectTransform::of(*GO_parent).rect();
    const float h = zone.height;
    if (h == last_height) return;
    last_height = h;
    const float s = std::min(1.f, h / HAUTEUR);
    // With h = 933, a logo of 183 and texts of 150, s is 1, b is 100, t is about -290 and the
    // buttons receive about 473 units.
    const float b = h > HAUTEUR ? (h - 613 - 20) / 3 : 0;
    placerY(GO_logo.get(), -b);
    echelle(GO_logo.get(), s);
    const float t = -(5 * h / HAUTEUR + b + s * hauteur(GO_logo.get()));
    placerY(GO_textes.get(), t);
    echelle(GO_textes.get(), s);
    ReplaceBoutonsNew(h + t - s * hauteur(GO_textes.get()) - 20);
    const float w = zone.width / 768;
    if (GO_daily_bonus) {
        auto& rt = RectTransform::of(*GO_daily_bonus);
        rt.setAnchoredPosition({-136 * w, encoche() ? 163 * w : 163 * w - 80});
    }
    if (encoche()) placerY(notifications.get(), 25);
}

void HomePaysageLayoutGroup::ReplaceBoutonsNew(float espace_dispo) {
    if (!GO_parent || !GO_boutons_new) return;
    const float w = RectTransform::of(*GO_parent).rect().width / 768;
    // At w = 1 without a notch, 473 free units give about 316; narrower or notched screens ignore
    // the free room.
    placerY(GO_boutons_new.get(), encoche() ? 550 * w : w > 0.95f ? espace_dispo * 0.5f + 80 : 400 * w);
}
