#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

// The piggy bank paid on a won level: a piggy picture drops in over the board,
// flies to the HUD piggy bank, bursts a star there and hands the win on at
// once, with no pop-up to hold it. The component sits on the picture; Daddy
// is the template's root.
class FXTirelire : public platform::Component {
public:
    std::string Parent = "Canvas/Match3_portrait";
    std::string Destination = "Canvas/Match3_portrait/HUD_Movable/layout/groupe_droite/TireLire/Target";
    platform::Ref<platform::GameObject> Daddy{};
    platform::Ref<platform::GameObject> BroParticle{};  // the trail
    platform::Ref<platform::GameObject> MyBroGlow{};
    std::string Star = "Star";
    bool GotoNewtLevel = true;
    float DureeScale = 0.65f;
    float TempsPourAllerDestination = 0.75f;
    float ScaleInitial = 1.6f;
    float ScaleFinal = 1;

    static constexpr float TempsAvantBouger = 1.05f;
    // Seconds the effect's objects stay after the picture arrived.
    static constexpr float DureeApresArrivee = 3.5f;

    void GoToDestination();
    void DestinationAtteinteTirelire();
    void Disapear();
    void DestroyMe();

protected:
    void Start() override;
};
