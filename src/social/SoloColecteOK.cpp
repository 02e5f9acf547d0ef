/*
 * Passes a text to the badge's label, or does nothing without one.
 */
#include "social/SoloColecteOK.h"

#include "platform/ui/RichTextLabel.h"

void SoloColecteOK::SetText(const std::string& value) {
    if (auto* t = texte.get()) t->setText(value);
}
