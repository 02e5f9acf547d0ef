#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform {
class Engine;
}
namespace platform::ui {
class RichTextLabel;
}
class BoutonBase;
namespace ElementsCommuns {
class Timer;
}

// The interface kit's show-case screen: skinned buttons in every colour and
// size with icons and blinking, light buttons, a countdown, the piggy bank, a
// tooltip, a movie clip and a chaser title, the show-hide effect, the looping
// effects, a link and a swipe area that reports its gestures.
class UiKitScene : public platform::Component {
public:
    // Builds the screen under a new root canvas of the current engine.
    static UiKitScene* build(platform::Engine& engine);

    std::vector<platform::ui::RichTextLabel*> labels;
    std::vector<BoutonBase*> boutons;
    platform::ui::RichTextLabel* status = nullptr;
    platform::ui::RichTextLabel* swipeStatus = nullptr;
    ElementsCommuns::Timer* timer = nullptr;

    void OnBouton(int id);
    void OnLightButton();
    void OnSwipeLeft();
    void OnSwipeRight();
    void OnTimerDone();

private:
    void setStatus(const std::string& s);
    // A scripted swipe across the swipe area, so a still picture shows it works.
    void ScriptedSwipeDown();
    void ScriptedSwipeMove();
    void ScriptedSwipeUp();
};
