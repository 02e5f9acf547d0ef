#pragma once

// The sliding in-game menu of the level screen. The board's fitting tells it
// the scale the board was given, which its panels follow.
class MenuDefilantVertical {
public:
    static inline float ScaleMaxPlateau = 1.0f;
};
