#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

class LoupiouteAllumage;

// The lights round a title, lit in turn: with three groups the side lights
// and the corner lights whose index falls in the group light together, with
// another count only the side lights run, in that many groups. The chase
// runs from the start until its object goes.
class LoupiotesTitre : public platform::Component {
public:
    using Lumiere = platform::Ref<LoupiouteAllumage>;
    std::vector<Lumiere> MyLoupiotes, MyLoupiotesAngles;
    float ActualDelaiTime = 0;
    int NomberDeCasesModulo = 3;
    float SwitchTime = 0.15f;

    void AffLight(int group);
    void AffLightDouble(int group);
    // The group the next step lights.
    int Groupe() const { return groupe_; }
    // The chase's next step in each mode (their timer entries).
    void prochainPas();
    void prochainPasDouble();

protected:
    void Start() override;

private:
    int groupe_ = 0;
};
