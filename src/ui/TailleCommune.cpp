/*
 * Joins the group's texts into a signature each frame and, when it differs from the last one,
 * measures each shown label alone, then caps the whole group at the smallest size found.
 */
#include "ui/TailleCommune.h"

#include <algorithm>

#include "platform/GameObject.h"

using platform::ui::RichTextLabel;

void TailleCommune::Ajouter(RichTextLabel* label) {
    if (!label) return;
    for (const auto& m : membres_)
        if (m.label.get() == label) return;
    // The label's maximum is read once here, and later passes overwrite the label's range, so set
    // its sizes before adding it.
    membres_.push_back({label, label->fontSizeMax()});
    signature_.clear();
}

void TailleCommune::LateUpdate() {
    std::string sig;
    for (const auto& m : membres_) {
        RichTextLabel* l = m.label.get();
        const bool shown = l && l->gameObject().activeInHierarchy() && l->autoSize();
        sig += shown ? "1" + l->text() : "0";
        sig += '\x1f';
    }
    if (sig == signature_) return;
    signature_ = std::move(sig);
    // Each label alone, then all at the smallest of their sizes.
    float commune = 0;
    for (const auto& m : membres_) {
        RichTextLabel* l = m.label.get();
        if (!l) continue;
        // Without its own maximum back, a label would be measured under the last common size and
        // the group could never grow again.
        l->setFontSizeRange(l->fontSizeMin(), m.maxOrigine);
        if (!l->gameObject().activeInHierarchy() || !l->autoSize() || l->text().empty()) continue;
        const float s = l->shownFontSize();
        commune = commune == 0 ? s : std::min(commune, s);
    }
    taille_ = commune;
    if (commune <= 0) return;
    // With sizes 30 and 22 the cap is 22, but a label whose minimum is 24 stays at 24.
    for (const auto& m : membres_)
        if (RichTextLabel* l = m.label.get())
            l->setFontSizeRange(l->fontSizeMin(), std::max(l->fontSizeMin(), std::min(m.maxOrigine, commune)));
}
