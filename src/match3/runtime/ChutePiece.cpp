/*
 * Animates board cells whose piece has just moved. Each of the three entry points marks its cell
 * with TweeningChute, which makes a second request for the same cell return at once, then reaches
 * Atterrissage after a delay or a slide. Atterrissage plays the fall, squash and rebound, and
 * Normalisation clears the marks and starts the settle. Delayed steps keep coordinates and the
 * board's generation instead of a cell pointer, and look the cell up again, so a step left from an
 * earlier board does nothing.
 */
#include "match3/runtime/ChutePiece.h"

#include <algorithm>

#include "foundation/SetTimeout.h"
#include "match3/rules/BoardGrid.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/runtime/CreationTableau.h"

using platform::ui::Vec2;

namespace {

constexpr float S = CreationTableau::TailleItem;

// The cell [i, j] of the board of the given generation, or none.
CaseMatch3* cellOf(int i, int j, std::uint64_t generation) {
    BoardGrid* b = BoardState::Cases();
    if (!b || b->generation() != generation) return nullptr;
    return b->find(i, j);
}

// Board steps die with the board manager; without one (a bare board) they
// still run, guarded by the generation.
template <class F>
platform::Callback boardStep(F f) {
    if (CreationTableau* host = CreationTableau::Instance()) return platform::Callback::lambda(host, std::move(f));
    return platform::Callback::lambda(std::move(f));
}
template <class F>
platform::Delegate<bool> landingEnd(F f) {
    if (CreationTableau* host = CreationTableau::Instance())
        return platform::Delegate<bool>::lambda(host, std::move(f));
    return platform::Delegate<bool>::lambda(std::move(f));
}

void later(float delay, platform::Callback step) {
    // With no board manager a zero delay runs the step inside this call, so callers must set their
    // marks before calling. With a manager even a zero delay goes through SetTimeout.
    if (delay <= 0 && !CreationTableau::Instance()) {
        step();
        return;
    }
    SetTimeout::Add(step, std::max(0.0f, delay));
}

// A landing that will not settle: the cell stops waiting and its view goes home.
void abandon(CaseMatch3& c) {
    // The marks are cleared before the view is looked at, so a cell that has lost its view is
    // released too.
    c.InAnimFalling = false;
    c.TweeningChute = false;
    if (c.MyGo && c.MyGo->Exists()) {
        const Vec2 home = CreationTableau::GetPositionPiece(c.i(), c.j());
        c.MyGo->SetAnchoredPosition(home.x, home.y);
    }
}

}  // namespace

// One tile size times this factor is 50 whatever the tile size, so durations follow the fall
// counted in tiles.
float ChutePiece::MultiplicateurTailleTemps() { return 50.0f / CreationTableau::TailleItem; }

ChutePiece::Durations ChutePiece::DurationsFor(float d, float extra) {
    const float M = MultiplicateurTailleTemps(), F = Framerate;
    const float D = extra + d;
    // A view below its target would give negative times: a step takes at least 0.
    auto atLeast0 = [](float v) { return std::max(0.0f, v); };
    // With a tile size of 50, d = 50 and no extra, the fall takes 50 / 18 / 35, about 0.079 s, the
    // squash and the rebound about 0.012 s each and the settle about 0.018 s. The extra distance
    // lengthens the last three steps but not the fall.
    return {atLeast0(M * (d / 18) * F), atLeast0(M * (D / 40 / 3) * F), atLeast0(M * (D / 40 / 3) * F),
            atLeast0(M * (D / 40 * 0.5f) * F)};
}

void ChutePiece::ChuterPieceEffect(int i, int j, int T, Vec2 target) {
    BoardGrid* b = BoardState::Cases();
    CaseMatch3* c = b ? b->find(i + T, j) : nullptr;
    if (!c || c->TweeningChute) return;
    c->TweeningChute = true;
    const std::uint64_t gen = b->generation();
    // From four rows on, the extra distance draws out the squash, rebound and settle.
    const float extra = T >= 4 ? 1000.0f : 0.0f;
    const int li = i + T;
    // The wait grows with the fall: 3 rows start after 0.048 s.
    later(static_cast<float>(T) * 0.016f, boardStep([=] {
              if (cellOf(li, j, gen)) Atterrissage(li, j, T, target, extra);
          }));
}

void ChutePiece::ChuterPieceEffectEchange(int i, int j, int T, Vec2 target) {
    BoardGrid* b = BoardState::Cases();
    CaseMatch3* c = b ? b->find(i, j) : nullptr;
    if (!c || c->TweeningChute) return;
    c->TweeningChute = true;
    PieceView* v = c->MyGo && c->MyGo->Exists() ? c->MyGo.get() : nullptr;
    if (!v) {
        // The mark has just been set and no landing will run to clear it, so it is released here.
        abandon(*c);
        return;
    }
    const std::uint64_t gen = b->generation();
    v->KillTweens(false);
    // x settles in 0.18 s and y in 0.24 s: the slide is over when y is.
    const float w = S, h = S;
    // 0.75 is 0.18 / 0.24, so y covers the share of its way that matches the time: going from 100
    // to 0, it stands at 25 after the first step.
    std::vector<PieceView::LandingStep> steps{{target.x, v->AnchoredY() + (target.y - v->AnchoredY()) * 0.75f, w, h,
                                               0.18f},
                                              {target.x, target.y, w, h, 0.06f}};
    v->PlayLanding(steps, landingEnd([=](bool completed) {
                       CaseMatch3* now = cellOf(i, j, gen);
                       if (!now) return;
                       if (!completed) {
                           abandon(*now);
                           return;
                       }
                       // Passing on the view's own position makes the distance zero in
                       // Atterrissage, so the slide is not followed by a second fall.
                       Vec2 here = target;
                       if (now->MyGo && now->MyGo->Exists()) here = {now->MyGo->AnchoredX(), now->MyGo->AnchoredY()};
                       Atterrissage(i, j, T, here, 0);
                   }));
}

void ChutePiece::FaisChuterMaReinit(int i, int j, Vec2 target, int total, int number) {
    BoardGrid* b = BoardState::Cases();
    CaseMatch3* c = b ? b->find(i - 1, j) : nullptr;
    if (!c || c->TweeningChute) return;
    c->TweeningChute = true;
    const std::uint64_t gen = b->generation();
    const int li = i - 1;
    // The highest number drops first: with a total of 3, piece 3 starts without delay, piece 2
    // after 0.033 s and piece 1 after 0.066 s.
    later(static_cast<float>(total - number) * 0.033f, boardStep([=] {
              if (cellOf(li, j, gen)) Atterrissage(li, j, number, target, 0);
          }));
}

void ChutePiece::Atterrissage(int i, int j, int rows, Vec2 P, float extra) {
    BoardGrid* b = BoardState::Cases();
    CaseMatch3* c = b ? b->find(i, j) : nullptr;
    if (!c) return;
    PieceView* v = c->MyGo && c->MyGo->Exists() ? c->MyGo.get() : nullptr;
    if (!v) {
        // The screen is going: nothing to show, and nothing to wait for.
        abandon(*c);
        return;
    }
    // Running tweens are stopped before the height is read, so that they cannot move the view away
    // from the distance measured next.
    v->KillTweens(false);
    const float d = v->AnchoredY() - P.y;
    // The squash depth is the fall in half tiles, held between 1 and 20: three tiles give 6, ten
    // or more give 20, and a view at or below its target gives 1.
    const float add = std::clamp(d / (S / 2), 1.0f, 20.0f);
    const Durations t = DurationsFor(d, extra);
    const std::uint64_t gen = b->generation();
    using E = PieceView::LandingEase;
    // With add = 6 the view falls 6 below P, returns to P while 12 shorter, then rises 12 above it
    // while 6 taller. The width stays S throughout.
    std::vector<PieceView::LandingStep> steps{{P.x, P.y - add, S, S, t.fall, E::Linear, E::Linear},
                                              {P.x, P.y, S, S - 2 * add, t.squash, E::Linear, E::OutBack},
                                              {P.x, P.y + 2 * add, S, S + add, t.rebound, E::OutBack, E::OutBack}};
    const float settle = t.settle;
    v->PlayLanding(steps, landingEnd([=](bool completed) {
                       CaseMatch3* now = cellOf(i, j, gen);
                       if (!now) return;
                       // A landing that was cut short does not reach Normalisation, so the marks
                       // are cleared by abandon instead.
                       if (!completed) {
                           abandon(*now);
                           return;
                       }
                       Normalisation(i, j, rows, gen, settle);
                   }));
}

void ChutePiece::Normalisation(int i, int j, int rows, std::uint64_t gen, float settleSeconds) {
    CaseMatch3* c = cellOf(i, j, gen);
    if (!c) return;
    c->InAnimFalling = false;
    c->TweeningChute = false;
    // A landing of 0 rows is not marked as recently fallen.
    if (rows > 0) {
        c->TombeRecement = true;
        later(TombeRecementSeconds, boardStep([=] {
                  if (CaseMatch3* now = cellOf(i, j, gen)) now->TombeRecement = false;
              }));
    }
    if (c->MyGo && c->MyGo->Exists()) {
        // The view ends on the cell's own grid position rather than on P, at S by S, which removes
        // the rebound's lift and stretch.
        const Vec2 home = CreationTableau::GetPositionPiece(i, j);
        // The settle step only finishes the look: the marks are already clear.
        c->MyGo->PlayLanding({{home.x, home.y, S, S, settleSeconds, PieceView::LandingEase::OutBack,
                               PieceView::LandingEase::OutBack}},
                             platform::Delegate<bool>{});
    }
}

int ChutePiece::BiggerTauxDeChute() {
    BoardGrid* b = BoardState::Cases();
    if (!b) return 0;
    // Starting from 0 means a board with no pending fall gives 0, the same answer as having no
    // board.
    int most = 0;
    b->forEachCell([&](CaseMatch3& c) { most = std::max(most, c.clickOnCase->CombienDeCaseDeChute); });
    return most;
}
