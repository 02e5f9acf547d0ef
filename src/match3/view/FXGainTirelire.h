#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Vector.h"

// The piggy-bank reward: a coin pops from the harvest panel to the effects
// layer with the objective-reached texts and the amount won, the menu
// unfolds, the coin flies into the HUD piggy bank and vanishes there, the
// menu folds back and the piggy-bank-won pop-up opens (3.30 s in), which
// carries the level on. Every step is bound to the coin, which destroys
// itself when it opens the pop-up.
class FXGainTirelire : public platform::Component {
public:
    static constexpr float ScaleFinalTirelireJaune = 0.55f;
    static constexpr float ScaleFinalTirelireRose = 1.3f;
    static constexpr const char* CheminInstanciation = "Canvas/Match3_portrait/Always Show/Fond Mauve (1)";
    static constexpr const char* CheminDestination1 = "Canvas/Match3_portrait/fx";
    static constexpr const char* CheminCochonFin = "Canvas/Match3_portrait/HUD_Movable/layout/groupe_droite/Tirelire";
    static constexpr const char* CheminRosace =
        "Canvas/Match3_portrait/HUD_Movable/layout/groupe_droite/Tirelire/rosace";

    platform::Ref<platform::ui::RichTextLabel> ObjectifAtteint, VousGGdeLargent, Cagnotte;
    platform::Ref<platform::GameObject> Step2and3;
    platform::Ref<platform::ui::RectTransform> Cochon;
    float TempsPourAllerAuCentre = 0.35f;
    float DelaiAvantDeBouger = 0.15f;
    float TempsDeLectureAuCentre = 1;
    float TempsPourFairePopLeTexteEtMaRosace = 0.25f;
    float TempsPourFaireDisparaitreMaRosaceEtMonTexte = 0.2f;
    float TempsPourAllerAuCochonRose = 0.45f;
    float TempsPourDisparaitreSurLeCochon = 0.2f;
    float DelaiAvantDeDisparaitreSurLeCochon = 0.3f;
    float DelaiAvantDeReplierMenu = 0.2f;
    float DelaiAvantDeLancerNotrePopUp = 0.75f;
    platform::ui::Vec2 PositionTirelireInitiale{-2.2f, -55.5f};
    platform::ui::Vec2 PositionTirelireFinaleSurCochonRose{4, -5.7f};
    platform::Ref<platform::GameObject> ParentInstanciation, ParentDestination1, ParentCochonFin, RosaceTirelire;
    platform::Ref<platform::ui::RectTransform> MyRect, Step2and3Rect;
    bool _reading = false;
    float _speedScaling = 0.1f;
    float _scaleup = 1.02f, _scaledown = 0.98f;

    void InitialisationEtAttribution();
    void Step1_Instantiation_Et_Movement();
    void Step2_Texte_et_Rosace_Appear();
    void _scaleCagnotte(bool plusGrand);
    void Step3_Texte_Rosace_Disap_Menu_Deplie();
    void Step4_Goto_PinkPig_Then_Disapear();
    void Step5_Instancie_Pop_Up_Then_Repli_Menu();
    void InstancieMonPopUpTirelire();
    void AfficheMonPopUpTirelire(const std::string& titre, const std::string& texteRamasser,
                                 const std::string& ProchaineCagnotte, const std::string& texteDansBouton);

protected:
    void Start() override;

private:
    void pulsation();
    void deplierMenu();
    void impact();
    void rosaceActive();
    void apresDisparition();
    bool pulseGrand_ = true;
};
