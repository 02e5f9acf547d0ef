/*
 * AllumeLight schedules LumiereSallume, which switches the light on and loads a countdown; Update
 * runs the countdown and calls StopLight when it falls below zero. etat_ records that a light is
 * on, so the switch-off is done once per lighting.
 */
#include "match3/view/LoupiouteAllumage.h"

#include "foundation/SetTimeout.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

void LoupiouteAllumage::Start() {
    loupioteIma_ = gameObject().getComponent<platform::ui::Image>();
    if (auto* i = loupioteIma_.get(); i && LoupioteEteinte) i->setSprite(LoupioteEteinte);
    myRect_ = gameObject().getComponent<platform::ui::RectTransform>();
    if (auto* h = Light.get()) h->setAlpha(0);
    etat_ = false;
    // The resting scale is saved here; lighting and darkening both start from it, so repeated
    // lightings do not build up.
    if (auto* r = myRect_.get()) myScale_ = r->localScale().x;
}

void LoupiouteAllumage::AllumeLight(float Delai) {
    // Keyed by this light's step: a request before it lights only moves its time.
    SetTimeout::Add(platform::Callback::bind<&LoupiouteAllumage::LumiereSallume>(this), Delai);
}

void LoupiouteAllumage::LumiereSallume() {
    etat_ = true;
    if (auto* i = loupioteIma_.get(); i && LoupioteAllumee) i->setSprite(LoupioteAllumee);
    if (auto* h = Light.get()) h->setAlpha(1);
    if (auto* r = myRect_.get()) r->setLocalScale({myScale_ * 1.1f, myScale_ * 1.1f, 1});
    // Lighting again while lit restarts the full 0.2 s.
    actualDelaiTime_ = DureeAllumage;
}

// Restores only the look; etat_ stays true until Update clears it.
void LoupiouteAllumage::StopLight() {
    if (auto* i = loupioteIma_.get(); i && LoupioteEteinte) i->setSprite(LoupioteEteinte);
    if (auto* h = Light.get()) h->setAlpha(0);
    if (auto* r = myRect_.get()) r->setLocalScale({myScale_, myScale_, 1});
}

void LoupiouteAllumage::Update() {
    actualDelaiTime_ -= static_cast<float>(gameObject().engine().time().deltaTime);
    // The countdown keeps falling while the light is dark, hence the etat_ test.
    if (etat_ && actualDelaiTime_ < 0) {
        StopLight();
        etat_ = false;
    }
}
