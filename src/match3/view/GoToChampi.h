#pragma once
#include "match3/runtime/LevelScreenState.h"
#include "platform/Component.h"

// A harvested mushroom flying from its cell to the HUD's mushroom counter. It
// counts its mushroom in the level's harvest shortly before it arrives (at
// once, with a late text refresh, while explosion sounds are muted), and
// once only: a flight ended early counts it on arrival.
class GoToChampi : public platform::Component {
public:
    // Every flight in the air ends at once while set.
    static inline bool& Destroyme = LevelScreenState::DestroyFlyingChampis;
    // Seconds before arrival at which the mushroom is counted.
    static constexpr float AvanceScore = 0.28f;
    // Seconds of flight per unit of distance.
    static constexpr float SecondesParUnite = 0.001f;

    bool End = false;
    bool Compte() const { return compte_; }
    float Duree() const { return duree_; }

    void AppelScore();
    void RecolteChampi();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool compte_ = false;
    bool arrive_ = false;
    float duree_ = 0;
};
