#pragma once
#include <string>

class LoupiotesTitre;

namespace platform {
class GameObject;
}

// The open cave's scene, built by code: the header, the scrolling grid with
// its markers, and the templates of its tiles and effects.
class CadeauxScene {
public:
    static void Build();
    static platform::GameObject* TuileReelle(platform::GameObject* parent, const std::string& name);
    static platform::GameObject* TuileVirtuelle(platform::GameObject* parent, const std::string& name);
    // The unlock banner (inactive: its creator sets its target, then shows it).
    static platform::GameObject* Bandeau(platform::GameObject* parent);
    // One spend effect, started at once.
    static platform::GameObject* Fx10(platform::GameObject* parent);
    // The chase lights round a title, on their own layer above its text.
    static constexpr float EspacementLoupiotes = 40;
    static LoupiotesTitre* Loupiotes(platform::GameObject* titre);
};
