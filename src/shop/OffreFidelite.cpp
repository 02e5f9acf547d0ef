/*
 * Fills a loyalty tile with the gems given and the crowns asked, each with its sprite, and sizes
 * it for the screen. Labels that are not wired are skipped.
 */
#include "shop/OffreFidelite.h"

#include "foundation/Texte.h"
#include "platform/AspectRatioKeeper.h"
#include "platform/GameObject.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Transform.h"

void OffreFidelite::UpdateItem(const ModelOffreFidelite& o) {
    if (txt_gems) txt_gems->setText(Texte::ToSpacedString(o.gems, 0) + "<sprite=5>");
    if (txt_couronnes) txt_couronnes->setText("<sprite=0> " + Texte::ToSpacedString(o.points, 0));
    const auto fit = platform::AspectRatioKeeper::instance().fit(platform::ui::Screen::width(),
                                                                  platform::ui::Screen::height());
    const float s = fit.notched ? 0.9f : 1.0f;
    platform::ui::Transform::of(gameObject()).setLocalScale({s, s, 1});
    // The base button's InitialScale must follow the transform's scale, here 0.9 on a notched
    // screen and 1 elsewhere.
    InitialScale = {s, s, 1};
}
