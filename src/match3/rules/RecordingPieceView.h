#pragma once
#include <string>
#include <vector>

#include "match3/rules/PieceView.h"
#include "platform/Trackable.h"

// A piece view with no screen behind it: keeps the last values set and a log
// of every call, for tests and for boards run without a screen. A landing runs
// on the frame timer for its total time; any other move of the piece (or
// KillLanding) kills it without completing.
class RecordingPieceView : public PieceView, public platform::Trackable {
public:
    bool Exists() const override { return exists; }
    void SetAlpha(float a) override;
    float Alpha() const override { return alpha; }
    void SetWhiteTransparent() override;
    void SetSprite(int index) override;
    void SetAnchoredPosition(float x, float y) override;
    float AnchoredX() const override { return x; }
    float AnchoredY() const override { return y; }
    void ShowGlow(bool shown) override;
    void TweenTo(float x, float y, float seconds) override;
    void PlayEffect(const char* name, float seconds) override;
    void Destroy() override;
    void KillTweens(bool complete) override;
    void PlayLanding(const std::vector<LandingStep>& steps, platform::Delegate<bool> done) override;

    bool Landing() const { return !landingDone_.isNull(); }
    // Ends the running landing early, as a kill without completion.
    void KillLanding();
    // Don't log calls (benchmarks).
    bool quiet = false;

    bool exists = true;
    float alpha = 255;
    bool white = false;
    int sprite = -1;
    float x = 0;
    float y = 0;
    bool glow = false;
    std::vector<std::string> calls;

private:
    void FinishLanding();
    void log(std::string line);

    platform::Delegate<bool> landingDone_{};
};
