/*
 * Update works out the glow's alpha from its own clock while FixedUpdate decides whether it is
 * visible. The clock keeps running while the glow is hidden.
 */
#include "match3/view/JaugeBlancheBonus.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"

void JaugeBlancheBonus::Start() {
    LueurBlanche = gameObject().getComponent<platform::ui::Image>();
    if (auto* l = LueurBlanche.get()) {
        l->setEnabled(false);
        l->setAlpha(0);
    }
}

void JaugeBlancheBonus::Update() {
    auto* l = LueurBlanche.get();
    // A zero SpeedAnim would divide by zero below.
    if (!l || !(SpeedAnim > 0)) return;
    temps_ += gameObject().engine().time().deltaTime;
    const double periode = 2.0 * SpeedAnim;
    temps_ = std::fmod(temps_, periode);
    // A triangle wave: with SpeedAnim at 0.25, both 0.125 s and 0.375 s give alpha 0.25.
    const double montee = temps_ < SpeedAnim ? temps_ : periode - temps_;
    l->setAlpha(static_cast<float>(AlphaMax * montee / SpeedAnim));
}

void JaugeBlancheBonus::FixedUpdate() {
    auto* l = LueurBlanche.get();
    if (!l) return;
    const auto* jauge = TauxJelly.get();
    // The test is exact, so a gauge still animating just below 1 does not count as full.
    const bool pleine = jauge && jauge->fillAmount() == 1.0f;
    if (l->enabled() != pleine) l->setEnabled(pleine);
}
