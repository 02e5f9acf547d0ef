#pragma once

// The home screen's scene, built by code: the screen's root with the column,
// the buttons, the sliding menu, the chest, the focus overlay and the help link.
class HomeScene {
public:
    static void Build();
    // Makes Build the home screen's scene builder.
    static void Register();
};
