#pragma once
#include "platform/PixelImage.h"

namespace platform {

// Letterboxes the game's view to the screen ratios it is laid out for
// (portrait, width / height) and reports the usable part of the screen.
class AspectRatioKeeper {
public:
    struct Fit {
        RectI viewport;        // the part of the screen the camera draws into
        int usableWidth = 0;   // pixels
        int usableHeight = 0;
        float usableRatio = 0;  // usableWidth / usableHeight
        bool notched = false;   // a tall screen with a notch at the top
        int notchInset = 0;     // its height in pixels
    };

    // Narrowest: a tall 9 x 19.5 phone; widest: the 3 x 4 reference layout.
    float narrowestRatio = 9.0f / 19.5f;
    float widestRatio = 3.0f / 4.0f;

    // safeAreaTop: the notch inset the device reports; 0 lets the shape decide
    // (a screen narrower than 9 x 18 is taken as notched, inset 5.4% of its height).
    Fit fit(int screenWidth, int screenHeight, int safeAreaTop = 0) const;
    static AspectRatioKeeper& instance();
    // The fit of the current device screen (Device::info()).
    Fit current() const;
};

}  // namespace platform
