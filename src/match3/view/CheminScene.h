#pragma once
#include <string_view>

#include "platform/Engine.h"
#include "platform/GameObject.h"

// An object of the screen by its full path, inactive ones included: the HUD
// parts an effect flies to may be hidden (the bonus panel outside its modes,
// the play panel during play), and the effect must still find them.
struct CheminScene {
    static platform::GameObject* Trouver(const platform::Engine& e, std::string_view chemin) {
        const std::size_t slash = chemin.find('/');
        platform::GameObject* racine = e.find(chemin.substr(0, slash));
        if (!racine || slash == std::string_view::npos) return racine;
        return racine->findChild(chemin.substr(slash + 1));
    }
};
