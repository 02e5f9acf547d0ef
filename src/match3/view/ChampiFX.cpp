#include "match3/view/ChampiFX.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/ParticleSystem.h"

void ChampiFX::Awake() {
    if (!particules) particules = gameObject().getComponentInChildren<platform::ui::ParticleSystem>(true);
}

void ChampiFX::Update() { DelaiBeforeFXing -= static_cast<float>(gameObject().engine().time().deltaTime); }

void ChampiFX::JoueMonFXNow() {
    if (particules && !particules->isPlaying()) particules->Play();
}
