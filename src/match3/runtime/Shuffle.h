#pragma once
#include <optional>
#include <vector>

#include "match3/rules/Grid.h"
#include "match3/rules/InfoShuffle.h"
#include "platform/Ref.h"

namespace platform::ui {
class RectMask2D;
}

// What the board does while the player hesitates or is stuck: the hint nudges
// the best swap towards each other, and a board without a move is shuffled.
// Process-wide, as the board it serves.
class Shuffle {
public:
    // Game seconds between two shuffles (and before the first).
    static constexpr float DelaiEntreShuffles = 5.5f;
    // The player switched the nudge off; a stuck board still shuffles.
    static inline bool DesactiveAideContextuelle = false;
    // Game time of the last shuffle made by the hint.
    static inline float DernierShuffle = 0;
    // The shuffle under way has given the board back to the cascade.
    static inline bool _isShuffleComplete = false;
    // The board's clipping, switched off while the shuffled pieces travel.
    static inline platform::Ref<platform::ui::RectMask2D> MyMask{};
    // The board's records, cloned for the hint and the shuffle to analyse.
    static inline Grid<ItemRef> MyArray{};

    // The idle step the cascade runs every 0.75 s while the board waits.
    static void PropositionGestion();
    static void CopyMyArrayOfCasesInMyArray();
    // The nudge of the cells [i, j] and [a, j2] towards each other and back.
    static void FaisMoiBougerMesPieces(int i, int a, int j, int j2);
    // Starts every move of a shuffle; none (the restart is under way) does nothing.
    static void gestionShuffle(const std::optional<std::vector<std::optional<InfoShuffle>>>& MonNouveauTableau);
    // Ends the shuffle once: the clipping back on, the cascade settles again.
    static void ShuffleComplete();
    // Some Mega can be swapped with a neighbouring piece, which the move list
    // does not count as a move.
    static bool MegaJouable();
    // The shuffle's moves, the destination's new record and the view's
    // seconds of travel, and the hint's nudge.
    static constexpr float DureeElan = 0.5f;
    static constexpr float DureeTrajet = 0.3f;
    static constexpr float DureeNudge = 0.2f;
    static void Reset();

private:
    static void clipping(bool on);
    static void UpdatePiece(const InfoShuffle& MaNouvelleCase);
};
