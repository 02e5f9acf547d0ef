/*
 * Scans the board once to work out how long a beam lasts, then stretches the beam each frame until
 * a timer ends it. SetCarac stores the cell and direction, and the scan leaves its result in
 * Tempsdevie and BlocSurTrajectoire. Start arms the timer from the first and MortRayon reads the
 * second to decide on a burst, so SetCarac must come before Start.
 */
#include "match3/view/AnimFXSuper.h"

#include <cmath>

#include "foundation/ExtensionsMethods.h"
#include "foundation/SetTimeout.h"
#include "match3/rules/BoardGrid.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/view/fxImpactPow.h"
#include "platform/Engine.h"
#include "platform/Templates.h"

using platform::ui::RectTransform;

void AnimFXSuper::SetCarac(int ni, int nj, int nsens, int ncolor, bool Reglable) {
    i = ni;
    j = nj;
    Sens = nsens;
    ColorFx = ncolor;
    FromReglable = Reglable;
    // Comes last because SetMort, reached from here, reads FromReglable.
    DetectionDistanceBlocSurRoute();
}

void AnimFXSuper::DetectionDistanceBlocSurRoute() {
    if (Sens < 0 || Sens > 3) return;
    BoardGrid* b = BoardState::Cases();
    if (!b) return;
    // The board is built with the level's size.
    const int L = b->lignes(), C = b->colonnes();
    static constexpr int kStep[4][2] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
    const int di = kStep[Sens][0], dj = kStep[Sens][1];
    // The board's last cell in the beam's direction is never looked at.
    for (int k = 0;; ++k) {
        const int ci = i + di * k, cj = j + dj * k;
        if (ci < 0 || cj < 0 || ci >= L || cj >= C) return;
        const int ni = ci + di, nj = cj + dj;
        if (ni < 0 || nj < 0 || ni >= L || nj >= C) return;
        if (b->at(ci, cj).IsABloc()) {
            // k counts steps from the starting cell, which is tested too: from column 3 going
            // right, a block in column 6 gives k = 3.
            SetMort(k, Sens == 1 ? 1 : 0);
            return;
        }
    }
}

// Turns the distance into a life of TempsCase per cell, less one cell. For a block 3 cells away
// that is 0.22 s, or 0.385 s leftwards (3 + 1.5); with FromReglable it is 0.22 s leftwards and
// 0.33 s otherwise. A block on the starting cell can give -0.11 s, which Start clamps to zero.
void AnimFXSuper::SetMort(int NbCases, int addone) {
    CasesDeVie = static_cast<float>(std::abs(NbCases));
    if (addone == 1 && !FromReglable) {
        CasesDeVie += 1.5f;
    } else if (addone != 1 && FromReglable) {
        CasesDeVie += 1;
    }
    Tempsdevie = (CasesDeVie - 1) * TempsCase;
    BlocSurTrajectoire = true;
}

void AnimFXSuper::Start() {
    if (auto* r = dynamic_cast<RectTransform*>(gameObject().transformOrNull())) {
        MyRect = r;
        ExtensionsMethods::NullifyZ(*r);
    }
    // Without a block on the path Tempsdevie keeps its default of 1 second.
    SetTimeout::Add(platform::Callback::bind<&AnimFXSuper::MortRayon>(this), std::max(0.0f, Tempsdevie));
}

void AnimFXSuper::Update() {
    RectTransform* r = MyRect.get();
    if (!r) return;
    const float dt = static_cast<float>(gameObject().engine().time().deltaTime);
    auto s = r->localScale();
    s.x += (PositiveScale ? 1.0f : -1.0f) * ScaleValueAdded * dt;
    r->setLocalScale(s);
}

void AnimFXSuper::MortRayon() {
    if (destroyed) return;
    if (BlocSurTrajectoire) InstancieMonPitiPow();
    destroyed = true;
    gameObject().engine().destroy(&gameObject());
}

// The burst is made and zeroed under the tip to take its place, then handed to ParentFX when that
// is set.
void AnimFXSuper::InstancieMonPitiPow() {
    platform::GameObject* tip = PointImpact.get();
    if (!tip) tip = &gameObject();
    platform::GameObject* pow = gameObject().engine().templates().instantiate(ImpactTemplate, tip);
    if (!pow) return;
    auto& r = RectTransform::of(*pow);
    ExtensionsMethods::SetScale_Anchored_AndNullify(r, 1, 0, 0);
    if (platform::GameObject* parent = ParentFX.get()) pow->setParent(parent, true);
    r.setLocalScale({1, 1, 1});
    if (auto* fx = pow->getComponent<fxImpactPow>()) fx->CouleurWanted = ColorFx;
}

std::string AnimFXSuper::ToString() const {
    return " i : " + std::to_string(i) + " j :" + std::to_string(j) + " sens : " + std::to_string(Sens) +
           " have bloc : " + (BlocSurTrajectoire ? "True" : "False") + " Couleur : " + std::to_string(ColorFx);
}

void AnimFXSuper::OnDestroy() {
    destroyed = true;
    // Cancels the pending call so the timer can't reach a component that is gone.
    SetTimeout::Remove(platform::Callback::bind<&AnimFXSuper::MortRayon>(this));
}
