#pragma once

// The social hub's scene, built by code: the counters and buttons in a
// portrait and a landscape set, the slot machine of each, the reels (moved
// into the machine shown) and the gain animation over everything.
class SocialScene {
public:
    static void Build();
    // Makes Build the social hub's scene builder.
    static void Register();
};
