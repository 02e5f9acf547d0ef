#pragma once
#include "match3/runtime/BoardFrame.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"

// The registry of the level screen's HUD objects, found by path when the
// screen starts, with the HUD state several effects share and the switches of
// the HUD buttons. One registry object per screen start (the level controller
// keeps it); most handles are class-wide so effects reach them without it.
// Handles read as none once their object is gone; every operation checks the
// handles it needs and does nothing without them.
class Match3ViewElements {
public:
    using Button = platform::Ref<platform::ui::Button>;
    using Objet = platform::Ref<platform::GameObject>;
    using Rect = platform::Ref<platform::ui::RectTransform>;
    using Img = platform::Ref<platform::ui::Image>;
    using Label = platform::Ref<platform::ui::RichTextLabel>;
    using Particules = platform::Ref<platform::ui::ParticleSystem>;
    using Groupe = platform::Ref<platform::ui::CanvasGroup>;

    // --- held by the registry object
    Button bouton_Menu_Replie, bouton_Help, bouton_GOtoCaverne, bouton_Ranking, bouton_AchatVie, bouton_AchatGems;
    Button BoutonTuto;
    Objet VieTimer, ButtonPlay;
    Label TexteLevel, TexteLevelName;
    Img Jauge, JaugeTireLire;
    // The piggy-bank panel stands raised (no mushroom held).
    bool StateTirelire = false;
    // Where the screen put the piggy bank and its gauge: their place while
    // mushrooms are held; with none they stand a little higher.
    float yTirelireBas = 0, yJaugeBas = 0;
    static constexpr float LeveeTirelire = 12.7f;
    static constexpr float LeveeJauge = 13.2f;

    // --- class-wide
    static inline Button bouton_home{}, bouton_Menu{}, bouton_Sound{};
    static inline Rect ParentPlay{}, LevelVitre{}, AvancementVitre{}, CestGGCadre{};
    static inline Rect& CestGGTarget = BoardFrame::CestGGTarget;
    static inline Rect RetourAuMonde{}, RetourAuMondeStep2{}, TextAideInacAct{}, RectChampiDistributeur{};
    static inline Objet& Cadre = BoardFrame::Cadre;
    static inline Objet Plateau{}, Jellies{}, Pieces{}, Glow{}, Vitre{}, TirelireUI{}, Cochonanimated{};
    static inline Objet JaugeUI{}, ButtonAReact{}, Bubulles{}, JaugeJellies{}, TauxJelly{}, OverlayTirelire{};
    static inline Objet OverlayBouton{}, FondBonusNormal{}, FondBonusSombre{}, RosaceModeTriple{};
    static inline Img JaugeJellyAmount{}, FondMauveBonus{}, FondBleuBonus{}, Champi1Bonus{}, Champi2Bonus{};
    static inline Img FondTexte{}, FondMauveRecolte{}, FondBleuRecolte{}, ChampiRecolte{}, FondTexteRecolte{};
    static inline Img TimerImage{}, FondTimer{};
    static inline Particules LueurGainCoupes{}, ReactiveParticles{}, TirelireParticles{}, TirelireFinParticles{};
    static inline Particules LueurCoupsRestants{}, LueurCasesRestants{};
    static inline Groupe CanvasBase{}, Canvasx2{};

    // --- shared HUD state
    // Bonus-gauge fill last applied; -10: none yet, so the first one differs.
    static inline float ActualAmountFill = -10;
    static inline float ValueAmountFillActual = 0;
    // The bonus and harvest colours are applied again on the next HUD refresh.
    static inline bool CanUpdateBonus = true;
    static inline float ValueScaleBouton = 0;
    // The level-start panel's scale for a board canvas scale: it follows the
    // board's, at most 0.8, and never taller than the room over the risen band.
    static float EchelleDuPanneau(float echelleTableau);
    static inline float ValueScaleInitial = 1.7f;
    // The harvest panel shows the active harvest (the reactivation burst plays once).
    static inline bool EtatActuelReactiver = true;
    // Timings of the level-start panel.
    static constexpr float delai = 1.2f;
    static constexpr float DelaiTextTitre = 0.11f;
    static constexpr float DelaiTextName = 0.22f;
    static constexpr float DelaiButton = 0.67f;
    // Anchored offset of the menu buttons on a notched screen.
    static constexpr float DecalageEncoche = 20;

    // The looks the button switches chose, and gave the buttons' skins: the
    // colour (BoutonColors), icon (BoutonIcones) and blinking of the cup and
    // menu buttons, the hint switch's colour.
    static inline int CouleurRanking = -1;
    static inline int IconeRanking = -1;
    static inline bool ClignoteRanking = false;
    static inline bool ClignoteMenu = false;
    static inline int CouleurAide = -1;

    // The two looks of the bonus and harvest panels: the colour set and the grey set.
    struct Teintes {
        platform::ui::Color fondMauve, fondBleu, champi, fondTexte, fondTimer, timer;
    };
    static const Teintes& TeintesCouleur();
    static const Teintes& TeintesGris();

    // Finds every member in the current engine's scene and sets the HUD's starting state.
    Match3ViewElements();

    // The HUD shows the level's state: the life countdown, the panels'
    // colours, the glass panel's texts, the bonus gauge.
    void UpdateElements();
    void UpdateJauge();
    // Both gauges from the level's state: the bonus gauge, then the piggy bank's.
    void Init_Jauge();
    void EnableBoutons();
    void DisableBoutons();
    // Shows or hides the menu's buttons (home, fold, menu, hint switch, help).
    void BoutonsMenu(bool State);

    // false: the HUD and the board ignore every touch.
    static void TouchController(bool Etat);
    // Shows the move-hint switch's state on its button.
    static void GestionBoutonAide(bool AnimTexte);
    // The message over the board saying the move hint is now on or off; it pops in and goes.
    static void AnimTexteAide();
    static void RetourAfterAnimTexte();
    // The harvest panel's active or inactive content.
    static void SwitchGameobjects(bool Etat);
    static void ReinitMode();
    static void CheckBonusCouleurValide();
    // Colours the bonus panel by the bonus mode and the harvest panel by the harvest state.
    static void ChangeMaterialsGrayscale();
    static void BoutonMenuDansFXCoupes() {}

    // The level texts, gauges and HUD animations the level controller asks
    // for (their least forms in Match3ViewElementsNiveau.cpp until the HUD draws them).
    void ActivateLevelTexts();
    static std::string NomDuNiveau(int niveau);
    void DesactivateLevelTexts();
    // The piggy-bank gauge's fill and percentage; once the harvest objective is
    // reached, the piggy bank is to be paid and the pieces wait a moment.
    void UpdateJaugeTirelire();
    static void EnableLevelTextsWithoutMenu();
    static void DisableLevelTextsWithoutMenu();
    static void PlayFXCoupes();
    // The menu button's flash as the cups land on it.
    static void LanceAnimOverlayBouton();
    // The level-won frame pops in as the level-won text flies to it.
    static void AppearCestGGArea();
    // The distributor's pulse as it drops a mushroom.
    static void ShakeMonChampiDistributeur();
    // The bonus panel's two mushrooms rock in turn while the triple mode lasts,
    // then stand straight again.
    static void makeMyChampisShakeTheirBodies(bool GoLeft);
    static inline bool ChampisBonusBougent = false;
    // The glass panel's burst when the moves message lands.
    static void JoueLesParticulesCoupsRestants();
    static void JoueLesParticulesCasesRestantes();
    static void JoueLesParticulesPourLaTirelire();
    static void JoueLesParticulesPourLaTirelireImpact();
    static void GainObjectifComplete(bool ok);
    // The banner naming the level to go back to, closing itself 2.2 s later.
    static void ShowGoBackTo(int Index);
    static void CloseGoBackTo();
    // Stops the cascade and destroys the board layers' objects (not those
    // tagged "DontDestroy"), before the next board is built.
    static void DestructionCasesAndGlowAndJellies();

    // Every class-wide handle dropped (the scene is going).
    static void Oublier();
};
