#pragma once
#include <string>

#include "match3/rules/ColourBombView.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

// The colour bomb's emitter on the level screen: its effect object glows
// where the bomb went off; each lightning ray lands as sparks on its target
// and each target bursts. The sparks are children of the effect, so they go
// with it when the emitter shrinks out.
class Match3ColourBombView : public ColourBombView {
public:
    // root: the emitter's effect object, in the line-ray layer. sparks: the
    // effect template copied where a ray lands; burst: where a target breaks.
    Match3ColourBombView(platform::GameObject& root, std::string sparks, std::string burst);

    void Appear() override;
    void ShootRay(const LightningRay& ray) override;
    void Burst(int i, int j, float x, float y) override;
    void ShrinkOut(float seconds) override;

private:
    // A copy of templateName under the effect, at (x, y) in the layer's space.
    void spawn(const std::string& templateName, float x, float y);

    platform::Ref<platform::GameObject> root_;
    std::string sparks_;
    std::string burst_;
};
