#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "match3/model/ModelItemM3.h"
#include "match3/rules/BoardGrid.h"
#include "match3/rules/PieceView.h"
#include "platform/Callback.h"
#include "platform/HookState.h"

// The board state shared by the board rules and the board runtime of the level
// screen: the built board, the busy countdown and its companion delays, and the
// flags that drive the cascade loop. Process-wide, like the level it serves.
//
// The timing and flags belong to the screen: building a new board keeps them
// (a countdown still running goes on); ResetAtScreenStart sets them back.
// Everything that belongs to one board (cells, views, pending jelly) lives on
// its BoardGrid and goes with it.
class BoardState {
public:
    static constexpr float TaillePiece = 100;
    static constexpr float TailleItem = 120;
    static constexpr int Pink = ModelItemM3::Pink;
    static constexpr int Green = ModelItemM3::Green;
    static constexpr int Empty = ModelItemM3::Empty;
    static constexpr int Normal = ModelItemM3::Normal;
    static constexpr int SuperHori = ModelItemM3::SuperHori;
    static constexpr int SuperVerti = ModelItemM3::SuperVerti;
    static constexpr int Mega = ModelItemM3::Mega;
    // Board sides accepted from a level plan.
    static constexpr int MinSide = 2;
    static constexpr int MaxSide = 20;

    // The current board, or none while no board has been built.
    static BoardGrid* Cases() { return grid_.get(); }
    // Raised at every build, so a step scheduled for an older board can tell.
    static std::uint64_t Generation() { return generation_; }

    using ViewFactory = std::function<std::shared_ptr<PieceView>(int i, int j, const ModelItemM3& record)>;
    // Builds a board of lignes x colonnes cells on the plan's records (row-major,
    // shared, not copied) with a view per cell from the factory. A size outside
    // MinSide..MaxSide, a plan of another length or a missing record refuses
    // the build: it logs, keeps the current board and returns none.
    static BoardGrid* BuildBoard(int lignes, int colonnes, const std::vector<ItemRef>& plan, const ViewFactory& views);
    static void DropBoard();

    // Busy countdown: the board scans and falls only while it is below 0.
    static inline float Actualdelaibeforenextaction = 0;
    // Its default, taken by ReinitDelai(0).
    static inline float delaibeforenextaction = 0.3f;
    // Gravity waits while this fall block is not below 0.
    static inline float DelaiBloquantChute = 0;
    static inline float DelaiProposition = 0;
    static inline float DelaiEntreSecurite = 0.5f;

    static inline bool bCanAct = true;
    static inline bool HavetotestExplosion = false;
    static inline bool HavetotestChute = false;
    static inline bool CanUpdate = false;
    static inline bool AtLeastOneAction = false;
    static inline bool PlayingTuto = false;
    static inline bool HaveToActualiseShuffle = false;
    static inline bool PieceChuting = false;
    static inline bool PieceChutingDiago = false;
    static inline int ti = 0;
    static inline int tj = 0;

    // Raises the busy countdown to DelaiIWant, never lowers it; 0 stands for
    // the default and so only counts while the countdown is below 0.
    static void ReinitDelai(float DelaiIWant);
    // Sets the busy countdown as it is, lower or higher: the match scan that
    // found a match and an accepted plain swap restart it this way.
    static void SetActualdelaibeforenextaction(float seconds);

    // The destruction step that carries out a match pass's marks; the runtime
    // installs it.
    static inline platform::Delegate<bool> DestructionAlignementsHook{};
    static void DestructionAlignements(bool PlaySoundExplosion) { DestructionAlignementsHook(PlaySoundExplosion); }
    // The forced explosion step (the runtime installs it): fires the cells whose
    // forced delay ran out.
    static inline platform::Callback GestionDesExplosionsforceesHook{};
    static void GestionDesExplosionsforcees() { GestionDesExplosionsforceesHook(); }
    static platform::HookStates Hooks() {
        return {{"BoardState.DestructionAlignementsHook", DestructionAlignementsHook.isNull()},
                {"BoardState.GestionDesExplosionsforceesHook", GestionDesExplosionsforceesHook.isNull()}};
    }

    // The level screen's start: timing and flags back to their start values,
    // the board dropped, and with it the jelly layer; the last swap and the
    // selection, both hooks above and the level controller's flags and hooks
    // cleared.
    static void ResetAtScreenStart(float defaultDelay = 0.3f);
    // Only the timing and the cascade flags, as the board manager starts them
    // (its scene value as the default delay).
    static void ResetTiming(float defaultDelay);

private:
    static inline std::unique_ptr<BoardGrid> grid_{};
    static inline std::uint64_t generation_ = 0;
};
