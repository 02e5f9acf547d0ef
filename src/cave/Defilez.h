#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/RectTransform.h"

class Gagnant;

// One card of a showcase ribbon: it scrolls sideways on the fixed step and,
// leaving one side, comes back on the other with the ribbon's next winner.
class Defilez : public platform::Component {
public:
    static constexpr float SORTIE = 700;

    int NombredeWinners = 6;
    float SpeedDefilement = 5;
    float PositionInitiale = -131;
    float Espacement = 260;
    int Rang = 1;
    int Index = 0;
    int IndexActuel = 0;
    platform::Ref<platform::ui::RectTransform> RectWinner;
    platform::Ref<Gagnant> carte;

    void Start() override;
    void FixedUpdate() override;

    // The next winner of this card's cycle; a place past the winners at hand
    // empties the card.
    void ReactualiseMesDatas();
    void PositionnementHauteurDesWinners();
    void DetectionSortie();

private:
    int premier() const;
};
