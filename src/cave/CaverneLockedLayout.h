#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"

// The locked cave's portrait page: the piggy bank, the text, the carousel and
// the footer share the free height in three equal gaps. Laid out again after
// the frame's updates whenever the page height changed by a unit or more.
class CaverneLockedLayout : public platform::Component {
public:
    static constexpr float HAUTEUR_TIRELIRE = 175;
    static constexpr float HAUTEUR_TEXTE = 250;
    static constexpr float HAUTEUR_CAROUSEL = 246;
    static constexpr float HAUTEUR_FOOTER = 50;

    platform::Ref<platform::ui::RectTransform> texte;
    platform::Ref<platform::ui::RichTextLabel> txt_texte;
    platform::Ref<platform::ui::RectTransform> carousel;
    platform::Ref<platform::ui::RectTransform> container;
    float lastHeight = -1;

    void ForceUpdate() { lastHeight = -1; }
    // With page height h and text height t: the gap, the text's y and the carousel's y.
    struct Placement {
        float gap, texteY, carouselY;
    };
    static Placement Calculer(float h, float t);
    void UpdateLayout();
    int Layouts() const { return layouts_; }

protected:
    void LateUpdate() override;

private:
    int layouts_ = 0;
};
