/*
 * Stores the latest state of a piece and writes a text log of the calls, with landings as the one
 * part that takes time. A landing is running exactly while landingDone_ holds a callback. It ends
 * either through FinishLanding, from the timer or a completing kill, or through KillLanding, and
 * both empty the callback before calling it so that it is reported once.
 */
#include "match3/rules/RecordingPieceView.h"

#include <utility>

#include "foundation/SetTimeout.h"

namespace {
// std::to_string gives six decimals, so 0.05 arrives as "0.050000" and leaves as "0.05".
std::string num(float v) {
    std::string s = std::to_string(v);
    // Trim "255.000000" to "255" and "0.500000" to "0.5" for readable logs.
    while (!s.empty() && s.back() == '0') s.pop_back();
    // The point stops the zero trimming, so 100 becomes "100." and then "100", keeping its own
    // zeros.
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
}  // namespace

void RecordingPieceView::log(std::string line) {
    if (!quiet) calls.push_back(std::move(line));
}

void RecordingPieceView::SetAlpha(float a) {
    alpha = a;
    if (!quiet) log("alpha " + num(a));
}

void RecordingPieceView::SetWhiteTransparent() {
    white = true;
    alpha = 0;
    log("white0");
}

void RecordingPieceView::SetSprite(int index) {
    sprite = index;
    if (!quiet) log("sprite " + std::to_string(index));
}

void RecordingPieceView::SetAnchoredPosition(float nx, float ny) {
    x = nx;
    y = ny;
    if (!quiet) log("pos " + num(nx) + " " + num(ny));
}

void RecordingPieceView::TweenTo(float nx, float ny, float seconds) {
    // A new move of the piece takes over from a landing.
    KillLanding();
    if (!quiet) log("tween " + num(nx) + " " + num(ny) + " " + num(seconds));
    x = nx;
    y = ny;
}

void RecordingPieceView::ShowGlow(bool shown) {
    glow = shown;
    if (!quiet) log(shown ? "glow on" : "glow off");
}

// The name must not be null when logging is on, because it is appended to a std::string.
void RecordingPieceView::PlayEffect(const char* name, float seconds) {
    if (!quiet) log(std::string("effect ") + name + " " + num(seconds));
}

void RecordingPieceView::Destroy() {
    // Done before exists changes, so the landing's done(false) still runs while Exists() is true.
    KillLanding();
    exists = false;
    log("destroy");
}

void RecordingPieceView::KillTweens(bool complete) {
    if (!Landing()) return;
    if (complete) {
        FinishLanding();
    } else {
        KillLanding();
    }
}

void RecordingPieceView::PlayLanding(const std::vector<LandingStep>& steps, platform::Delegate<bool> done) {
    // The earlier landing reports done(false) before anything of the new one is stored.
    KillLanding();
    float total = 0;
    // Negative durations count as zero: steps of 0.2, -1 and 0.3 seconds give a timer of 0.5.
    for (const auto& s : steps) total += s.seconds > 0 ? s.seconds : 0;
    if (!steps.empty()) {
        // The final place is readable at once; only the done callback waits for the timer.
        x = steps.back().x;
        y = steps.back().y;
    }
    if (!quiet) log("land " + num(x) + " " + num(y) + " " + num(total));
    landingDone_ = std::move(done);
    SetTimeout::Add(platform::Callback::bind<&RecordingPieceView::FinishLanding>(this), total);
}

void RecordingPieceView::FinishLanding() {
    auto done = std::exchange(landingDone_, {});
    // Removed before done runs: the callback may start a new landing, which uses the same timer
    // binding and would otherwise lose its timer here.
    SetTimeout::Remove(platform::Callback::bind<&RecordingPieceView::FinishLanding>(this));
    done(true);
}

void RecordingPieceView::KillLanding() {
    if (!Landing()) return;
    auto done = std::exchange(landingDone_, {});
    SetTimeout::Remove(platform::Callback::bind<&RecordingPieceView::FinishLanding>(this));
    if (!quiet) log("land killed");
    done(false);
}
