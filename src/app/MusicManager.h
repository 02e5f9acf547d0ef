#pragma once
#include <array>
#include <memory>
#include <vector>

#include "app/AudioSource.h"
#include "app/IMusicManager.h"
#include "platform/Callback.h"
#include "platform/Component.h"

// Every music of the game, by track id. The tracks are downloaded from the
// game's music addresses when first needed, kept in the download cache and in
// memory, and played through the player built with the facade's object (on the
// long-lived objects of the loading scene).
class MusicManager : public platform::Component {
public:
    static constexpr int NB_PISTES = 23;
    static inline int MUSIC_HOME = 15;
    static inline int MUSIC_CAVERNE = 16;
    static inline int MUSIC_CADEAU = 17;
    static inline int MUSIC_VIP = 18;
    static inline int MUSIC_BONUS_X2 = 19;
    static inline int MUSIC_BONUS_X3 = 20;
    static inline int MUSIC_GAIN_TIRELIRE = 21;
    static inline int MUSIC_VICTORY = 22;
    // The track of each level number (levels 0 and 1 share track 1).
    static constexpr std::array<int, 15> MUSICS_LEVELS{1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    // The track of a level, clamped to the table.
    static int MusiqueNiveau(int niveau);

    // The volume of each track id.
    static inline const std::vector<float> volumes{0.0f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f,
                                                   0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f, 0.5f,
                                                   0.7f, 0.7f, 0.9f, 0.9f, 0.9f, 0.9f, 1.0f};
    // The expected length of each track id in seconds (0: unknown), from the server.
    static inline std::vector<float> lengths = std::vector<float>(NB_PISTES, 0.f);

    static inline MusicManager* instance = nullptr;
    static inline std::unique_ptr<IMusicManager> manager;

    // The two sources of the cross-fade, on the manager's object.
    AudioSource* source_0 = nullptr;
    AudioSource* source_1 = nullptr;

    // Gives the lengths and volumes to the player (after each INIT reply).
    static void Init();
    // The server's lengths, then Init.
    static void SetLongueurs(const std::vector<float>& l);

    // 1 with the music switch on, 0 off, 0.1 while paused or a web page is open.
    static float Volume() { return volume_; }
    static void SetVolume(float v);

    static void PlayMusic(int id);
    // Plays once; onComplete runs the track's expected length after it started.
    static void PlayMusicOnce(int id, platform::Callback onComplete);
    static void StopMusic();
    static void PauseMusic();
    static void ResumeMusic();
    static void PreloadMusics(const std::vector<int>& ids, platform::Delegate<float> onPreloadProgress,
                              platform::Callback onPreloadComplete);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline float volume_ = 1;
};
