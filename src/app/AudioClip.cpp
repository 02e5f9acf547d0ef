/*
 * Loads sounds into the current audio output and unloads them with their owner, provided that
 * output is still the one in use.
 */
#include "app/AudioClip.h"

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::span<const std::uint8_t> bytes, const std::string& name) {
    auto& out = platform::audio();
    const platform::ClipId id = out.loadClip(bytes, name);
    if (!id) return nullptr;
    return std::make_shared<AudioClip>(&out, id, out.clipLength(id), name);
}

AudioClip::AudioClip(platform::AudioBackend* backend, platform::ClipId id, double length, std::string name)
    : backend_(backend), id_(id), length_(length), name_(std::move(name)) {}

void AudioClip::prepare() const {
    if (playable()) backend_->prepareClip(id_);
}

AudioClip::~AudioClip() {
    // After an output change the id means nothing to the new output, so nothing is unloaded.
    if (playable()) backend_->unloadClip(id_);
}
