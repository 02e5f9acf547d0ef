#pragma once
#include <string>

#include "app/Scenes.h"

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

// The shell's scene content drawn with the generated art: the boot scene's kept
// objects (root controller with the pop-up manager, the loading screen and its
// layers, the button skins), the pop-up canvas and the two dialog templates,
// and one scene per screen name, the placeholder standing in for each screen
// whose feature registered none (ScreenScenes).
class ShellTemplates {
public:
    static constexpr const char* CANVAS_POPUPS = "CanvasPopUps";
    static constexpr const char* DIALOGUE = "PopUpDialogue";
    static constexpr const char* DIALOGUE_INVERT = "PopUpDialogue_Invert";

    // Registers the templates and the screens' scenes in the engine, and the
    // shell's pop-up kinds (the two dialogs, the level's help) in PopUpTemplates.
    static void Register(platform::Engine& engine);
    static void RegisterPopUps();
    // The scene a feature gives its screen at start-up, built where nothing
    // replaced it in ScreenScenes; an id without a screen is refused.
    static bool SetOwnScene(Scenes id, void (*build)());
    // Builds a screen's objects in the active scene: what its feature
    // registered (ScreenScenes), else the placeholder. False for an id without
    // a screen. Loading the screen's scene does the same.
    static bool BuildScreen(Scenes id);
    // The dialog template's tree (the inverted one's buttons stand the other way round).
    static void BuildDialogue(platform::GameObject& root, bool inverse);
    // Builds the boot scene's kept objects; returns the root controller's object.
    static platform::GameObject* BuildLoadingScene(platform::Engine& engine);
    // How long a placeholder screen's exit lasts (seconds), for the scenes built next.
    static inline float placeholderExit = 0;
};
