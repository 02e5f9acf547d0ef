/*
 * Builds a show-case of particles, a chained animation and mixed sounds, then keeps it running
 * from Update. The build step lays out four rows from top to bottom, files each moving part in the
 * scene's lists and starts the music and the first bursts. Update runs separate timers for the
 * bursts, the notes and the music cross-fade, then copies the source volumes into the gauges.
 * Gauges and sources are paired by index, so both must be listed in the same order: the three
 * notes, track A, track B.
 */
#include "app/EffectsScene.h"

#include <string>
#include <utility>

#include "app/AudioClip.h"
#include "app/AudioSource.h"
#include "platform/ArtSprites.h"
#include "platform/Engine.h"
#include "platform/PlaceholderArt.h"
#include "platform/WavFormat.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "ui/BoutonIcones.h"
#include "ui/MyCanvasScaler.h"
#include "ui/SceneBuilding.h"

namespace {

using platform::ArtCatalog;
using platform::ArtSprites;
using platform::GameObject;
using platform::TextAlign;
using platform::tween::Ease;
using platform::ui::AnimationClip;
using platform::ui::Animator;
using platform::ui::Color;
using platform::ui::Image;
using platform::ui::ParticleSystem;
using platform::ui::RectTransform;
using platform::ui::RichTextLabel;
using platform::ui::Vec2;
using SceneBuilding::rect;
using SceneBuilding::rgb;
using SceneBuilding::stretch;

Image* image(GameObject* parent, const std::string& name, const std::string& sprite, Vec2 size, Vec2 pos,
             Color color = Color::white()) {
    auto* i = SceneBuilding::addImage(rect(parent, name, size, pos), sprite, color);
    // These pictures are decoration and must not catch taps.
    i->setRaycastTarget(false);
    return i;
}

RichTextLabel* label(EffectsScene* scene, GameObject* parent, const std::string& name, const std::string& text,
                     Vec2 size, Vec2 pos, float fontSize, TextAlign align = TextAlign::Center,
                     const std::string& material = "") {
    auto* l = rect(parent, name, size, pos)->addComponent<RichTextLabel>();
    l->setText(text);
    l->setFontSize(fontSize);
    l->setAlignment(align);
    l->setMaterial(material);
    l->setVerticalAlignment(platform::TextVerticalAlign::Middle);
    l->setRaycastTarget(false);
    // Each label made here is also listed in the scene, so its texts can be reached without
    // searching the object tree.
    scene->labels.push_back(l);
    return l;
}

ParticleSystem* emitter(GameObject* parent, const std::string& name, const std::string& sprite, Vec2 pos,
                        std::uint64_t seed) {
    // The emitter only needs a position, so its rectangle is nominal. Callers pass a different
    // fixed seed each time, and start the system either with Play or through playOnAwake.
    auto* p = rect(parent, name, {10, 10}, pos)->addComponent<ParticleSystem>();
    p->sprite = ArtSprites::get(sprite);
    p->seed = seed;
    return p;
}

// A panel with its title, the frame of one row of the show-case.
GameObject* panel(EffectsScene* scene, GameObject* root, const std::string& name, const std::string& title,
                  float y, float height) {
    auto* back = image(root, name, "panel/popup", {720, height}, {0, y}, rgb(96, 74, 170));
    // The title is placed from the panel's centre, 28 units below the top edge: a height of 220
    // puts it at y = 82.
    label(scene, &back->gameObject(), "Titre", title, {680, 40}, {0, height / 2 - 28}, 28, TextAlign::Center,
          "BubCyrilic_Butons");
    return &back->gameObject();
}

// A volume gauge: a dark track and a bar whose width follows a volume.
Image* gauge(GameObject* parent, const std::string& name, Vec2 pos, Color color) {
    auto* track = image(parent, name, "ui/white", {220, 18}, pos, rgb(40, 30, 70));
    auto* bar = image(&track->gameObject(), "Barre", "ui/white", {220, 18}, {}, color);
    auto& rt = bar->rectTransform();
    // Anchored to the track's left edge over its full height, with the pivot on the left, the bar
    // grows rightwards and its width is simply the x of its size delta.
    rt.setAnchors({0, 0}, {0, 1});
    rt.setPivot({0, 0.5f});
    rt.setAnchoredPosition({0, 0});
    // The bar starts with no width; Update gives it one from the source's volume. A y of 0 means
    // exactly the track's height.
    rt.setSizeDelta({0, 0});
    return bar;
}

std::shared_ptr<AudioClip> tone(double hz, double seconds, const std::string& name) {
    // The sound is synthesised in memory as WAV bytes, so the show-case needs no audio file.
    return AudioClip::FromBytes(platform::makeToneWav(hz, seconds, 6000), name);
}

}  // namespace

EffectsScene* EffectsScene::build(platform::Engine& engine) {
    GameObject* root = engine.createObject("EffectsCanvas");
    root->addComponent<platform::ui::Canvas>();
    root->addComponent<platform::ui::CanvasScaler>();
    root->addComponent<Layout::MyCanvasScaler>();
    // The component comes before the content because the helpers below add to its lists.
    auto* scene = root->addComponent<EffectsScene>();

    auto* bg = image(root, "Background", "ui/white", {0, 0}, {}, rgb(38, 30, 78));
    // The background was created with a zero size; stretch makes it follow its parent.
    stretch(&bg->gameObject());
    auto* header = image(root, "Header", "panel/header", {720, 84}, {0, 460});
    label(scene, &header->gameObject(), "Titre", "Effets", {680, 70}, {0, 2}, 44, TextAlign::Center,
          "BubCyrilic_OutlineShadow");

    // Row 1: one-shot bursts, played again each cycle.
    GameObject* row = panel(scene, root, "Explosions", "Explosions", 300, 220);
    {
        auto* p = emitter(row, "Etincelles", "fx/spark", {-230, -20}, 11);
        p->main.duration = 0.3f;
        p->main.startLifetime = {0.6f, 1.0f};
        p->main.startSpeed = {90, 220};
        p->main.startSize = {10, 26};
        p->main.startRotation = {0, 90};
        p->main.angularVelocity = {-180, 180};
        p->main.startColorA = rgb(255, 230, 90);
        p->main.startColorB = rgb(255, 120, 40);
        // Gravity bends the sparks back down: one sent straight up at 220 stops rising after about
        // 0.85 s, within the longest life of 1 s.
        p->main.gravity = {0, -260};
        // With no steady rate, the 30 sparks of a round all come from the burst at time 0.
        p->emission.rateOverTime = 0;
        p->emission.bursts.push_back({0, 30});
        p->shape.shape = ParticleSystem::Shape::Circle;
        p->shape.radius = 8;
        // A spark stays opaque for the first 70% of its life and then fades, so it does not vanish
        // abruptly.
        p->colorOverLifetime.keys = {{0, Color::white()}, {0.7f, Color::white()}, {1, Color{1, 1, 1, 0}}};
        scene->bursts.push_back(p);

        auto* s = emitter(row, "Etoiles", "fx/star", {0, -10}, 12);
        s->main.duration = 0.4f;
        s->main.startLifetime = {0.8f, 1.2f};
        s->main.startSpeed = {60, 150};
        s->main.startSize = {18, 34};
        s->main.startColorA = rgb(255, 250, 200);
        s->main.startColorB = rgb(120, 220, 255);
        s->emission.rateOverTime = 0;
        s->emission.bursts.push_back({0, 12});
        // The second burst must fall within the 0.4 s duration; at 0.2 s it brings the round to 20
        // stars.
        s->emission.bursts.push_back({0.2f, 8});
        s->shape.shape = ParticleSystem::Shape::Point;
        s->sizeOverLifetime.keys = {{0, 0.4f}, {0.2f, 1}, {1, 0.2f}};
        s->colorOverLifetime.keys = {{0, Color::white()}, {1, Color{1, 1, 1, 0}}};
        scene->bursts.push_back(s);

        auto* b = emitter(row, "Bulles", "fx/bubble", {230, -55}, 13);
        b->main.duration = 0.8f;
        b->main.startLifetime = {1.0f, 1.4f};
        b->main.startSpeed = {60, 120};
        b->main.startSize = {18, 36};
        b->main.startColorA = rgb(210, 245, 255);
        b->main.startColorB = rgb(160, 210, 255);
        // Bubbles have no burst: 30 a second over 0.8 s gives about 24 in a round.
        b->emission.rateOverTime = 30;
        b->shape.shape = ParticleSystem::Shape::Cone;
        b->shape.angle = 18;
        b->shape.radius = 30;
        b->colorOverLifetime.keys = {{0, Color{1, 1, 1, 0.4f}}, {0.1f, Color::white()}, {0.7f, Color::white()},
                                     {1, Color{1, 1, 1, 0}}};
        scene->bursts.push_back(b);
        const std::pair<const char*, float> noms[] = {{"Étincelles", -230}, {"Étoiles", 0}, {"Bulles", 230}};
        // The names use the same x positions as the three emitters above them.
        for (const auto& [nom, x] : noms) label(scene, row, std::string("Nom ") + nom, nom, {200, 30}, {x, -92}, 20);
    }

    // Row 2: looping glows behind icons, the right one under a mask.
    row = panel(scene, root, "Lueurs", "Lueurs", 80, 200);
    {
        auto glow = [&](GameObject* parent, const std::string& name, Vec2 pos, Color a, Color b, std::uint64_t seed) {
            auto* g = emitter(parent, name, "fx/glow", pos, seed);
            g->main.loop = true;
            g->main.duration = 1;
            g->main.startLifetime = 1.2f;
            g->main.startSpeed = {4, 14};
            g->main.startSize = {60, 110};
            g->main.startColorA = a;
            g->main.startColorB = b;
            // The looping systems start by themselves, since jouerBursts only handles the list of
            // one-shot systems.
            g->main.playOnAwake = true;
            // At 14 a second and a life of 1.2 s, about 17 particles overlap, which makes the glow
            // look continuous.
            g->emission.rateOverTime = 14;
            g->shape.shape = ParticleSystem::Shape::Circle;
            g->shape.radius = 12;
            // Opacity is zero at both ends of a particle's life and peaks at 0.7, so the large
            // sprites neither pop in nor cut out.
            g->colorOverLifetime.keys = {{0, Color{1, 1, 1, 0}}, {0.3f, Color{1, 1, 1, 0.7f}}, {1, Color{1, 1, 1, 0}}};
            scene->glows.push_back(g);
            return g;
        };
        // Each glow is created before the icon at the same position, so that the icon lies over
        // it.
        glow(row, "LueurCoupe", {-220, -15}, rgb(255, 220, 80), rgb(255, 160, 40), 21);
        image(row, "Coupe", ArtCatalog::iconSprite(BoutonIcones::COUPE), {64, 64}, {-220, -15});
        glow(row, "LueurGemme", {0, -15}, rgb(120, 220, 255), rgb(200, 120, 255), 22);
        image(row, "Gemme", ArtCatalog::iconSprite(BoutonIcones::GEM), {64, 64}, {0, -15});
        // Sparkles that stay inside their window.
        auto* fenetre = image(row, "Fenetre", "ui/white", {180, 110}, {220, -15}, rgb(60, 40, 110));
        // The mask clips what lies under this object, so the emitter has to be a child of the
        // window.
        fenetre->gameObject().addComponent<platform::ui::RectMask2D>();
        // The window reaches 55 units below its centre, so sparkles born at -60 start hidden and
        // rise into view.
        auto* sp = emitter(&fenetre->gameObject(), "Paillettes", "fx/spark", {0, -60}, 23);
        sp->main.loop = true;
        sp->main.duration = 1;
        sp->main.playOnAwake = true;
        sp->main.startLifetime = {0.8f, 1.4f};
        sp->main.startSpeed = {70, 130};
        sp->main.startSize = {10, 22};
        sp->main.startColorA = rgb(255, 255, 255);
        sp->main.startColorB = rgb(255, 210, 120);
        sp->emission.rateOverTime = 40;
        sp->shape.shape = ParticleSystem::Shape::Rectangle;
        // The source is wider than the 180-unit window, 10 units on each side, so the sparkles
        // also fill its edges.
        sp->shape.size = {200, 4};
        sp->shape.angle = 12;
        scene->glows.push_back(sp);
    }

    // Row 3: the piggy, cycling jump, head shake and rest.
    row = panel(scene, root, "Animation", "Animation", -130, 200);
    {
        // The clips below move this parent through the empty path and the child through "Tete", so
        // renaming that child would break its rotation track.
        GameObject* pig = rect(row, "Cochon", {90, 90}, {-160, -20});
        image(pig, "Corps", ArtCatalog::iconSprite(BoutonIcones::TIRELIRE), {90, 90}, {});
        image(pig, "Tete", "fx/star", {30, 30}, {28, 30}, rgb(255, 230, 120));
        auto* a = pig->addComponent<Animator>();
        // Each state names the next one, which closes a ring of jump, head shake and rest with
        // clips of 0.6, 1.2 and 0.8 s, 2.6 s in all. The jump's positions are absolute: it starts
        // and ends at the pig's own place (-160, -20) and peaks 50 units higher. Moving the pig
        // therefore means changing these keys too.
        a->addState({"cochonSaut",
                     AnimationClip(0.6f)
                         .anchoredPosition("", {{0, {-160, -20}}, {0.3f, {-160, 30}, Ease::OutQuad},
                                                {0.6f, {-160, -20}, Ease::InQuad}})
                         .scale("", {{0, {1.1f, 0.9f}}, {0.15f, {0.95f, 1.1f}}, {0.5f, {1, 1}}, {0.6f, {1.1f, 0.9f}}})
                         .event(0, "saut", platform::Callback::bind<&EffectsScene::OnSaut>(scene)),
                     false, "TeteQuiBouge", 1});
        // The body tilts 12 degrees each way while "Tete" makes a full turn; both end in the pose
        // they began with, so the next state starts without a jolt.
        a->addState({"TeteQuiBouge",
                     AnimationClip(1.2f)
                         .rotation("", {{0, 0}, {0.3f, 12, Ease::InOutQuad}, {0.9f, -12, Ease::InOutQuad}, {1.2f, 0}})
                         .rotation("Tete", {{0, 0}, {0.6f, 180}, {1.2f, 360}}),
                     false, "Repos", 1});
        a->addState({"Repos", AnimationClip(0.8f).scale("", {{0, {1, 1}}, {0.4f, {1.05f, 1.05f}}, {0.8f, {1, 1}}}),
                     false, "cochonSaut", 1});
        // This must be the name of a state added above; the label created below starts with the
        // matching text.
        a->defaultState = "cochonSaut";
        a->addStateListener(platform::Delegate<const std::string&>::bind<&EffectsScene::OnEtatCochon>(scene));
        scene->cochon = a;
        scene->etatCochon = label(scene, row, "Etat", "Saut", {300, 40}, {110, -20}, 30);
    }

    // Row 4: three sources at their own volumes, and the music cross-fade.
    row = panel(scene, root, "Sons", "Sons et fondu musical", -340, 190);
    {
        const float volumes[3] = {0.3f, 0.6f, 0.9f};
        const char* noms[3] = {"Source 1", "Source 2", "Source 3"};
        for (int i = 0; i < 3; ++i) {
            auto* s = row->addComponent<AudioSource>();
            s->volume = volumes[i];
            scene->sons.push_back(s);
            const float y = 25 - i * 34.0f;
            label(scene, row, std::string("Nom") + noms[i], noms[i], {120, 30}, {-280, y}, 20, TextAlign::Left);
            // The gauge is added in the same pass as its source, which keeps both at the same
            // index.
            scene->jauges.push_back(gauge(row, std::string("Jauge") + std::to_string(i + 1), {-105, y},
                                          rgb(120, 220, 120)));
        }
        // Clips are used by position: 0 to 2 are the notes, 3 and 4 the music tracks, 5 the jump.
        // A new clip belongs at the end.
        scene->clips_ = {tone(523, 0.25, "do"), tone(659, 0.25, "mi"), tone(784, 0.25, "sol"),
                         tone(220, 4, "piste A"), tone(330, 4, "piste B"), tone(392, 0.15, "saut")};
        scene->musiqueA = row->addComponent<AudioSource>();
        scene->musiqueB = row->addComponent<AudioSource>();
        struct Piste {
            AudioSource* source;
            std::shared_ptr<AudioClip> clip;
            const char* nom;
            float y;
        };
        for (const Piste& p : {Piste{scene->musiqueA, scene->clips_[3], "Piste A", 25},
                               Piste{scene->musiqueB, scene->clips_[4], "Piste B", -25}}) {
            p.source->clip = p.clip;
            p.source->loop = true;
            label(scene, row, std::string("Nom") + p.nom, p.nom, {110, 30}, {75, p.y}, 20, TextAlign::Left);
            // The music gauges follow the three note gauges, A before B, the order in which Update
            // lists the sources.
            scene->jauges.push_back(gauge(row, std::string("Jauge") + p.nom, {235, p.y}, rgb(255, 180, 80)));
        }
        scene->musiqueA->volume = 0.5f;
        // Track B plays from the start at zero volume, so a cross-fade only has to change volumes
        // and never starts a track.
        scene->musiqueB->volume = 0;
        scene->musiqueA->Play();
        scene->musiqueB->Play();
    }
    // The first round plays at once instead of after a whole cycle.
    scene->jouerBursts();
    return scene;
}

void EffectsScene::jouerBursts() {
    // A new round even while the last one's particles still fly.
    for (auto* p : bursts) {
        // An emitter still producing particles is left to finish its round; the others are stopped
        // and started afresh.
        if (p->isEmitting()) continue;
        p->Stop();
        p->Play();
    }
}

void EffectsScene::fondu() {
    // The quiet track comes up while the loud one goes down: both sound meanwhile.
    AudioSource* monte = versB_ ? musiqueB : musiqueA;
    // versB_ tells which track rises next: B when true, A when false. The other one always falls,
    // and the flag flips after each fade.
    AudioSource* baisse = versB_ ? musiqueA : musiqueB;
    // The rising track goes to 0.5, the level track A was given at the start, so both tracks peak
    // equally.
    monte->FadeVolume(0.5f, 2);
    baisse->FadeVolume(0, 2);
    versB_ = !versB_;
}

void EffectsScene::OnEtatCochon(const std::string& etat) {
    // The state listener is bound before the label is created, so a change may arrive while there
    // is none.
    if (!etatCochon) return;
    etatCochon->setText(etat == "cochonSaut" ? "Saut" : etat == "TeteQuiBouge" ? "Tête qui bouge" : "Repos");
}

void EffectsScene::OnSaut() {
    // The jump sound shares the last note source and is played as a one-shot, so it does not
    // replace that source's own clip. The size test covers index 5.
    if (!sons.empty() && clips_.size() > 5) sons.back()->PlayOneShot(clips_[5], 0.5f);
}

void EffectsScene::Update() {
    const double dt = gameObject().engine().time().deltaTime;
    tBursts_ += dt;
    if (tBursts_ >= kCycleBursts) {
        // The timer restarts from zero, so a very long frame triggers one round rather than
        // several in a row.
        tBursts_ = 0;
        jouerBursts();
    }
    tSons_ += dt;
    if (tSons_ >= 0.5 && clips_.size() > 2) {
        tSons_ = 0;
        // One index picks both source and clip, so the notes sound at rising volumes: the first at
        // 0.3, the second at 0.6, the third at 0.9.
        sons[static_cast<std::size_t>(prochainSon_)]->PlayOneShot(clips_[static_cast<std::size_t>(prochainSon_)]);
        // The index runs 0, 1, 2, 0, matching the three sources and the first three clips.
        prochainSon_ = (prochainSon_ + 1) % 3;
    }
    tFondu_ += dt;
    if (tFondu_ >= kCycleFondu) {
        tFondu_ = 0;
        fondu();
    }
    // Each gauge shows its source's volume, brighter while the source sounds.
    std::vector<AudioSource*> toutes(sons.begin(), sons.end());
    // Appending A and then B gives the five sources the order of the gauges.
    toutes.push_back(musiqueA);
    toutes.push_back(musiqueB);
    // The shorter list sets the limit, so a missing gauge or source is skipped instead of read out
    // of range.
    for (std::size_t i = 0; i < toutes.size() && i < jauges.size(); ++i) {
        auto& rt = jauges[i]->rectTransform();
        // 220 is the full width of the track: a volume of 0.3 gives a bar of 66. During a fade the
        // two music bars move in opposite directions.
        rt.setSizeDelta({220 * toutes[i]->volume, 0});
        Color c = jauges[i]->color();
        // Only the opacity changes, so each bar keeps the colour it was built with.
        jauges[i]->setColor(c.withAlpha(toutes[i]->isPlaying() ? 1.0f : 0.45f));
    }
}
