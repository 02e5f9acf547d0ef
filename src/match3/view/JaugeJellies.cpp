/*
 * Each fixed step turns the pink and green cell counts into fill targets, starts a tween when a
 * target changes and glides both frames towards their place. The counts and the freeze and reset
 * flags are static, shared with the rest of the level, while the last targets belong to the
 * instance. A requested reset is handled after the counting, so it overrides a tween started in
 * the same step.
 */
#include "match3/view/JaugeJellies.h"

#include <algorithm>
#include <cmath>

#include "match3/rules/CaseMatch3.h"
#include "match3/rules/JellyGestion.h"
#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using platform::tween::Ease;
namespace ui = platform::ui;

void JaugeJellies::ResetFlags() {
    // TotalCases is a reference to LevelLinks::TotalCases, so this clears the total there too.
    TotalCases = 0;
    valuePink = 0;
    valueGreen = 0;
    CantUpdateJauge = true;
    HasToReinit = false;
}

float JaugeJellies::CalculPrctRose(float Value) {
    if (!(TotalCases > 0)) return 0;
    // Low counts are lifted so that the fill starts visibly: 0 counts as 3, 2 as 3.5, and the two
    // formulas meet at 4. With 40 cells, 10 pink ones give 0.1585 and all 40 give 0.634.
    const float p = Value < 4 ? Value * 0.25f + 3 : Value;
    return p / TotalCases * Multiplicateur;
}

float JaugeJellies::CalculPrctGreen(float Value) {
    if (!(TotalCases > 0)) return AjouteVert;
    // Green runs from 0.363 with no cell to 0.997 with all of them.
    return Value / TotalCases * Multiplicateur + AjouteVert;
}

bool JaugeJellies::HasToGoUnderPink() const {
    return ValeurActuellePrctRose < MinBeforeReplacagePink || ValeurActuellePrctRose > MaxBeforeReplacagePink;
}

bool JaugeJellies::HasToGoUnderGreen() const {
    return ValeurActuellePrctVert < MinBeforeReplacageGreen || ValeurActuellePrctVert > MaxBeforeReplacageGreen;
}

void JaugeJellies::Start() {
    // Only the green frame's position is stored; ReplacageMasks uses it as the resting place of
    // both frames.
    if (CadreGreen)
        if (auto* r = CadreGreen->getComponent<ui::RectTransform>()) StockPositionInitiale = r->anchoredPosition();
    CantUpdateJauge = true;
    // An image already set in the scene is kept; otherwise it is taken from the frame object.
    if (CadrePink && !CadrePinkIm) CadrePinkIm = CadrePink->getComponent<ui::Image>();
    if (CadreGreen && !CadreVertIm) CadreVertIm = CadreGreen->getComponent<ui::Image>();
    if (CadrePinkIm) CadrePinkIm->setFillAmount(0);
    if (CadreVertIm) CadreVertIm->setFillAmount(0);
}

namespace {
void remplir(ui::Image* img, float cible, float avant, bool rebond) {
    if (!img) return;
    // A tween still heading for the previous target would fight the new one over the same fill.
    platform::tween::kill(img);
    // Filling takes 2 s per whole unit, so a change of 0.3 lasts 0.6 s and tiny ones last 0.2 s.
    auto t = platform::tween::fillAmount(*img, cible, std::max(0.2f, 2 * std::abs(avant - cible)));
    if (rebond) t.setEase(Ease::OutBack, 1.3f);
}
void glisse(ui::RectTransform* r, ui::Vec2 cible) {
    if (!r) return;
    const ui::Vec2 p = r->anchoredPosition();
    // Covers a quarter of the remaining distance per call: from 4 units away it moves 1, then
    // 0.75, slowing as it nears the target.
    r->setAnchoredPosition({p.x + 0.25f * (cible.x - p.x), p.y + 0.25f * (cible.y - p.y)});
}
}  // namespace

void JaugeJellies::FixedUpdate() {
    if (JellyGestion::IsInitialized && !CantUpdateJauge) {
        valueGreen = static_cast<float>(CaseMatch3::NombreCasesGreen());
        valuePink = static_cast<float>(CaseMatch3::NombreCasesPink());
        const float r = CalculPrctRose(valuePink);
        // The comparison is with the last target, not the fill on screen, so a running tween is
        // not restarted at every step.
        if (r != ValeurActuellePrctRose) {
            const float avant = ValeurActuellePrctRose;
            ValeurActuellePrctRose = r;
            remplir(CadrePinkIm.get(), r, avant, true);
        }
        const float v = CalculPrctGreen(valueGreen);
        if (v != ValeurActuellePrctVert) {
            const float avant = ValeurActuellePrctVert;
            ValeurActuellePrctVert = v;
            remplir(CadreVertIm.get(), v, avant, false);
        }
        // Called even when no count changed, since the glide needs many steps to settle.
        ReplacageMasks();
    }
    // Outside the freeze test, so a reset also works while the gauge is frozen.
    if (HasToReinit) {
        for (auto* img : {CadrePinkIm.get(), CadreVertIm.get()})
            if (img) {
                platform::tween::kill(img);
                img->setFillAmount(0);
            }
        // The next count animates from empty, even to the target it had before.
        ValeurActuellePrctRose = ValeurActuellePrctVert = 0;
        HasToReinit = false;
    }
}

void JaugeJellies::ReplacageMasks() {
    const ui::Vec2 bas{StockPositionInitiale.x, StockPositionInitiale.y - ValueDecallageMax};
    if (CadreGreen) glisse(CadreGreen->getComponent<ui::RectTransform>(), HasToGoUnderGreen() ? bas : StockPositionInitiale);
    if (CadrePink) glisse(CadrePink->getComponent<ui::RectTransform>(), HasToGoUnderPink() ? bas : StockPositionInitiale);
}
