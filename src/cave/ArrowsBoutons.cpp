/*
 * Keeps one page arrow in step with the page PreCaverneController holds. UpdateMe decides whether
 * a page remains in the arrow's direction, GestionGroupeCanvas applies the answer to the look and
 * to actif_, and the pointer handlers consult actif_. Nothing here watches the page, so UpdateMe
 * must be called again after each change.
 */
#include "cave/ArrowsBoutons.h"

#include "cave/PreCaverneController.h"
#include "platform/GameObject.h"

using platform::ui::Color;

void ArrowsBoutons::Start() {
    if (!AlphaDuGroupe) AlphaDuGroupe = gameObject().getComponent<platform::ui::CanvasGroup>();
    if (auto* s = Selection.get()) s->gameObject().SetActive(false);
    UpdateMe();
}

void ArrowsBoutons::UpdateMe() {
    const int page = PreCaverneController::PageActu();
    const bool retour = Type == QuelBouton::L1 || Type == QuelBouton::L10;
    // On page 3 of 3 the back arrows are on and the forward ones off; with a single page all are
    // off.
    GestionGroupeCanvas(retour ? page > 1 : page < PreCaverneController::PageMax());
}

void ArrowsBoutons::GestionGroupeCanvas(bool on) {
    actif_ = on;
    if (auto* g = AlphaDuGroupe.get()) {
        g->setAlpha(on ? 1.0f : 0.5f);
        g->setInteractable(on);
        g->setBlocksRaycasts(on);
    }
    if (auto* a = Arrows.get()) a->SetActive(on);
    if (auto* d = ArrowsDark.get()) d->SetActive(!on);
    // Removes a highlight left by a pointer that was over the arrow when it was switched off.
    if (!on)
        if (auto* s = Selection.get()) s->gameObject().SetActive(false);
}

void ArrowsBoutons::OnPointerEnter(platform::ui::PointerEventData&) {
    if (!actif_) return;
    if (auto* s = Selection.get()) {
        // The constant is on a 0 to 255 scale: 50 / 255 is about 0.2 alpha.
        s->setColor(Color(1, 1, 1, ValeurAlphaSelection / 255.0f));
        s->gameObject().SetActive(true);
    }
}

void ArrowsBoutons::OnPointerExit(platform::ui::PointerEventData&) {
    if (auto* s = Selection.get()) s->gameObject().SetActive(false);
}

void ArrowsBoutons::OnPointerDown(platform::ui::PointerEventData&) {
    if (actif_ && ActionBouton) ActionBouton();
}
