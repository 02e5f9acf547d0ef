#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Json.h"

namespace platform {
class Engine;
class GameObject;
}

// Plays a timed script on an engine for headless runs and tests. The script is
// a JSON list of steps run one after the other, each on the engine's clock:
//   {"do":"advance","seconds":84}            frames for that long
//   {"do":"tap","path":"Canvas/Bouton"}      a tap on the centre of an active object (one
//                                            not there yet is waited for, up to 10 s)
//   {"do":"move","x":10,"y":20}              the pointer moves there
//   {"do":"type","text":"Lyon"}              typed into the focused entry field ("key":
//                                            "return", "backspace" or "escape" presses that key)
//   {"do":"seed","value":7}                  the level's random draws seeded from then on, so
//                                            the same moves give the same boards
//   {"do":"wheel","path":"Canvas/Liste","dy":-3}
//                                            the pointer over the object's centre, the
//                                            wheel turned there (notches; up and right positive)
//   {"do":"drag","path":"Canvas/Liste","dx":-300,"dy":0}
//                                            pressed at the object's centre, dragged by
//                                            (dx, dy) screen pixels over 12 frames, let go
//   {"do":"focus_loss","seconds":10}         the application in the background that long
//   {"do":"notification","type":"promo"}     a clicked push notification
//   {"do":"push_tap","type":"promo"}         the same, delivered by the push service
//                                            to its click handler (no "type": none in its data)
//   {"do":"page_message","path":"fermer","args":{"data":"..."},"from":"https://..."}
//                                            a message from the open web page ("from":
//                                            the sending page, the open page by default)
//   {"do":"screenshot","path":"out.png"}     handed to the screenshot hook
//   {"do":"play_move","repeat":3,"wait":20}  valid swaps dragged on screen, as a finger plays
//                                            them: pressed on a piece, moved onto its neighbour,
//                                            let go; each waits (up to "wait" s) for the board to
//                                            take a move; the hint's swap first, then the others.
//                                            A repeated step stops where the level ends. "cells":
//                                            [i1, j1, i2, j2] plays that swap instead (up to three tries).
//   {"do":"invite_friends","type":"spin"}    the friend picker's flow for "vie", "spin" or
//                                            "reactivation", as the request pop-ups start it
//   {"do":"share","type":1,"offer":true,"replace":{"{nb}":"4"}}
//                                            a share of that type, with its offer or not
// "dt" on a step sets the frame length from then on (default 1/60 s). A bad
// step is reported and skipped; the script goes on. A run that ends (a quit)
// stops the script where it is.
class ScenarioRunner {
public:
    explicit ScenarioRunner(platform::Engine& engine) : engine_(engine) {}

    // Writes the frame shown now; the player installs it (none: the step is reported).
    std::function<bool(const std::string& path)> screenshot;
    // One frame of dt seconds; the engine's own step unless the player draws them.
    // False once the run must end (the player quit): the script stops there.
    std::function<bool(double dt)> stepper;
    // The script was stopped by the end of the run before its last step.
    bool stopped() const { return stopped_; }

    // Runs every step; answers the problems met, in order (empty when none).
    std::vector<std::string> Run(const platform::Json& script);
    std::vector<std::string> RunText(std::string_view json);

    // The level's board in play and open to a swap: no pop-up, help or
    // animation in the way, moves left.
    static bool BoardTakesMoves();

private:
    void step(const platform::Json& s, std::size_t index, std::vector<std::string>& problems);
    void advance(double seconds);
    bool advanceUntil(const std::function<bool()>& cond, double seconds);
    bool drag(const std::array<int, 4>& cells);
    platform::GameObject* objetAttendu(const std::string& path);
    void playMoves(const platform::Json& s, std::size_t index, std::vector<std::string>& problems);

    platform::Engine& engine_;
    double dt_ = 1.0 / 60.0;
    bool stopped_ = false;
};
