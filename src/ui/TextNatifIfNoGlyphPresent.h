#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/RichTextLabel.h"

// Watches a rich text and, when its font cannot draw one of the characters of
// the current text, shows the text in a plain label put in its place instead.
class TextNatifIfNoGlyphPresent : public platform::Component {
public:
    platform::Ref<platform::ui::RichTextLabel> tmp_texte;

    platform::ui::RichTextLabel* Natif() const { return texte_natif.get(); }

protected:
    void LateUpdate() override;

private:
    void createNatif();
    platform::Ref<platform::ui::RichTextLabel> texte_natif;
    std::string lastTxt;
};
