/*
 * Keeps a ranking tab's look in step with two flags, active and hovered, and reports clicks on an
 * inactive tab to its listeners. Start records the resting position and the label's top offset,
 * and SetActif computes the active layout from those records. Hovering changes the background but
 * not the position.
 */
#include "social/TabRanking.h"

#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"

using platform::ui::RectTransform;

void TabRanking::Start() {
    rectTrans = &RectTransform::of(gameObject());
    positionAtStart = rectTrans->anchoredPosition();
    if (auto* t = texte.get()) txtBottomInactif = RectTransform::of(t->gameObject()).offsetMax().y;
    // Set before the call below, which would otherwise store the flag and return without laying
    // anything out.
    started = true;
    SetActif(actif);
}

void TabRanking::SetText(const std::string& value) {
    if (auto* t = texte.get()) t->setText(value);
}

void TabRanking::SetActif(bool b) {
    actif = b;
    if (!started) return;
    appliquerFond();
    // Both layouts start from the recorded values, so repeated calls do not add up: a resting y of
    // 40 gives 50 when active, however often it is asked.
    if (auto* r = rectTrans.get())
        r->setAnchoredPosition(actif ? positionAtStart + platform::ui::Vec2{0, DECALAGE_ACTIF} : positionAtStart);
    if (auto* t = texte.get()) {
        auto& rt = RectTransform::of(t->gameObject());
        rt.setOffsetMax({rt.offsetMax().x, actif ? txtBottomInactif - DECALAGE_ACTIF : txtBottomInactif});
    }
}

void TabRanking::appliquerFond() {
    auto* f = fond.get();
    if (!f) return;
    const auto& s = (actif || isOver) ? fond_over : fond_normal;
    if (s) f->setSprite(s);
}

void TabRanking::OnPointerEnter(platform::ui::PointerEventData&) {
    if (isOver) return;
    isOver = true;
    // An active tab already wears the light background, so hovering has nothing to change.
    if (!actif) appliquerFond();
}

void TabRanking::OnPointerExit(platform::ui::PointerEventData&) {
    if (!isOver) return;
    isOver = false;
    if (!actif) appliquerFond();
}

void TabRanking::OnPointerClick(platform::ui::PointerEventData&) {
    if (actif) return;
    listeners_.Dispatch(ID);
}
