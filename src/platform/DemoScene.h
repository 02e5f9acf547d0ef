#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/EventHandlers.h"

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace platform::ui {
class Button;
class Image;
class RichTextLabel;
}  // namespace platform::ui

namespace platform {

// The player's show-case screen until the game's own screens take over: the
// generated art, a radial and a horizontal fill, sliced panels, a masked row,
// rich text with a link and inline sprites, a button that counts its clicks
// and plays a sound, and animations running every frame.
class DemoScene : public Component {
public:
    // Builds the scene under a new root canvas of the current engine.
    static DemoScene* build(Engine& engine);

    ui::Image* background = nullptr;
    ui::Image* radialFill = nullptr;
    ui::Image* gaugeFill = nullptr;
    ui::Image* spinner = nullptr;
    ui::Button* button = nullptr;
    ui::RichTextLabel* title = nullptr;
    ui::RichTextLabel* paragraph = nullptr;
    ui::RichTextLabel* buttonLabel = nullptr;
    ui::RichTextLabel* status = nullptr;
    std::vector<ui::RichTextLabel*> labels() const;

    int clicks() const { return clicks_; }
    const std::string& lastLink() const { return lastLink_; }

    // The background's colour, for pixel checks.
    static constexpr unsigned char kBackground[3] = {41, 31, 89};

    // A click on the paragraph's link with that index.
    void linkClicked(int index);

protected:
    void Start() override;

private:
    void OnPlay();
    void showStatus();
    int clicks_ = 0;
    std::string lastLink_;
    unsigned clickSound_ = 0;
};

// Forwards a click on a label to the demo when it lands on one of its links.
class DemoLinkClicks : public Component, public ui::IPointerClickHandler {
public:
    explicit DemoLinkClicks(DemoScene* demo) : demo_(demo) {}
    void OnPointerClick(ui::PointerEventData& e) override;

private:
    Ref<DemoScene> demo_;
};

}  // namespace platform
