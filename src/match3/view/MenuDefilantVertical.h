#pragma once
#include <deque>

#include "match3/runtime/LevelScreenState.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"

class Match3PortraitLayoutGroup;

// The sliding in-game menu of the level screen, on the movable HUD, which
// stands on the window's bottom edge with the counters' band (lives, cups,
// gems, the piggy bank, the gifts) hanging out of sight under it. Unfolded, the
// HUD stands higher by the slide distance: the band rises into view, the fold
// button and the strip take the menu button's row above it, and the level
// panel shows while the board and the glass panel scale away; folded, the band
// goes back under the edge, the menu button shows and the board comes back.
// The level controller also unfolds it fast (no panel) for an end-of-level
// step, so the hearts and coins it flies land on counters in view, and folds
// it fast afterwards. Moves keep a safety gap between them; a fast move asked
// within it, or behind another waiting one, waits its turn, so a fast unfold
// and fold never cancel each other and none is lost.
class MenuDefilantVertical : public platform::Component {
public:
    // The board's fitting tells it the scale the board was given.
    static inline float& ScaleMaxPlateau = LevelScreenState::ScaleMaxPlateau;
    static inline bool bDeplie = false;
    static constexpr float ValueMenuAuMax = 400;
    static constexpr float ValueMenuDistance = 72;
    static constexpr float tailleBouton = 75.5f;
    static constexpr float taillePiece = 69;
    static constexpr float tailleTirelire = 214.5f;

    float ScreenMovingSidePixelNumber = 351;
    float Speed = 0.7f;
    float DelaiSafety = 0.3f;
    float ActualDelai = 0;
    float PosY = 0, PosYDroite = 0;
    // Height of the HUD's row over the window's bottom edge: the menu button, or
    // the fold button and the strip.
    static constexpr float HautRangee = 104;
    // The strip of menu buttons: its width and where its i-th button stands from its centre.
    static constexpr float LargeurBande = 420;
    static constexpr float PlaceDansBande(int i) { return -150.0f + 100.0f * static_cast<float>(i); }

    platform::Ref<platform::GameObject> BouttonMenu{}, Panel{}, ButtonPlay{}, ParentPlay{};
    platform::Ref<platform::GameObject> ButtonHome{}, ButtonHelp{}, ButtonSound{}, ButtonMenuReplie{};
    platform::Ref<platform::GameObject> InGamePortrait{}, InGameVitre{};
    // The strip that holds the home, sound and help buttons.
    platform::Ref<platform::GameObject> Bande{};
    // The row's backing, shown while unfolded.
    platform::Ref<platform::GameObject> FondRangee{};
    // The strip's sound button, after the help.
    platform::Ref<platform::GameObject> ButtonMusique{};
    platform::Ref<platform::ui::RectTransform> trans{}, MyFond{}, Vie{}, Coupe{}, Gems{}, TireLire{}, ButtonTirelire{};
    // Where the short piggy effect lands: kept on the piggy bank.
    platform::Ref<platform::ui::RectTransform> ArriveeTirelire{};
    platform::Ref<platform::ui::RichTextLabel> TexteLevel{}, TexteLevelName{};
    platform::Ref<Match3PortraitLayoutGroup> MyItems{};

    // The menu of the level screen loaded now, or none.
    static MenuDefilantVertical* Current() { return current_.get(); }

    // The menu button and the fold button: unfolds or folds with the level panel.
    void GestionMenu();
    void DeplieRapideVertical(int Action_To_Do, bool HaveButtons, bool DestructionBonus);
    // The fast unfold with every menu button hidden and no step effect after it.
    void DeplieRapideVertical_NoActions();
    void ReplieRapideVertical();
    void DesactiverPanel();
    // The fold the level controller asks for, on the current menu.
    static void ReplieRapideCourant();
    // A value that moves the HUD up and down by its changes.
    float Anime() const { return anime_; }
    void setAnime(float value);
    void UpdateAnim(float value);
    // Moves waiting for the safety gap.
    std::size_t EnAttente() const { return attente_.size(); }

    // The slide distance for a board canvas scale.
    static float DistancePour(float echelleTableau);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Mouvement {
        bool deplie;
        int action;
        bool boutons;
        bool destruction;
        bool sansActions = false;
    };
    void FindReferences();
    void RecalculeDecalage();
    void demander(const Mouvement& m);
    void executer(const Mouvement& m);
    void deplieRapide(int action, bool boutons, bool destruction);
    void replieRapide();
    void deplieSansActions();
    void EtaleGroupes();
    void MontreBulles();
    void CacheBulles();
    void TexteNom();
    void PopRangee(bool boutons);

    std::deque<Mouvement> attente_;
    // Where the HUD and its background stand folded.
    float baseY_ = 0, fondY_ = 0;
    float precedente_ = 0, anime_ = 0;
    // The band's width its groups were last spread over.
    float largeurGroupes_ = -1;
    static inline platform::Ref<MenuDefilantVertical> current_{};
};
