#pragma once

namespace platform {
class GameObject;
}

// The cave's scenes and pop-up templates, built by code.
class CaveScenes {
public:
    // The locked cave: the page with the piggy bank, the texts, the carousel
    // and the three buttons.
    static void BuildLocked();
    // The pre-cave pop-up (kind 21) and the migration pop-up (kind 32).
    static void BuildPreCaverne(platform::GameObject& root);
    static void BuildMigration(platform::GameObject& root);
    // The PP exchange, one of its offers (the template its screen copies six
    // times) and one gift sprite of its shower.
    static void BuildEchange();
    static platform::GameObject* BuildOffre(platform::GameObject* parent, int index);
    static platform::GameObject* BuildKdo(platform::GameObject* parent);

    // The screen builders, the kit's tooltip hook.
    static void Register();
    // The pop-up templates of the cave's kinds.
    static void RegisterPopUps();
};
