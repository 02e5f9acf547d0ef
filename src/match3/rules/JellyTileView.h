#pragma once

// The on-screen tile of one cell of the jelly layer: an image whose sprite
// draws the jelly region's border, and four corner pieces (pink and green) that
// fill the inner corners of a region. The level screen gives real objects;
// tests record the calls.
class JellyTileView {
public:
    enum class Corner { HD, HG, BD, BG };  // top-right, top-left, bottom-right, bottom-left

    virtual ~JellyTileView() = default;
    // Image alpha on the 0..255 scale; the corner pieces do not follow it.
    virtual void SetAlpha(float alpha) = 0;
    // The tile sprite: a shape of JellyGestion::KindOfJelly from the pink or the green set.
    virtual void SetSprite(int kind, bool pinkSet) = 0;
    // Shows the corner's green piece (whichOne != 0) or its pink piece, hiding the other.
    virtual void EnableCorner(Corner corner, int whichOne) = 0;
    // Hides both pieces of a corner.
    virtual void DisableCorner(Corner corner) = 0;
    // The tile's first jelly: it grows from nothing to its size in the given seconds.
    virtual void PopIn(float seconds) { (void)seconds; }
    void DisableAllChildren() {
        for (auto c : {Corner::HD, Corner::HG, Corner::BD, Corner::BG}) DisableCorner(c);
    }
};
