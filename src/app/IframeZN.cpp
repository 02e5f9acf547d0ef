/*
 * Keeps one title in both bars of the page frame and switches which bar is active, skipping parts
 * that are not set.
 */
#include "app/IframeZN.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"

void IframeZN::SetTexte(const std::string& text) {
    if (texteHaut) texteHaut->setText(text);
    if (texteRotated) texteRotated->setText(text);
}

void IframeZN::ShowBoutonHaut() {
    if (groupeHaut) groupeHaut->SetActive(true);
    if (groupeRotated) groupeRotated->SetActive(false);
}

void IframeZN::ShowBoutonBas() {
    if (groupeHaut) groupeHaut->SetActive(false);
    if (groupeRotated) groupeRotated->SetActive(true);
}

void IframeZN::SetFrameRect(const platform::ui::Rect& rect) {
    if (!texteRotated) return;
    auto& rt = texteRotated->rectTransform();
    // A frame 800 high gives a title 680 wide; its own height is kept.
    rt.setSizeDelta({rect.height - 120, rt.sizeDelta().y});
}
