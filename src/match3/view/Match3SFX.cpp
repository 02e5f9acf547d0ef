/*
 * Plays the level's sounds through a static reference to the player, which Awake sets and
 * OnDestroy clears. The play calls end in doPlay, which checks the id and the clip, picks a source
 * through source() and plays a one-shot on it. The volume is static, so it outlives a player, and
 * takeSources gives it to the next one's sources.
 */
#include "match3/view/Match3SFX.h"

#include "app/SFXManager.h"

#include <algorithm>

#include "match3/model/LevelLinks.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

void Match3SFX::Awake() { instance_ = this; }

void Match3SFX::Start() { takeSources(); }

void Match3SFX::OnDestroy() {
    // A newer level's player may already have taken over: leave it alone.
    if (instance_.get() == this) instance_ = nullptr;
}

void Match3SFX::takeSources() {
    sources.clear();
    for (platform::GameObject* o : gameObject().engine().findAllWithTag(SourceTag))
        if (auto* s = o->getComponent<AudioSource>()) {
            s->volume = _volume;
            sources.emplace_back(s);
        }
    lastSrc = 0;
}

AudioSource* Match3SFX::source() {
    // Sources that are gone are dropped first; if none is left, the scene is searched once more.
    std::erase_if(sources, [](const platform::Ref<AudioSource>& s) { return !s; });
    if (sources.empty()) takeSources();
    if (sources.empty()) return nullptr;
    const int n = static_cast<int>(sources.size());
    for (int i = 0; i < n; ++i)
        if (!sources[static_cast<std::size_t>(i)]->isPlaying()) {
            lastSrc = i;
            return sources[static_cast<std::size_t>(i)].get();
        }
    // All are busy, so take the next in turn. With 3 sources, 0 leads to 1 and 2 back to 0; an
    // index left too high after sources were dropped goes to 0 as well.
    lastSrc = lastSrc + 1 >= n || lastSrc < 0 ? 0 : lastSrc + 1;
    return sources[static_cast<std::size_t>(lastSrc)].get();
}

float Match3SFX::doPlay(int id) {
    PlayFXHook(id);
    Match3SFX* player = Instance();
    if (!player || id < 0 || id >= SonsMatch3Table::Count) return 0;
    const auto& clip = player->clips[static_cast<std::size_t>(id)];
    if (!clip) return 0;
    AudioSource* src = player->source();
    if (!src) return 0;
    src->PlayOneShot(clip, SonsMatch3Table::Volume(id));
    return static_cast<float>(clip->length());
}

void Match3SFX::SetVolume(float value) {
    // A value of 1 gives 0.4, the volume the field starts with.
    _volume = value * 0.4f;
    if (Match3SFX* player = Instance())
        for (auto& s : player->sources)
            if (s) s->volume = _volume;
}

namespace {
void joueSon(int id) { Match3SFX::PlayFX(id); }
// The board rules play their sounds through this player once it is in the binary.
[[maybe_unused]] const bool sonDonne = (LevelLinks::JoueSon = platform::Delegate<int>::bindStatic<&joueSon>(), true);
}  // namespace

// The level's sounds follow the interface sounds' volume, as the sound switch sets it.
void Match3SFX::InstallHooks() { SFXManager::VolumeSuivi = platform::Delegate<float>::bindStatic<&Match3SFX::SetVolume>(); }
