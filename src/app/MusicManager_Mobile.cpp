/*
 * Plays one music track at a time over two audio sources, fading from one to the other. PlayMusic
 * records the wanted id in isPlaying, then goes straight to MusicLoaded when the clip is in
 * memory, or through DownloadAndPlay when it is not. MusicLoaded compares the clip's length with
 * the announced one, then either cross-fades to it and arms the end-of-track timer, or downloads
 * it again. Init has to run first, since it sizes the clip and retry tables that PlayMusic checks
 * ids against.
 */
#include "app/MusicManager_Mobile.h"

#include <cmath>

#include "app/WWWLoadElement.h"
#include "foundation/Logger.h"
#include "foundation/SetTimeout.h"
#include "foundation/Texte.h"
#include "net/ParamServeur.h"

std::string MusicManager_Mobile::AdresseMusique(int id) {
    const auto& u = ParamServeur::URL_MUSIQUES;
    // Entry 0 is the base address, so ids start at 1: with 5 entries, ids 1 to 4 have an address.
    // Testing id < 1 first keeps a negative id out of the unsigned cast.
    if (id < 1 || static_cast<std::size_t>(id) >= u.size()) return {};
    // The served files are the constant-bit-rate encodings.
    std::string url = Texte::Replace(u[0] + u[static_cast<std::size_t>(id)], {"musiques/"}, {"musiques/cbr/"});
    return ParamServeur::AvecPrefixe(url);
}

MusicManager_Mobile::MusicManager_Mobile(AudioSource* s0, AudioSource* s1) : source_0(s0), source_1(s1) {}

void MusicManager_Mobile::Init(const std::vector<float>* lengths, const std::vector<float>* volumes) {
    // One slot per address entry: every track in memory goes, every count restarts.
    audioClips.assign(ParamServeur::URL_MUSIQUES.size(), nullptr);
    retries.assign(ParamServeur::URL_MUSIQUES.size(), 0);
    // Just the pointers are kept, so both vectors must stay alive until the next Init or the end
    // of this object.
    lengths_ = lengths;
    volumes_ = volumes;
}

float MusicManager_Mobile::length(int id) const {
    // The 0 given for an unknown id makes MusicLoaded skip its length comparison.
    if (!lengths_ || id < 0 || static_cast<std::size_t>(id) >= lengths_->size()) return 0;
    return (*lengths_)[static_cast<std::size_t>(id)];
}

float MusicManager_Mobile::volumeOf(int id) const {
    if (!volumes_ || id < 0 || static_cast<std::size_t>(id) >= volumes_->size()) return 0;
    return (*volumes_)[static_cast<std::size_t>(id)];
}

void MusicManager_Mobile::SetVolume(float value) {
    _volume = value;
    if (!source_0 || !source_1) return;
    // A fade still running would overwrite the volumes set below.
    source_0->KillFade(true);
    source_1->KillFade(true);
    Current()->volume = _maxVolume * _volume;
    Other()->volume = 0;
}

void MusicManager_Mobile::PlayMusic(int id, const std::string& url, bool loop, platform::Callback onComplete) {
    if (id == isPlaying) return;
    if (id < 0 || static_cast<std::size_t>(id) >= audioClips.size() || url.empty()) {
        // No such track: nothing plays, and a caller waiting for its end goes on.
        Logger::LogError("[MusicManager] no music track", id);
        onComplete();
        return;
    }
    isPlaying = id;
    // The previous track's end timer and callback go before the new track loads, so the old end is
    // not reported during the new track.
    SetTimeout::Remove(platform::Callback::bind<&MusicManager_Mobile::OnComplete>(this));
    OnMusicCompleteAction = {};
    if (audioClips[static_cast<std::size_t>(id)])
        MusicLoaded(id, url, loop, std::move(onComplete));
    else
        DownloadAndPlay(id, url, loop, std::move(onComplete), false);
}

void MusicManager_Mobile::DownloadAndPlay(int id, const std::string& url, bool loop, platform::Callback onComplete,
                                          bool forceReload) {
    // A track missing from the cache sends the current one to volume 0 at once, on the same
    // source. A cached one leaves it playing until MusicLoaded cross-fades.
    if (!WWWLoadElement::IsAvailableInCache(url)) CrossFade(nullptr, false, 0, FONDU, false);
    auto fin = MusicLoader::OnComplete::lambda(this, [this, id, url, loop, onComplete](const std::shared_ptr<AudioClip>& c) {
        // The clip is stored even if another track was asked for meanwhile; MusicLoaded then
        // ignores it, but a later PlayMusic finds it in memory. The bounds test covers an Init
        // that shrank the table during the download.
        if (static_cast<std::size_t>(id) < audioClips.size()) audioClips[static_cast<std::size_t>(id)] = c;
        MusicLoaded(id, url, loop, onComplete);
    });
    loader->AddToLoad(url, fin, {}, true, forceReload, true);
    loader->Prioritize(url);
    loader->Start();
}

void MusicManager_Mobile::MusicLoaded(int id, const std::string& url, bool loop, platform::Callback onComplete) {
    if (id != isPlaying || static_cast<std::size_t>(id) >= audioClips.size()) return;
    const auto clip = audioClips[static_cast<std::size_t>(id)];
    const float longueur = clip ? static_cast<float>(clip->length()) : -1.f;
    const float attendue = length(id);
    // A clip passes when either length is unknown or both agree within 2 s. With 90 s announced,
    // 88.5 s passes and 60 s is fetched again.
    if (clip && (longueur <= 0 || attendue <= 0.1f || std::fabs(longueur - attendue) <= 2.f)) {
        CrossFade(clip, loop, volumeOf(id), FONDU, true);
        if (onComplete.alive()) {
            OnMusicCompleteAction = onComplete;
            SetTimeout::Add(platform::Callback::bind<&MusicManager_Mobile::OnComplete>(this), attendue);
        }
        return;
    }
    auto& essais = retries[static_cast<std::size_t>(id)];
    const auto& u = ParamServeur::URL_MUSIQUES;
    Logger::LogError("Reload music", id, attendue, longueur, essais, u.empty() ? std::string() : u[0] + u[static_cast<std::size_t>(id)]);
    ++essais;
    // The count goes up before this test: failures 1 to 4 each start a forced reload, the fifth
    // makes it 5 and gives up. A success does not reset it; Init does.
    if (essais <= MAX_RELOADS) {
        DownloadAndPlay(id, url, loop, std::move(onComplete), true);
        return;
    }
    if (onComplete.alive()) {
        Logger::LogError("Reload music - max retries atteint", id, attendue, longueur, essais);
        onComplete();
    }
}

void MusicManager_Mobile::OnComplete() {
    // The copy keeps the callback alive while it runs, since it may call PlayMusic, which clears
    // the member.
    auto action = OnMusicCompleteAction;
    action();
}

void MusicManager_Mobile::CrossFade(std::shared_ptr<AudioClip> clip, bool loop, float maxVolume, float fadingTime,
                                    bool changeSource) {
    _maxVolume = maxVolume;
    // With _volume 0.5 and maxVolume 0.8 the target is 0.4. ResumeMusic restores this value after
    // a pause.
    _currentVolume = _volume * maxVolume;
    if (!source_0 || !source_1) return;
    source_0->KillFade(true);
    source_1->KillFade(true);
    // The outgoing source must be read before _isFirst flips, because Current() then names the
    // incoming one.
    AudioSource* ancienne = Current();
    ancienne->FadeVolume(0, fadingTime, platform::Callback::lambda(this, [ancienne] { ancienne->Stop(); }));
    if (changeSource) _isFirst = !_isFirst;
    AudioSource* s = Current();
    s->clip = std::move(clip);
    s->loop = loop;
    s->Play();
    s->FadeVolume(_currentVolume, fadingTime);
    syncOutput();
}

void MusicManager_Mobile::StopMusic() {
    // No track has id -1, so a download still running is ignored by MusicLoaded, and the same
    // track can be asked for again.
    isPlaying = -1;
    CrossFade(nullptr, false, 0, FONDU, false);
}

// isPlaying is kept, so a later PlayMusic with the same id returns early.
void MusicManager_Mobile::FadeOutCurrentMusic() { CrossFade(nullptr, false, 0, FONDU, false); }

void MusicManager_Mobile::PauseMusic() {
    if (!source_0 || !source_1) return;
    // A running fade would make a paused track audible again.
    source_0->KillFade(true);
    source_1->KillFade(true);
    source_0->volume = 0;
    source_1->volume = 0;
    syncOutput();
}

void MusicManager_Mobile::ResumeMusic() {
    if (!source_0 || !source_1) return;
    // The other source stays at 0, so a cross-fade cut by the pause resumes with the incoming
    // track alone, at its full target.
    Current()->volume = _currentVolume;
    syncOutput();
}

void MusicManager_Mobile::PreloadMusics(const std::vector<int>& ids, platform::Delegate<float> onProgress,
                                        platform::Callback onComplete) {
    // Finished preload queues are dropped here, never from inside their callbacks.
    std::erase_if(preloads_, [](const auto& l) { return l->Disposed(); });
    auto l = std::make_unique<MusicLoader>();
    // The raw pointer stays valid after the move below, which hands over ownership and leaves the
    // loader where it is.
    MusicLoader* q = l.get();
    q->allProgress = std::move(onProgress);
    q->allLoaded = platform::Callback::lambda(this, [q, onComplete] {
        q->Dispose();
        onComplete();
    });
    preloads_.push_back(std::move(l));
    for (int id : ids) {
        const std::string url = AdresseMusique(id);
        if (url.empty()) {
            Logger::LogError("[MusicManager] no music track to preload", id);
            continue;
        }
        // No per-track callback is given, so audioClips stays untouched and PlayMusic still goes
        // through DownloadAndPlay for these tracks.
        q->AddToPreload(url, {}, {}, true, false, true);
    }
    q->Start();
}

void MusicManager_Mobile::Update(double) { syncOutput(); }

void MusicManager_Mobile::syncOutput() {
    for (AudioSource* s : {source_0, source_1})
        if (s) s->Sync();
}
