#pragma once
#include "app/ScreenBehaviour.h"
#include "platform/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"

class BoutonBase;

// The winners showcase, the cave's entrance hall: one or two ribbons of winner
// cards scrolling sideways, the total already won, and the button into the cave
// (greyed for a player without access). Its back button returns to the home
// screen or to the level it came from.
class Caverne_VainqueursView : public Views::ScreenBehaviour<Caverne_VainqueursView> {
public:
    static constexpr int TEXTE_TOTAL = 2251;
    static constexpr int TEXTE_VOIR = 2303;
    static constexpr int TEXTE_BOUTON = 2250;
    static constexpr int TEXTE_TITRE = 2249;

    platform::Ref<platform::ui::RichTextLabel> DejaXKdos, PourvoirlesKdos, ClikHere, PourOuvrir;
    platform::Ref<BoutonBase> BoutonCliquerIci, BoutonRetour;
    platform::Ref<platform::GameObject> BoutonInvisibleGris;
    platform::Ref<platform::ui::RectTransform> RectDejaxx, RectKdosSee;
    bool isInit = false;

    // The ribbons stand still while the game is paused.
    static inline bool StopMouvement = false;
    // The gap between the two ribbons, as the cards last computed it.
    static inline float Interval = 0;

    // The total-won text: the count and the value in whole dollars.
    static std::string TexteTotal();

    void ResolutionChanged() override;
    void UpdateView() override;
    platform::Task PrepareView() override;
    void StartView() override;
    void PauseView() override { StopMouvement = true; }
    void ResumeView() override { StopMouvement = false; }

    void Initialise();

private:
    void placerTextes();
};
