#pragma once
#include <string>
#include <vector>

#include "match3/runtime/CasesRestantes.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform::ui {
class RichTextLabel;
class RectTransform;
}  // namespace platform::ui

// The bubble that says how many cells are still to turn pink: each cell
// turned pink updates its number; when idle it pops in over the glass
// panel's texts (which shrink away for it), stays a reading time and folds
// back. Its steps are bound to the screen's bubble, so none reaches the
// next screen's.
class InfoBulleNBCasesRestantes : public platform::Component {
public:
    static constexpr float TempsSpawnScale = 0.25f;
    static constexpr float TempsDeLecture = 1.25f;
    static constexpr float TempsTextes = 0.11f;
    static constexpr float Interval = 0.05f;

    // Set by the scene.
    platform::Ref<platform::ui::RectTransform> InfoBulle{};
    platform::Ref<platform::ui::RichTextLabel> NBCasesRestantes{};
    std::vector<platform::Ref<platform::ui::RectTransform>> RectTextes;

    static inline platform::Ref<InfoBulleNBCasesRestantes> Courant{};
    static inline bool IsPlaying = false;

    // Text 1350 with n for n > 1, text 1359 for 1, empty for none.
    static std::string TexteCases(int n) { return CasesRestantes::TexteCases(n); }
    // A cell turned pink: the number updated, the bubble shown when idle.
    static void AnimDeLinfoBulle();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void RepliMonAnim();
    void RespawnMonTexte();
    void FinRespawn();
};
