#pragma once
#include <string>
#include <vector>

#include "match3/rules/PieceView.h"

// A piece view with no screen behind it: keeps the last values set and a log
// of every call, for tests and for boards run without a screen.
class RecordingPieceView : public PieceView {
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

    bool exists = true;
    float alpha = 255;
    bool white = false;
    int sprite = -1;
    float x = 0;
    float y = 0;
    bool glow = false;
    std::vector<std::string> calls;
};
