#pragma once
#include <memory>
#include <vector>

#include "platform/Component.h"

namespace platform {
class Engine;
namespace ui {
class Animator;
class Image;
class ParticleSystem;
class RichTextLabel;
}  // namespace ui
}  // namespace platform

class AudioClip;
class AudioSource;

// The show-case of the effects the level and feature screens are made of:
// particle bursts, looping glows (one under a mask), an animator cycling its
// states, sounds on several sources at their own volumes and a music
// cross-fade between two sources, each with a gauge of its volume.
class EffectsScene : public platform::Component {
public:
    // Builds the screen under a new root canvas of the current engine.
    static EffectsScene* build(platform::Engine& engine);

    std::vector<platform::ui::ParticleSystem*> bursts;
    std::vector<platform::ui::ParticleSystem*> glows;
    platform::ui::Animator* cochon = nullptr;
    platform::ui::RichTextLabel* etatCochon = nullptr;
    std::vector<AudioSource*> sons;        // three sources at their own volumes
    AudioSource* musiqueA = nullptr;       // the cross-fade's two tracks
    AudioSource* musiqueB = nullptr;
    std::vector<platform::ui::Image*> jauges;  // one per source above, in that order
    std::vector<platform::ui::RichTextLabel*> labels;

    // Seconds between two rounds of bursts, and between two cross-fades.
    static constexpr double kCycleBursts = 1.6;
    static constexpr double kCycleFondu = 4.0;

    void OnEtatCochon(const std::string& etat);
    void OnSaut();

protected:
    void Update() override;

private:
    void jouerBursts();
    void fondu();
    std::vector<std::shared_ptr<AudioClip>> clips_;
    double tBursts_ = 0, tSons_ = 0, tFondu_ = 0;
    int prochainSon_ = 0;
    bool versB_ = true;
};
