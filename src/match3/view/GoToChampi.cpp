/*
 * Runs one mushroom's flight as two position tweens and a score timer, all launched from Start.
 * The end of the horizontal tween is the arrival; Update can force it earlier through the shared
 * Destroyme flag. Both routes meet in RecolteChampi, where two private flags keep the count and
 * the arrival from happening twice.
 */
#include "match3/view/GoToChampi.h"

#include <algorithm>
#include <cmath>

#include "foundation/SetTimeout.h"
#include "match3/model/ModelChampisM3.h"
#include "match3/view/ChampiFX.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/CreationTableau.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RectTransform.h"

using platform::Callback;

void GoToChampi::Start() {
    Destroyme = false;
    if (!ModelChampisM3::actif) {
        // The harvest is asleep: a grey mushroom, turned.
        const platform::ui::Color gris{0.6f, 0.6f, 0.6f, 1};
        if (auto* img = gameObject().getComponent<platform::ui::Image>()) img->setColor(gris);
        if (auto* p = gameObject().getComponent<platform::ui::ParticleSystem>()) p->main.startColorA = p->main.startColorB = gris;
        if (auto* t = gameObject().transformOrNull()) t->setLocalEulerAngles({0, 0, 30});
    }
    // With sounds muted the count is made here, and setting compte_ turns the later timer call
    // into a no-op.
    End = ControllerM3::BloqueSonExplosion;
    if (End) {
        compte_ = true;
        ControllerM3::AddScore(true);
    }
    auto* r = gameObject().getComponent<platform::ui::RectTransform>();
    // Without a rect there is nothing to move, so the mushroom is collected on the spot.
    if (!r) {
        RecolteChampi();
        return;
    }
    const auto p = r->anchoredPosition();
    const float dx = p.x - CreationTableau::DecalFXChampi, dy = p.y - CreationTableau::DecalFXChampiY;
    // A measured distance of 1000 gives a 1 s flight with the score at 0.72 s; flights under 0.28
    // s score with no delay.
    duree_ = SecondesParUnite * std::sqrt(dx * dx + dy * dy);
    SetTimeout::Add(Callback::bind<&GoToChampi::AppelScore>(this), std::max(0.0f, duree_ - AvanceScore));
    platform::tween::anchorPosX(*r, -CreationTableau::DecalFXChampi, duree_)
        .onComplete(Callback::bind<&GoToChampi::RecolteChampi>(this));
    // The vertical move ends at 85% of the flight, so the arrival hangs on the longer horizontal
    // one.
    platform::tween::anchorPosY(*r, CreationTableau::DecalFXChampiY, 0.85f * duree_);
}

void GoToChampi::Update() {
    if (Destroyme) RecolteChampi();
}

void GoToChampi::AppelScore() {
    if (compte_) return;
    compte_ = true;
    ControllerM3::AddScore(false);
}

void GoToChampi::RecolteChampi() {
    // The tween's end and Update can both get here, and the object must be collected only once.
    if (arrive_) return;
    arrive_ = true;
    AppelScore();
    if (auto* c = ChampiFX::Compteur.get()) c->JoueMonFX();
    gameObject().engine().destroy(&gameObject());
}

// A flight cut short may leave its score timer pending, and that timer is bound to this object.
void GoToChampi::OnDestroy() { SetTimeout::Remove(Callback::bind<&GoToChampi::AppelScore>(this)); }
