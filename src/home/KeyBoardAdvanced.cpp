/*
 * Writes the given keyboard height into a label, if one is set.
 */
#include "home/KeyBoardAdvanced.h"

#include "platform/ui/RichTextLabel.h"

void KeyBoardAdvanced::GetTailleClavierActuelement(int value) {
    if (auto* t = SizeKeyboard.get()) t->setText(" size clavier :" + std::to_string(value));
}
