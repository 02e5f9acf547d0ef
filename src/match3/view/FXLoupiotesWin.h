#pragma once
#include <string>
#include <vector>

#include "match3/view/ChenillardTiers.h"
#include "platform/Ref.h"

class LoupiouteAllumage;

// The chase lights round the board frame of a won level: lights along the
// four sides and in the corners, one third of them lit every 0.15 s while
// the level stays won. Made from the template of one light.
class FXLoupiotesWin : public ChenillardTiers {
public:
    float EspacementEntreLoupiotes = 45;
    // The template of one light (an object with a LoupiouteAllumage).
    std::string Loupiotes = "Loupiote";

    using Lumiere = platform::Ref<LoupiouteAllumage>;
    std::vector<Lumiere> MesLoupiotesHaut, MesLoupiotesBas, MesLoupiotesDroite, MesLoupiotesGauche;
    Lumiere MaLoupioteHG, MaLoupioteHD, MaLoupioteBG, MaLoupioteBD;

    void CreeMoiMesLoupiotes(float Width, float Height);
    void CreationDesPointsDansLesAngles(float Width, float Height);

protected:
    void Start() override;
    void Allumer(int l) override;

private:
    Lumiere creer(float x, float y, float echelle);
};
