#pragma once
#include "cave/ModelOffrePP.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Vector.h"

class BoutonBase;
namespace ElementsCommuns {
class Timer;
}

// One offer of the PP exchange's ladder: the dwarf's name, the PP it gives,
// its buy button with its prices, the sold band or the locked box.
class AchatPPOffre : public platform::Component {
public:
    static constexpr float offsetInitialContent = 94;
    static constexpr float SizePiece = 238;
    static constexpr int TEXTE_GRATUIT = 4150;
    static constexpr platform::ui::Vec2 PosPigDouble{1.1f, 29.4f}, PosPlus{0, 0}, PosCrownDouble{1.1f, -30.7f},
        PosCenter{1.1f, 0};

    platform::Ref<BoutonBase> BoutonDeLoffre;
    platform::Ref<platform::ui::RichTextLabel> titreBouton, AchatGain, Sold, PrixPig, PrixCrown, PourActiver;
    platform::Ref<platform::GameObject> Bouton_AchatPP, Bandeau, VpourValider, ElementPigButton, ElementCrowButton,
        Plush, Encart;
    // The free offer's caption on the buy button, in place of the prices.
    platform::Ref<platform::GameObject> ElementGratuit;
    platform::Ref<platform::ui::RichTextLabel> TexteGratuit;
    // The time left before the ladder's renewal.
    platform::Ref<ElementsCommuns::Timer> TimerNextOffre;
    int _iD = -1;

    // The offer of that index, placed in the ladder under parent.
    void Initialisation(int index, platform::GameObject* parent);
    // False when the offer's prices mean nothing (the caller reports it).
    bool UpdateMe();
    bool IsAchete() const;
    void ActiveMonBouton();
    void DesactiveMonBouton();
    void Clic();

    // The offer's record, or null when the reply has fewer offers.
    const ModelOffrePP* MonOffre() const;
};
