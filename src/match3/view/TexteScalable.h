#pragma once
#include <deque>
#include <string>

#include "match3/runtime/LevelScreenState.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform::ui {
class RichTextLabel;
class RectTransform;
}  // namespace platform::ui

// The short messages in the middle of the board (the shuffle, the
// compliments), shown one after the other: each pops in from a large scale,
// stays 1.5 s and shrinks away before the next.
//
// The "a message plays" flag is the level controller's
// (ControllerM3::MessageCentreEnCours, which the win waits on): it is
// cleared when this component is made and when it goes, so leaving the
// screen during a message never leaves a later level waiting for it.
class TexteScalable : public platform::Component {
public:
    enum class TexteAAff {
        Shuffle = 0,
        Compliment1,
        Compliment2,
        Compliment3,
        Bonus,
        Gain_Coup,
        NB_Coups_To_Win,
        NB_Coups_Restants,
        Derniere_Vie,
        NB_Vies_Insuffisants,
        Bonus_Prct,
    };
    static constexpr float TempsAffichage = 1.5f;

    // The label's object, set by the scene.
    platform::Ref<platform::GameObject> LeMessage{};
    platform::Ref<platform::ui::RichTextLabel> Mytxt{};
    platform::Ref<platform::ui::RectTransform> MyRect{};
    std::deque<TexteAAff> MesProchainsMessages;
    TexteAAff MonTexte = TexteAAff::Shuffle;
    // A won level was seen: the queue is emptied once it is no longer won.
    bool HasToReinit = false;

    // Set by the level controller between levels: the queue empties on the next frame.
    static inline bool& ReinitMesTextes = LevelScreenState::ReinitMesTextes;
    // The screen's centre-message component (none off the level screen).
    static inline platform::Ref<TexteScalable> Messagest{};

    static bool Playing();
    void LanceMoiUnMessage(TexteAAff kind);
    // Queues on the screen's component; nothing when there is none.
    static void Lance(TexteAAff kind);
    // The compliment 1..3 of a move (the level controller's hook).
    static void LanceCompliment(int n);
    // The text shown for a kind (with its font tag for the compliments) and its sound (0: none).
    static std::string TexteDe(TexteAAff kind);
    static int SonDe(TexteAAff kind);

    std::size_t EnAttente() const { return MesProchainsMessages.size(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void InitialiseMonMessage();
    void animIn();
    void animOut();
    void ReinitMyPlaying();
};
