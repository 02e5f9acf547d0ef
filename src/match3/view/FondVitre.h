#pragma once
#include <array>
#include <memory>
#include <vector>

#include "match3/runtime/LevelScreenState.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Color.h"
#include "platform/ui/Vector.h"

namespace platform::ui {
class Image;
class RectTransform;
class ParticleSystem;
class Sprite;
}  // namespace platform::ui

// The glass panel's moves gauge: a glass of purple liquid filled to
// min(moves, 5) / 5, with bubbles while moves are left; an animated
// mushroom once the level is won; an empty, idle glass before the level
// starts and between levels (its texts hidden). Driven by class-wide flags
// the level controller and the level-start effects set.
class FondVitre : public platform::Component {
public:
    std::shared_ptr<platform::ui::Sprite> ChampiSprite, baseSprite;
    std::vector<std::shared_ptr<platform::ui::Sprite>> mesImagesDeChampiSprite;
    platform::Ref<platform::ui::Image> Vitre{}, Fond{}, FondNoir{};
    // Their alphas as the scene gives them, the won look's fade comes back to.
    std::array<float, 3> AlphasPropres{1, 1, 1};
    platform::Ref<platform::GameObject> Vagues{};
    platform::ui::Color Mauve{1, 0, 1, 1};
    platform::Ref<platform::ui::Image> ImageActuelle{};
    platform::Ref<platform::ui::RectTransform> MyRect{};
    platform::ui::Vec2 Posinitiale{};
    // The won look's mushroom stands smaller and left in the glass circle, so
    // the moves number on the circle's right stays clear of it.
    static constexpr float EchelleChampi = 0.66f, DecalageChampi = 20;
    platform::Ref<platform::ui::ParticleSystem> Mybubules{};
    bool BubulesState = false;
    bool HasBeenLocked = true;
    int Index = 0, IndexMax = 0;
    float VitesseDeDefilement = 0.1f;

    // No level is being played: the idle look, its texts hidden. Set when the
    // glass starts, so a board with no glass panel is never held idle.
    static inline bool& NoLevels = LevelScreenState::NoLevels;
    static inline bool IsChampi = false;
    static inline bool& ForceUpdate = LevelScreenState::ForceUpdateVitre;
    static inline bool& SetJaugeNull = LevelScreenState::SetJaugeNull;
    // The fill as of the last frame; 100 before the first.
    static inline float ValueAmountVitre = 100;

    static constexpr const char* CheminBulles = "Canvas/Match3_portrait/Always Show/Fond Mauve/FondVitre/Bulle 1";

    // The fill for m moves: min(m, 5) / 5, none at 0 or below.
    static float Remplissage(int moves);
    void UpdateMyVitrePlease(bool ReinitJauge);
    void GestionNoLevel();
    // The won look undone: the purple liquid, its glass and waves, full size.
    void RetourAuLiquide();
    void ReinitMyJauge();
    void DefilementChampi();
    // The flags back to their start values (a new screen, tests).
    static void ResetFlags();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void fondus(float alpha);
    void montrerBulles(bool b);
};
