/*
 * Starts pop-in animations by writing the first scale or alpha at once and leaving the rest to
 * tweens, so a target holds its starting look during the delay. The functions keep no state, and a
 * part whose component is missing is skipped while the others still run.
 */
#include "match3/runtime/EffetsApparition.h"

#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextGraphic.h"
#include "platform/ui/Transform.h"

using namespace platform;

void EffetsApparition::EffectAppearing(GameObject& object, float ScaleInitial, float ScaleFinal, tween::Ease MyEase,
                                       float Delai, float Speed, bool donttouchAlpha) {
    if (auto* t = object.transformOrNull()) {
        t->setLocalScale({ScaleInitial, ScaleInitial, ScaleInitial});
        tween::scale(*t, ScaleFinal, Speed).setDelay(Delai).setEase(MyEase);
    }
    if (donttouchAlpha) return;
    if (auto* image = object.getComponent<ui::Image>()) {
        // Image alpha runs from 0 to 255 here, whereas the canvas group below uses 0 to 1. The
        // fade takes about two thirds of the scaling time: 0.67 for a Speed of 1.
        image->setAlpha(0);
        tween::fade(*image, 255.0f, Speed * 0.67f).setDelay(Delai);
    }
}

void EffetsApparition::EffectAppearingGroupe(GameObject& object, float ScaleInitial, tween::Ease MyEase, float Delai,
                                             float Speed, float SpeedAlpha, float Overshoot, bool donttouchAlpha) {
    if (auto* t = object.transformOrNull()) {
        t->setLocalScale({ScaleInitial, ScaleInitial, ScaleInitial});
        tween::scale(*t, 1.0f, Speed).setDelay(Delai).setEase(MyEase, Overshoot);
    }
    if (donttouchAlpha) return;
    if (auto* group = object.getComponent<ui::CanvasGroup>()) {
        group->setAlpha(0);
        tween::fade(*group, 1.0f, SpeedAlpha).setDelay(Delai);
    }
}

void EffetsApparition::EffectAppearingText(ui::TextGraphic& text, float delai, const std::string& TextIwant,
                                           float ScaleInitiale, float ScaleFinal, float Alpha) {
    text.setEnabled(true);
    // With another Alpha value the text keeps the alpha it already has.
    if (Alpha == 1) {
        text.setAlpha(ScaleInitiale);
        tween::fade(text, 255.0f, 0.25f).setDelay(delai);
    }
    if (auto* t = text.gameObject().transformOrNull()) {
        t->setLocalScale({0, 0, 0});
        tween::scale(*t, ScaleFinal, 0.4f).setDelay(delai).setEase(tween::Ease::OutBack);
    }
    // Set even when there is no transform to scale.
    text.setText(TextIwant);
}
