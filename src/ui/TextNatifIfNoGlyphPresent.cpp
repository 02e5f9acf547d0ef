/*
 * Checks the rich text when its string changes and leaves one of two labels active: the rich one,
 * or a native-font one made on first need and reused afterwards.
 */
#include "ui/TextNatifIfNoGlyphPresent.h"

#include <exception>

#include "foundation/Logger.h"
#include "platform/FontLibrary.h"
#include "platform/GameObject.h"

void TextNatifIfNoGlyphPresent::LateUpdate() {
    auto* rich = tmp_texte.get();
    // The rich text's object is switched off while the native label shows, so this component must
    // sit on an object that stays active to notice the next text.
    if (!rich || rich->text() == lastTxt) return;
    lastTxt = rich->text();
    if (rich->hasCharacters(lastTxt)) {
        if (auto* n = texte_natif.get()) {
            n->setText("");
            n->gameObject().SetActive(false);
        }
        rich->gameObject().SetActive(true);
        return;
    }
    if (!texte_natif) createNatif();
    if (auto* n = texte_natif.get()) {
        n->setText(lastTxt);
        n->gameObject().SetActive(true);
    }
    rich->gameObject().SetActive(false);
}

void TextNatifIfNoGlyphPresent::createNatif() {
    auto* rich = tmp_texte.get();
    try {
        platform::GameObject& ro = rich->gameObject();
        platform::GameObject* o = platform::GameObject::Create(ro.name() + "_natif", ro.parent());
        // Taking over the rich text's index keeps its place among the siblings, and so in the
        // drawing order.
        const int index = ro.siblingIndex();
        texte_natif = o->addComponent<platform::ui::RichTextLabel>();
        texte_natif->setFont(platform::FontLibrary::kNativeFamily);
        o->setSiblingIndex(index);
    } catch (const std::exception& e) {
        Logger::LogError("erreur creation texte natif", e.what());
        texte_natif = nullptr;
    }
}
