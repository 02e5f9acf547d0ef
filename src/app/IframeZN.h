#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/Rect.h"

#include <string>

class BoutonBase;
namespace platform::ui {
class RichTextLabel;
}

// The frame around an in-app web page: an upright title bar along the top and
// a sideways one along the right edge (for a page turned sideways), each with
// its title and close button. The web view draws on this object, inside the
// insets the page behaviour gives it.
class IframeZN : public platform::Component {
public:
    platform::Ref<platform::GameObject> groupeHaut;
    platform::Ref<platform::GameObject> groupeRotated;
    platform::Ref<BoutonBase> boutonCloseHaut;
    platform::Ref<BoutonBase> boutonCloseBas;
    platform::Ref<platform::ui::RichTextLabel> texteHaut;
    platform::Ref<platform::ui::RichTextLabel> texteRotated;

    // The same title in both bars.
    void SetTexte(const std::string& text);
    void ShowBoutonHaut();
    void ShowBoutonBas();
    // The sideways title runs along the frame's height, short of its two ends.
    void SetFrameRect(const platform::ui::Rect& rect);
};
