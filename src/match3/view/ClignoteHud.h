#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Color.h"

namespace platform::ui {
class Image;
}  // namespace platform::ui

// A HUD button that blinks red while its flag is up (the menu and cup buttons
// while a ranking waits to be shown): its picture turns between its own
// colour and red each period, and takes its own colour back when the flag drops.
class ClignoteHud : public platform::Component {
public:
    // The flag read each frame; none: no blinking.
    const bool* Clignote = nullptr;
    platform::Ref<platform::ui::Image> Cible{};
    float Periode = 0.1f;

    // Whether the picture shows the red step now.
    bool Rouge() const { return rouge_; }

    void Update() override;
    void OnDestroy() override;

private:
    void montrer(bool rouge);

    platform::ui::Color base_{};
    bool rouge_ = false;
    bool enCours_ = false;
    double temps_ = 0;
};
