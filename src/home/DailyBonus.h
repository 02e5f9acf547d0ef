#pragma once
#include "platform/Callback.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform::ui {
class RichTextLabel;
}

// The home screen's daily-bonus chest: shown after the screen's entry while a
// bonus is pending, hidden when the screen leaves or a loader covers it.
// Opening it (the claim) is not wired yet: the click action is only kept.
class DailyBonus : public platform::Component {
public:
    platform::Ref<platform::ui::RichTextLabel> texte;
    // What a click will run once the chest opens.
    platform::Callback onClick;
    bool isOpen = false;

    void Show(platform::Callback clic);
    void Hide();
    void UpdateText();
    bool Shown() const { return shown_; }

protected:
    void OnDestroy() override;

private:
    bool shown_ = false;
};
