#pragma once

// One lightning ray of a colour bomb, as the screen draws it.
struct LightningRay {
    int i = 0;
    int j = 0;
    float scale = 1;
    float fill = 0;      // the fill amount the ray image grows to
    float seconds = 0;   // over this time
    int angle = 0;       // whole degrees
    bool champi = false;  // red mushroom lightning, else blue
};

// The visual side of a colour-bomb emitter: its pop-in and idle pulses, its
// lightning rays, the bursts on the targets and its shrink at the end. The
// level screen animates real objects; tests record. The rules never wait on it.
class ColourBombView {
public:
    virtual ~ColourBombView() = default;
    virtual void Appear() = 0;
    virtual void ShootRay(const LightningRay& ray) = 0;
    virtual void Burst(int i, int j, float x, float y) = 0;
    virtual void ShrinkOut(float seconds) = 0;
};
