/*
 * Plays interface sounds from clip and volume tables shared by the whole process, through the
 * manager that woke last. Awake fills the tables once; PlayFX then finds a sound by its number and
 * multiplies its table volume by the source's. The global volume is kept apart from the manager,
 * so it can be set before one exists.
 */
#include "app/SFXManager.h"

#include <string>

#include "platform/WavFormat.h"

SFXManager::Tables& SFXManager::tables() {
    static Tables* t = new Tables;
    return *t;
}

void SFXManager::Awake() {
    auto& t = tables();
    if (!t.faites) {
        // Built once, from the first manager's clips.
        t.sounds.assign(clips.begin(), clips.end());
        t.volumes.assign(t.sounds.size(), 1.0f);
        t.faites = true;
    }
    // Decoded for the output now (the level's sounds are at its screen's
    // start): the first tap or pop-up plays its sound without decoding it.
    for (const auto& clip : t.sounds)
        if (clip) clip->prepare();
    instance = this;
    source.volume = _volume;
}

void SFXManager::OnDestroy() {
    // A newer manager may have taken the place already; the older one's end must then leave it
    // there.
    if (instance == this) instance = nullptr;
}

void SFXManager::PlayFX(SonsSFX id) {
    const int i = static_cast<int>(id);
    const auto& t = tables();
    if (!instance || i < 0 || i >= static_cast<int>(t.sounds.size())) return;
    const auto& clip = t.sounds[static_cast<std::size_t>(i)];
    if (!clip || !clip->playable()) return;
    platform::audio().playSound(clip->id(), instance->source.volume * t.volumes[static_cast<std::size_t>(i)]);
}

void SFXManager::SetVolume(float value) {
    _volume = value * 0.4f;
    if (instance) instance->source.volume = _volume;
    if (!VolumeSuivi.isNull()) VolumeSuivi(_volume);
}

std::array<std::shared_ptr<AudioClip>, SFXManager::NB_SONS> SFXManager::ClipsGeneres() {
    std::array<std::shared_ptr<AudioClip>, NB_SONS> out;
    for (int i = 0; i < NB_SONS; ++i) {
        // Each id sounds 20 Hz above the one before: 440 for id 0, 1040 for id 30.
        const auto wav = platform::makeToneWav(440.0 + 20.0 * i, 0.12);
        out[static_cast<std::size_t>(i)] = AudioClip::FromBytes(wav, "sfx" + std::to_string(i));
    }
    return out;
}

void SFXManager::ResetForTesting() {
    tables() = Tables{};
    _volume = 0.4f;
    instance = nullptr;
}
