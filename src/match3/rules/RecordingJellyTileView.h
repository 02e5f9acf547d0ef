#pragma once
#include "match3/rules/JellyTileView.h"

// A jelly tile with no screen behind it: keeps what was last set.
class RecordingJellyTileView : public JellyTileView {
public:
    // A corner piece as shown: 'P' pink, 'G' green, '.' hidden.
    void SetAlpha(float a) override { alpha = a; }
    void SetSprite(int k, bool pink) override {
        kind = k;
        pinkSet = pink;
        ++spriteSets;
    }
    void EnableCorner(Corner c, int whichOne) override { corners[index(c)] = whichOne != 0 ? 'G' : 'P'; }
    void DisableCorner(Corner c) override { corners[index(c)] = '.'; }
    void PopIn(float seconds) override {
        ++pops;
        popSeconds = seconds;
    }
    char corner(Corner c) const { return corners[index(c)]; }

    float alpha = -1;
    int kind = -1;
    bool pinkSet = false;
    int spriteSets = 0;
    int pops = 0;
    float popSeconds = 0;
    float x = 0, y = 0;

private:
    static int index(Corner c) { return static_cast<int>(c); }
    char corners[4] = {'?', '?', '?', '?'};  // '?' never set
};
