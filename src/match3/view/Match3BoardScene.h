#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class Engine;
}

// A fixture level on the real match-3 screen, played with the pointer and no
// server: a 9 x 9 board of the five piece colours with two blocks and a line
// clearer one swap away from firing (swap [4, 2] with [5, 2]). The move's end
// resumes play, as the level controller does once a move is over. For
// development and screenshots (`zanfora --scene board`).
class Match3BoardScene {
public:
    // The board's cell codes, top line first.
    static const std::vector<std::string>& Rows();
    // Builds the match-3 scene in engine (stepping it one frame so that the
    // screen is laid out) and loads the board, its refills drawn from seed.
    // Returns whether the board was built.
    static bool Build(platform::Engine& engine, std::uint64_t seed = 1);
    // The same with other cell codes (rows as Rows() writes them), to set up
    // one effect for a screenshot.
    static bool Build(platform::Engine& engine, std::uint64_t seed, const std::vector<std::string>& rows);
    // Plays the level-start moves message, as the level controller does when
    // play starts: the glass leaves its idle look and the pieces take taps once
    // the message has reached it (about 2 s later).
    static void OpenPlay();
};
