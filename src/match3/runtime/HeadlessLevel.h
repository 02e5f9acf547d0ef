#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "match3/runtime/RecordingBoardViews.h"

namespace platform {
class Engine;
class GameObject;
}  // namespace platform
class CreationTableau;

// A level board played with no screen: the board manager on a bare "Canvas"
// with recording views, in the caller's engine, whose hand-driven clock moves
// the frame time, the fixed steps, the frame timer and the landings together.
// Every random source the board draws from is seeded, so two runs with the
// same seed give the same boards. The move's end is the only level step it
// stands in for: it counts the moves ended and resumes play, as the level
// controller does once a move is over.
class HeadlessLevel {
public:
    static constexpr double Frame = 1.0 / 60.0;

    // The engine must have the frame timer installed.
    explicit HeadlessLevel(platform::Engine& engine, std::uint64_t seed = 1);
    ~HeadlessLevel();
    HeadlessLevel(const HeadlessLevel&) = delete;
    HeadlessLevel& operator=(const HeadlessLevel&) = delete;

    // Builds the board of rows of cell codes ("221 231 ..."), top line first,
    // with the given moves and refill colours (2..nbCouleurs, no mushrooms
    // unless pourcChampi). Returns whether the board was built.
    bool Load(const std::vector<std::string>& codeRows, int moves = 20, int nbCouleurs = 5, int pourcChampi = 0);

    // For the level controller's own start: seeds the random sources, adds the
    // board and glass-panel objects the controller finds by path ("Canvas x2",
    // "Canvas/Match3_portrait/Always Show/Fond Mauve") and leaves the move's
    // end to the controller; the board is then built from ModelPartieMatch3
    // when the controller starts play.
    void PrepareForController();
    // The first swap the board offers (by the move analysis), played as two
    // taps; false when the board has none.
    bool PlayAnyMove();

    void Step(double dt = Frame);
    void RunFor(double seconds);
    // Steps until the board has settled after the last move (input open, the
    // move ended) or maxSeconds passed; returns the frames stepped, or -1.
    int RunUntilSettled(double maxSeconds = 30);
    bool Settled() const;

    // The scripted player, by cell: two taps, or a drag from a to b.
    void Tap(int i, int j);
    void Swap(int i1, int j1, int i2, int j2);
    void Drag(int i1, int j1, int i2, int j2);

    // The board now, one line per row: per cell its colour digit ('.' empty,
    // '#' block) and its type (n, h, v, M), then '*' while it waits for a
    // landing, 'x' while marked to explode, 'i' / 'p' under ice / prison, or
    // ' '; a last line with the busy countdown and whether input is open.
    std::string Dump() const;
    // Only the pieces (colour and type per cell), for comparing final boards.
    std::string Pieces() const;

    int movesEnded = 0;
    CreationTableau* tableau = nullptr;
    std::shared_ptr<RecordingBoardViews> views;

private:
    platform::Engine& engine_;
    platform::GameObject* canvas_ = nullptr;
    platform::GameObject* extra_ = nullptr;
    std::uint64_t seed_;
};
