/*
 * Times a title's lights and swaps its two texts. Starting sets the flag that lets the per-frame
 * update count time; stopping clears it and puts the first text back.
 */
#include "ui/TitreChenillard.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

void TitreChenillard::SetTitre(const std::string& titre) {
    _titre1 = titre;
    show(_titre1);
}

void TitreChenillard::StartLights(int seed) {
    _started = true;
    const int n = static_cast<int>(lights.size());
    for (int i = 0; i < n; ++i) {
        UIMovieClip* clip = lights[static_cast<std::size_t>(i)].get();
        if (!clip) continue;
        clip->IsPlaying = true;
        // Spreads the clips' clocks so that they step at different moments. With seed 9 and 8
        // lights, light 0 gets 72 % 10 = 2, so 2/8 of a frame time, and light 7 gets 9/8.
        clip->SetTime(clip->FrameTime * static_cast<float>((seed * (n - i)) % (n + 2)) / static_cast<float>(n));
    }
}

void TitreChenillard::StopLights() {
    _started = false;
    for (auto& l : lights)
        if (UIMovieClip* clip = l.get()) clip->Stop(9);
    _titreActu = false;
    show(_titre1);
}

void TitreChenillard::Update() {
    if (!_started || _titre2.empty()) return;
    _time += static_cast<float>(gameObject().engine().time().deltaTime);
    if (_time <= alternanceTitre) return;
    _time = 0;
    show(_titreActu ? _titre1 : _titre2);
    _titreActu = !_titreActu;
}
