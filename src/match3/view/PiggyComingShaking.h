#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform::ui {
class ParticleSystem;
class RectTransform;
class RichTextLabel;
}  // namespace platform::ui

// The bubble that comes out now and then while the player plays: the piggy
// bank and its amount under a pink rain, or, every other time when the
// device has an offer wall, a gem offer under a gem rain. A tap opens the
// offer wall on the gem face and the in-game menu otherwise.
class PiggyComingShaking : public platform::Component {
public:
    platform::Ref<platform::ui::RectTransform> InfoEntiere{}, GroupeBulleetTirelire{};
    platform::Ref<platform::ui::ParticleSystem> MaPluie{}, MapluieRose{};
    platform::Ref<platform::ui::RichTextLabel> TexteTirelire{}, TexteValue{}, TexteGems{};
    platform::Ref<platform::GameObject> goCochonTirelire{}, goGemsOffres{}, rosace{}, versace{};

    static constexpr float ValueBasse = 244, ValueHaute = 450;
    bool IsPlaying = false;
    float DelaiAvantAfficherPremiereFois = 15;
    float DelaiAvantShake = 1.5f;
    float DureeShake = 1.8f;
    float DelaiEntreAnims = 12.5f;
    bool SpamPasOffer = false;
    bool GemShake = false;

    static constexpr int SeuilTirelire = 10;
    static constexpr float AttenteNiveau = 8.5f, AttentePlateau = 1.5f, AttenteTirelire = 10, Montee = 0.6f,
                           Grossit = 0.5f, AvantPluie = 0.15f;

    void SorsMonPiggy();
    // The bubble's tap.
    void OpenMonMenu();

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void relance(float secondes);
    void montrer();
    void GestionAffichageVariable();
    void etapeShake();
    void pluie();
    void secousse();
    void retour();
    void bulleEnBas();
};
