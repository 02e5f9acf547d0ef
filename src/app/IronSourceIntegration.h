#pragma once

// The rewarded-video layer. This platform has none, so it never asks the game
// to keep its state over a pause.
class IronSourceIntegration {
public:
    static bool IronSourcePreventReset() { return false; }
};
