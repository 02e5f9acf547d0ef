#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/AudioBackend.h"

// A sound held by the audio output, released with its last owner.
class AudioClip {
public:
    // Null when the bytes are not a clip the output can read.
    static std::shared_ptr<AudioClip> FromBytes(std::span<const std::uint8_t> bytes, const std::string& name);

    AudioClip(platform::AudioBackend* backend, platform::ClipId id, double length, std::string name);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    platform::ClipId id() const { return id_; }
    // Seconds.
    double length() const { return length_; }
    const std::string& name() const { return name_; }
    // False once the output it was loaded into has been replaced.
    bool playable() const { return &platform::audio() == backend_; }
    // Readies it for the output now, so its first play costs no more than the others.
    void prepare() const;

private:
    platform::AudioBackend* backend_;
    platform::ClipId id_;
    double length_;
    std::string name_;
};
