#pragma once
#include <functional>
#include <string>

namespace platform {

class Engine;
class GameObject;

// The social SDK stand-in's dialog in a window: a plain modal over the game
// that asks what the player answers ("accept", "partial" or "cancel").
class SocialDialogModal {
public:
    static constexpr const char* NAME = "SocialDialogModal";
    // answer runs once, with the button's answer, after the modal is gone.
    static GameObject* Show(Engine& engine, const std::string& question,
                            std::function<void(const std::string&)> answer);
};

}  // namespace platform
