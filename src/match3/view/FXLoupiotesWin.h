#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

class LoupiouteAllumage;

// The chase lights round the board frame of a won level: lights along the
// four sides and in the corners, one third of them lit every 0.15 s while
// the level stays won. Made from the template of one light.
class FXLoupiotesWin : public platform::Component {
public:
    static constexpr float Periode = 0.15f;
    float EspacementEntreLoupiotes = 45;
    // The template of one light (an object with a LoupiouteAllumage).
    std::string Loupiotes = "Loupiote";

    using Lumiere = platform::Ref<LoupiouteAllumage>;
    std::vector<Lumiere> MesLoupiotesHaut, MesLoupiotesBas, MesLoupiotesDroite, MesLoupiotesGauche;
    Lumiere MaLoupioteHG, MaLoupioteHD, MaLoupioteBG, MaLoupioteBD;

    void CreeMoiMesLoupiotes(float Width, float Height);
    void CreationDesPointsDansLesAngles(float Width, float Height);
    // One step of the chase with phase l (0, 1 or 2); the next runs Periode later.
    void AffLight(int l);
    int Phase() const { return phase_; }

protected:
    void Start() override;

private:
    void prochainPas();
    Lumiere creer(float x, float y, float echelle);
    int phase_ = 0;
};
