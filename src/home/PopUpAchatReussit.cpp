/*
 * Puts the fixed success text in its label, when there is one.
 */
#include "home/PopUpAchatReussit.h"

#include "platform/ui/RichTextLabel.h"

void PopUpAchatReussit::UpdateView() {
    if (auto* t = AchatReussit.get()) t->setText(TEXTE);
}
