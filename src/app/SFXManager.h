#pragma once
#include <array>
#include <memory>
#include <vector>

#include "app/AudioClip.h"
#include "app/AudioSource.h"
#include "platform/Callback.h"
#include "platform/Component.h"
#include "platform/HookState.h"

// The short sounds of the interface, by sound id, on one effects source at a
// global volume that follows the sound switch. The clip and volume tables and
// the global volume are process-wide and outlive the manager's object; the
// first manager's Awake builds the tables and readies every clip for the output.
class SFXManager : public platform::Component {
public:
    enum class SonsSFX : int {
        None = -1,
        AchatReactivationOK = 0,
        BoutonAchat,
        BoutonClose,
        BoutonError,
        BoutonSTD,
        BoutonAide,
        BoutonFleche,
        PopupPromo,
        PopupPlusDeCoups,
        PopupPlusDeGems,
        PopupPlusDeVie,
        PopupDemandeVie,
        PopupFeed,
        PopupSTD,
        PopupEtesVousLa,
        Quenbalou,
        SonNain_0,
        SonNain_1,
        SonNain_2,
        SonNain_3,
        SonNain_4,
        SonNain_5,
        AchatOK,
        Complimente,
        VieGagnee,
        JellyApparait,
        UpgradePiece,
        TirelireUpdate,
        PopupGainFeed,
        Complimente2,
        Complimente3,
    };
    static constexpr int NB_SONS = 31;

    explicit SFXManager(std::array<std::shared_ptr<AudioClip>, 31> clips_ = {}) : clips(std::move(clips_)) {}

    // Scene content: the effects source and one clip per sound id.
    AudioSource source;
    std::array<std::shared_ptr<AudioClip>, NB_SONS> clips;

    static inline SFXManager* instance = nullptr;

    // Plays the sound once at its table volume; several may overlap. Nothing
    // without a manager, for None and for an id outside the table.
    static void PlayFX(SonsSFX id);
    static float Volume() { return _volume; }
    // The global volume becomes value x 0.4; the level's sounds follow it
    // through VolumeSuivi.
    static void SetVolume(float value);
    // The level's sound player, told each new volume (installed by it).
    static inline platform::Delegate<float> VolumeSuivi;
    static platform::HookStates Hooks() { return {{"SFXManager.VolumeSuivi", VolumeSuivi.isNull()}}; }

    // Stand-in clips for a build without sound assets: a short tone per id.
    static std::array<std::shared_ptr<AudioClip>, NB_SONS> ClipsGeneres();

    // Tests only: tables and volume as at launch.
    static void ResetForTesting();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Tables {
        bool faites = false;
        std::vector<std::shared_ptr<AudioClip>> sounds;
        std::vector<float> volumes;
    };
    // Never freed: the clips must not be released after the audio output during
    // the program's exit.
    static Tables& tables();
    static inline float _volume = 0.4f;
};
