#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

// On the showcase: follows the root canvas's height on the fixed step, which
// decides whether the second ribbon of winners fits.
class MasterDefilement : public platform::Component {
public:
    static constexpr float HAUTEUR_DEUX_RANGS = 1230;

    platform::Ref<platform::GameObject> CanvasMaster;
    static inline float SizeScreen = 1024;
    static inline bool Have2Ranks = false;

    void Rescale();
    void Start() override { Rescale(); }
    void FixedUpdate() override { Rescale(); }
};
