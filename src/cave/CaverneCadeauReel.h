#pragma once
#include <string>

#include "cave/AbsCaverneCadeau.h"

class BoutonBase;

// A real gift's tile: its button unlocks the gift with PP while it is locked
// and opens its gift screen otherwise; an unlock shows the banner.
class CaverneCadeauReel : public AbsCaverneCadeau {
public:
    static constexpr int TEXTE_OUVERT = 73;
    static constexpr int TEXTE_ATTENTE_DOCUMENTS = 83;
    static constexpr int TEXTE_DOC_OK = 84;
    static constexpr int TEXTE_ENVOYE = 85;
    static constexpr float PosCentreeIcone = 22.4f;
    static constexpr float PosCentreeSansIcone = 0;
    static constexpr float ValueHauteBouton = -75;

    platform::Ref<BoutonBase> BoutonPP;
    platform::Ref<platform::GameObject> IcoCadeau;
    platform::Ref<platform::ui::RichTextLabel> MonTexteDansBouton;
    platform::Ref<platform::ui::Image> ImageButton;
    std::string txtWanted;
    bool UpdateOnlyOnce = false;
    // Builds the unlock banner over a target; set by the scene.
    platform::GameObject* (*goVousAvezDebloque)(platform::GameObject* parent) = nullptr;


    void UpdateItem() override;
    void UpdateMonBouton() override;
    void BoutonsActivation(bool on) override;
    bool AnimUnLock(bool HaveToReplace) override;

private:
    void clique();
};
