#pragma once

// One visual ray object spawned over the board by a line clearer or a band.
struct RayObject {
    int i = 0;
    int j = 0;
    int sens = 0;        // 0 right, 1 left, 2 up, 3 down
    int sprite = 0;      // index into the ray sprite table: 0 mushroom or band, 1..5 gift colours
    bool positiveScale = true;
    float rotationZ = 0;  // degrees
    float x = 0;          // anchored position over the board
    float y = 0;
    bool banded = false;
};

// The visual side of the rays: the level screen spawns and animates the objects;
// tests record them. The rules never wait on them.
class RayEffects {
public:
    virtual ~RayEffects() = default;
    virtual void SpawnRay(const RayObject& ray) = 0;
};
