#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"

class AbsCaverneCadeau;

// The "you have unlocked" banner: it pops up over the screen, flies onto the
// gift's flash layer and shrinks away there, firing the tile's closing flash.
class VousAvezDebloque : public platform::Component {
public:
    static constexpr int TEXTE_VOUS_AVEZ = 185;

    platform::Ref<platform::ui::CanvasGroup> MyCanvas;
    platform::Ref<platform::ui::RectTransform> MyRect;
    platform::Ref<AbsCaverneCadeau> MonCadeau;
    platform::Ref<platform::GameObject> Target;
    platform::Ref<platform::ui::RichTextLabel> VousAveztxt;
    std::string TexteVousAvez;

protected:
    void Start() override;

private:
    void changeTexte();
    void flashCadeau();
};
