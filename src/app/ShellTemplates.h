#pragma once
#include <string>

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

// The shell's scene content drawn with the generated art: the boot scene's kept
// objects (root controller with the pop-up manager, the loading screen and its
// layers, the button skins), the pop-up canvas and the two dialog templates,
// and one scene per screen name for the placeholder screens.
class ShellTemplates {
public:
    static constexpr const char* CANVAS_POPUPS = "CanvasPopUps";
    static constexpr const char* DIALOGUE = "PopUpDialogue";
    static constexpr const char* DIALOGUE_INVERT = "PopUpDialogue_Invert";

    // Registers the templates and the screens' scenes in the engine.
    static void Register(platform::Engine& engine);
    // Builds the boot scene's kept objects; returns the root controller's object.
    static platform::GameObject* BuildLoadingScene(platform::Engine& engine);
    // How long a placeholder screen's exit lasts (seconds), for the scenes built next.
    static inline float placeholderExit = 0;
};
