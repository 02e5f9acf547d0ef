#pragma once
#include <string>

#include "app/ScreenScenes.h"
#include "cave/CadeauView.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"

// A bare screen under the gift screen's id that counts the shell's calls, so
// the screen switching can be watched without a screen's own content.
struct EcranCompteur : CadeauView {
    int resolutions = 0, starts = 0, updates = 0;
    void ResolutionChanged() override { ++resolutions; }
    void StartView() override { ++starts; }
    void UpdateView() override { ++updates; }

    static EcranCompteur* Instance() { return dynamic_cast<EcranCompteur*>(CadeauView::Instance); }

    // Registered for the test's life.
    struct Installe {
        Installe() {
            ScreenScenes::Register(Scenes::Cadeau, [] {
                platform::GameObject* root = platform::GameObject::Create("EcranCompteur");
                root->addComponent<platform::ui::Canvas>();
                root->addComponent<EcranCompteur>();
            });
        }
        ~Installe() { ScreenScenes::Reset(); }
    };
};
