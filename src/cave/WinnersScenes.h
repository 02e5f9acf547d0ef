#pragma once

namespace platform {
class GameObject;
}

// The winners' screens, built by code: the showcase with its two ribbons of
// six cards, and the winner card both screens use.
class WinnersScenes {
public:
    static void BuildVainqueurs();
    // The paginated winners list.
    static void BuildPreCadeaux();
    // A winner card (picture, loading rings, number, value, name) under parent.
    static platform::GameObject* BuildCarte(platform::GameObject* parent, const char* nom);

    // The screen builders.
    static void Register();
};
