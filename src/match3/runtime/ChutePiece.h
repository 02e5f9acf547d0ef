#pragma once
#include <cstdint>

#include "platform/ui/Vector.h"

// The landing of a piece view that gravity moved: a straight fall, a diagonal
// slide or a refill drop carries the landing cell's view (which the fall step
// has already placed where the piece is seen) to its grid position in four
// steps: fall, squash, rebound, settle. It keeps the cell's landing marks:
// TweeningChute (a landing runs), InAnimFalling (the cascade waits) and
// TombeRecement (landed less than 0.35 s ago). A landing killed before it
// settles clears the marks and puts the view home, so a broken landing never
// holds the cascade.
class ChutePiece {
public:
    static constexpr float Framerate = 1.0f / 35.0f;
    static constexpr float TombeRecementSeconds = 0.35f;
    static float MultiplicateurTailleTemps();

    // Straight fall of TauxdeChute rows from [i, j] into [i + T, j].
    static void ChuterPieceEffect(int i, int j, int TauxdeChute, platform::ui::Vec2 PositionOuJeVaisChuter);
    // Diagonal slide into [i, j].
    static void ChuterPieceEffectEchange(int i, int j, int TauxdeChute, platform::ui::Vec2 PositionOuJeVaisChuter);
    // Refill piece number QuantiteAReinstancier (of total) dropping into [i - 1, j].
    static void FaisChuterMaReinit(int i, int j, platform::ui::Vec2 DesiredPosition, int total,
                                   int QuantiteAReinstancier);
    // The four landing steps of cell [i, j]'s view onto PositionAtterrissage.
    static void Atterrissage(int i, int j, int valueEcrasement, platform::ui::Vec2 PositionAtterrissage,
                             float valueAddedForNotReinit);
    // The largest pending fall of the board's cells, 0 when none.
    static int BiggerTauxDeChute();

    // Step durations for a landing of distance d with the extra distance.
    struct Durations {
        float fall, squash, rebound, settle;
    };
    static Durations DurationsFor(float d, float extra);

private:
    static void Normalisation(int i, int j, int valueEcrasement, std::uint64_t generation, float settleSeconds);
};
