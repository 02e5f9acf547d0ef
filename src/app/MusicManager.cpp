/*
 * Static front for the game's music, forwarding playback calls to one player that Awake builds
 * over two audio sources. Without a player these calls do nothing. The player receives pointers to
 * the shared length and volume tables, and Update feeds it the frame time.
 */
#include "app/MusicManager.h"

#include <algorithm>

#include "app/MusicManager_Mobile.h"
#include "net/ParamServeur.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

int MusicManager::MusiqueNiveau(int niveau) {
    // Level -3 gives track 1 and level 40 gives track 14.
    niveau = std::clamp(niveau, 0, static_cast<int>(MUSICS_LEVELS.size()) - 1);
    return MUSICS_LEVELS[static_cast<std::size_t>(niveau)];
}

void MusicManager::Awake() {
    instance = this;
    source_0 = gameObject().addComponent<AudioSource>();
    source_1 = gameObject().addComponent<AudioSource>();
    manager = std::make_unique<MusicManager_Mobile>(source_0, source_1);
    ParamServeur::OnLongueursMusiques = platform::Delegate<const std::vector<float>&>::bindStatic<&MusicManager::SetLongueurs>();
}

void MusicManager::OnDestroy() {
    // A late destroy of an older instance must not release its successor's player.
    if (instance != this) return;
    instance = nullptr;
    manager.reset();
}

void MusicManager::Update() {
    if (manager && instance == this) manager->Update(platform::Engine::current().time().deltaTime);
}

void MusicManager::Init() {
    if (manager) manager->Init(&lengths, &volumes);
}

void MusicManager::SetLongueurs(const std::vector<float>& l) {
    // Zeroed first, so a list of 20 leaves tracks 20 to 22 unknown; extra values are dropped.
    lengths.assign(NB_PISTES, 0.f);
    std::copy_n(l.begin(), std::min(l.size(), lengths.size()), lengths.begin());
    Init();
}

void MusicManager::SetVolume(float v) {
    volume_ = v;
    // Volume() keeps the unscaled value: 1 reaches the player as 0.4, and 0.1 as 0.04.
    if (manager) manager->SetVolume(v * 0.4f);
}

void MusicManager::PlayMusic(int id) {
    if (manager) manager->PlayMusic(id, MusicManager_Mobile::AdresseMusique(id), true, {});
}

void MusicManager::PlayMusicOnce(int id, platform::Callback onComplete) {
    if (manager) manager->PlayMusic(id, MusicManager_Mobile::AdresseMusique(id), false, std::move(onComplete));
}

void MusicManager::StopMusic() {
    if (manager) manager->StopMusic();
}
void MusicManager::PauseMusic() {
    if (manager) manager->PauseMusic();
}
void MusicManager::ResumeMusic() {
    if (manager) manager->ResumeMusic();
}

void MusicManager::PreloadMusics(const std::vector<int>& ids, platform::Delegate<float> onPreloadProgress,
                                 platform::Callback onPreloadComplete) {
    if (manager) manager->PreloadMusics(ids, std::move(onPreloadProgress), std::move(onPreloadComplete));
}
