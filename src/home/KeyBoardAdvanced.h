#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform::ui {
class RichTextLabel;
}

// The on-screen keyboard's height, shown as a line of text for tuning the
// mailbox's layout by hand. Nothing in the game calls it or shows its text.
class KeyBoardAdvanced : public platform::Component {
public:
    platform::Ref<platform::ui::RichTextLabel> SizeKeyboard;

    void GetTailleClavierActuelement(int value);
};
