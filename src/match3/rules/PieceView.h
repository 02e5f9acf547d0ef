#pragma once
#include <vector>

#include "platform/Callback.h"

// The on-screen side of one piece: its image (sprite, alpha, colour), its place
// on the board, its hint glow and the small effects played on it. The rules
// only call this; the match-3 screen gives real objects, tests record calls.
class PieceView {
public:
    virtual ~PieceView() = default;

    // False once the piece object is gone; the rules then leave the image alone.
    virtual bool Exists() const = 0;

    // Image alpha on the 0..255 scale (0 invisible, 255 opaque).
    virtual void SetAlpha(float alpha) = 0;
    virtual float Alpha() const = 0;
    // Image colour white with alpha 0: an emptied cell.
    virtual void SetWhiteTransparent() = 0;
    // Index into the board's piece sprite table.
    virtual void SetSprite(int index) = 0;

    virtual void SetAnchoredPosition(float x, float y) = 0;
    virtual float AnchoredX() const = 0;
    virtual float AnchoredY() const = 0;

    virtual void ShowGlow(bool shown) = 0;

    // Moves the piece to (x, y) over the given seconds (the tweening default ease).
    virtual void TweenTo(float x, float y, float seconds) {
        (void)seconds;
        SetAnchoredPosition(x, y);
    }

    // Stops the piece's running moves, with or without completing them.
    virtual void KillTweens(bool complete) { (void)complete; }

    // How a landing step's move or size change runs: the tweening default
    // ease, constant speed, or overshooting and coming back.
    enum class LandingEase { Default, Linear, OutBack };
    // One step of a landing: position and size reached in the given seconds.
    struct LandingStep {
        float x, y;
        float width, height;
        float seconds;
        LandingEase move = LandingEase::Default;
        LandingEase size = LandingEase::Default;
    };
    // Plays the steps in order. done(true) once the last step completes;
    // done(false) when the landing is killed before (another move of the piece
    // stops it), so the board never waits on a landing that will not come.
    virtual void PlayLanding(const std::vector<LandingStep>& steps, platform::Delegate<bool> done) {
        if (!steps.empty()) SetAnchoredPosition(steps.back().x, steps.back().y);
        done(true);
    }

    // A named effect or tween on the piece (scale pop, particles, ...), with
    // its duration in seconds; the screen maps names to its own objects.
    virtual void PlayEffect(const char* name, float seconds) = 0;

    // Destroys the object (an overlay that breaks); Exists is false afterwards.
    virtual void Destroy() = 0;
};
