#pragma once
#include <string>

#include "app/AbsPopUp2.h"
#include "platform/Ref.h"
#include "platform/ui/RichTextLabel.h"

class TexteLinks;

// Shown on arrival at the locked cave when the server asks: a title and a
// text whose link leads to the PP exchange.
class PopUpPreCaverne : public PopUps::AbsPopUp2 {
public:
    static constexpr int TEXTE_TITRE = 2224;

    // Each optional in the template.
    platform::Ref<platform::ui::RichTextLabel> titre, texte;
    platform::Ref<TexteLinks> texte_link;
    // A skinned button, or else a plain one.
    platform::Ref<platform::GameObject> boutonClose;

    void UpdateView() override;
    void OnLinkClicked(const std::string& id, const std::string& text);
    void Hide() override;

private:
    platform::Callback fermer();
};
