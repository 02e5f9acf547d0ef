// CaseMatch3: the fall tests, the bought-move specials and the end of round.
#include <algorithm>
#include <vector>

#include "foundation/SetTimeout.h"
#include "match3/model/LevelLinks.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/rules/ClickOnACase.h"
#include "match3/rules/SonsMatch3.h"
#include "platform/Random.h"

namespace {

// Answers gravity's questions about a cell, hands out and carries out the specials that come with
// bought moves, and plays the end of a round. Bought specials pass through marks on the cells: one
// call sets them, a later one turns them into piece types. The end of round is a chain of
// SetTimeout steps: leftover moves become mushrooms, forced marks set off the specials and then
// the mushrooms, and the rest falls. g_round ties the explosion and fall-off steps to one board
// generation.
BoardGrid* board() { return BoardState::Cases(); }

// The end of round is a chain of timers over one board: the board it started
// on, and whether its fall-off was already scheduled (it runs once a round).
struct EndOfRound {
    std::uint64_t generation = 0;
    bool fallOffScheduled = false;
};
EndOfRound g_round;

// True while the chain's board is still the current one; a rebuilt board ends it.
bool sameRound() {
    BoardGrid* b = board();
    return b && b->generation() == g_round.generation;
}


template <void (*F)()>
platform::Callback step() {
    return platform::Callback::bindStatic<F>();
}

}  // namespace

// ---------------------------------------------------------------- fall tests

bool CaseMatch3::isFalling() const {
    BoardGrid* b = board_ ? board_ : board();
    if (!b) return false;
    const int L = b->lignes(), ci = i(), cj = j();
    if (ci >= L - 1) return false;
    // Every line below is examined, the bottom one included, as gravity's
    // count pass does: a piece over an empty bottom cell falls straight down
    // and is never taken by a diagonal slide.
    for (int k = ci + 1; k < L; ++k) {
        const CaseMatch3& below = b->at(k, cj);
        if (!below.ColorValide() || InAnimFalling) return true;
        if (below.IsBlocked()) return false;
    }
    return false;
}

namespace {
bool aboveTopEdge(const CaseMatch3& c) { return c.MyGo && c.MyGo->Exists() && c.MyGo->AnchoredY() > 0; }
}  // namespace

// The upper-left piece may slide only once it is at rest: it must exist, be free of any blockage
// and have no gap left in its own column, because a straight fall comes before a slide.
bool CaseMatch3::isMyDiagoLeftValide() const {
    BoardGrid* b = board_ ? board_ : board();
    if (!b || i() <= 0 || j() <= 0) return false;
    const CaseMatch3& up = b->at(i() - 1, j() - 1);
    if (aboveTopEdge(*this) || aboveTopEdge(up)) return false;
    return up.ColorValide() && !up.IsBlocked() && !up.isFalling();
}

bool CaseMatch3::isMyDiagoRightValide() const {
    BoardGrid* b = board_ ? board_ : board();
    if (!b || i() <= 0 || j() >= b->colonnes() - 1) return false;
    const CaseMatch3& up = b->at(i() - 1, j() + 1);
    // The same top-edge check as the left slide: a refill piece still in flight
    // must not slide in from above the board.
    if (aboveTopEdge(*this) || aboveTopEdge(up)) return false;
    return up.ColorValide() && !up.IsBlocked() && !up.isFalling();
}

bool CaseMatch3::DoesntHaveAnythingFallableOnIt() const {
    BoardGrid* b = board_ ? board_ : board();
    if (!b) return false;
    // The walk starts on the cell itself and the first thing met decides. The blockage is tested
    // first, so a frozen or imprisoned piece counts as an obstacle, not as something that can
    // fall. Reaching the top edge with neither answers false.
    for (int k = i(); k >= 0; --k) {
        const CaseMatch3& c = b->at(k, j());
        if (c.IsBlocked()) return true;
        if (c.ColorSup0()) return false;
    }
    return false;
}

// ---------------------------------------------------------------- bought-move specials

void CaseMatch3::GetARandomPieceAndSetItAsSuperOrMega() {
    // Megas are drawn before line clearers, and a drawn cell leaves the list, so one call gives no
    // cell two promises. With 1 Mega and 2 line clearers bought but 2 candidates, megas is 1, one
    // candidate remains and supers becomes min(2, 1) = 1. The pieces change later, in
    // ChangeAllMyWanna.
    BoardGrid* b = board();
    if (!b) return;
    std::vector<CaseMatch3*> candidates;
    b->forEachCell([&](CaseMatch3& c) {
        if (!c.IsACaseVide() && c.type() == ModelItemM3::Normal && !c.IsABloc() && !c.IsAChampi())
            candidates.push_back(&c);
    });
    const int n = static_cast<int>(candidates.size());
    const int megas = std::min(n, ModelPartieMatch3::achat_coup_bonus_mega);
    for (int k = 0; k < megas; ++k) {
        const int pick = platform::Random::Range(0, static_cast<int>(candidates.size()));
        candidates[pick]->WannaChangeForCoupsAchetesMega = true;
        candidates.erase(candidates.begin() + pick);
    }
    // As many line clearers as were paid for, while candidates remain.
    const int supers = std::min(ModelPartieMatch3::achat_coup_bonus_super, static_cast<int>(candidates.size()));
    for (int k = 0; k < supers; ++k) {
        const int pick = platform::Random::Range(0, static_cast<int>(candidates.size()));
        if (platform::Random::Range(1, 3) == SuperHori)
            candidates[pick]->WannaChangeForCoupsAchetesSuperHori = true;
        else
            candidates[pick]->WannaChangeForCoupsAchetesSuperVerti = true;
        candidates.erase(candidates.begin() + pick);
    }
    SetMyList();
    LevelLinks::UpdateMyView(false);
}

void CaseMatch3::SetMyList() {
    PiecesWannaChange.clear();
    BoardGrid* b = board();
    if (!b) return;
    b->forEachCell([](CaseMatch3& c) {
        if (!c.IsAWannaChangeForAchat()) return;
        // Later tests override earlier ones, so a Mega mark wins over a vertical one, and that
        // over a horizontal one.
        int type = c.WannaChangeForCoupsAchetesSuperHori ? SuperHori : 1;
        if (c.WannaChangeForCoupsAchetesSuperVerti) type = SuperVerti;
        if (c.WannaChangeForCoupsAchetesMega) type = Mega;
        PiecesWannaChange.emplace_back(static_cast<float>(type), static_cast<float>(c.item->item_color));
    });
}

bool CaseMatch3::DoIHaveChangingForAchat() {
    BoardGrid* b = board();
    if (!b) return false;
    bool any = false;
    b->forEachCell([&](CaseMatch3& c) { any |= c.IsAWannaChangeForAchat(); });
    return any;
}

void CaseMatch3::ChangeAllMyWanna() {
    BoardGrid* b = board();
    if (!b) return;
    b->forEachCell([](CaseMatch3& c) {
        const int colour = c.item->item_color;
        auto becomeLine = [&](int type) {
            c.type(type);
            if (c.MyGo && c.MyGo->Exists()) c.MyGo->SetSprite(ClickOnACase::whatsmypiece(colour, type, 1));
            c.InstancieMoiUnPetitfxsurMaPieceQuichangestp();
            LevelLinks::JoueSon(colour < 2 ? SonsMatch3::CreationSuperChampi : SonsMatch3::CreationSuperNormal);
        };
        if (c.WannaChangeForCoupsAchetesSuperHori) {
            // Each branch drops its mark as it acts, so a second run does not convert the cell or
            // play its effect again.
            c.WannaChangeForCoupsAchetesSuperHori = false;
            becomeLine(SuperHori);
        } else if (c.WannaChangeForCoupsAchetesSuperVerti) {
            c.WannaChangeForCoupsAchetesSuperVerti = false;
            becomeLine(SuperVerti);
        } else if (c.WannaChangeForCoupsAchetesMega) {
            c.WannaChangeForCoupsAchetesMega = false;
            c.type(Mega);
            if (c.MyGo && c.MyGo->Exists())
                c.MyGo->SetSprite(colour == ModelItemM3::Champi ? 3 : ClickOnACase::whatsmypiece(19, 1, 1));
            c.InstancieMoiUnPetitfxsurMaPieceQuichangestp();
            LevelLinks::JoueSon(colour < 2 ? SonsMatch3::CreationMegaChampi : SonsMatch3::CreationMegaNormal);
        }
    });
}

void CaseMatch3::ReinitMyWanna() {
    BoardGrid* b = board();
    if (!b) return;
    b->forEachCell([](CaseMatch3& c) {
        c.WannaChangeForCoupsAchetesSuperHori = c.WannaChangeForCoupsAchetesSuperVerti =
            c.WannaChangeForCoupsAchetesMega = false;
    });
}

void CaseMatch3::InstancieMoiUnPetitfxsurMaPieceQuichangestp() {
    if (MyGo && MyGo->Exists()) MyGo->PlayEffect("PieceChange", 0);
}

// ---------------------------------------------------------------- end of round

void CaseMatch3::GetARandomPieceAndSetItAsChampi() {
    // Converts one piece per call and re-arms itself every 0.3 s. With 3 moves left, three calls
    // each spend a move; the fourth finds Move() at 0, leaves the list empty and goes on to the
    // explosions. Running out of normal pieces ends the distribution too, with moves unspent and
    // HideMsg left alone.
    BoardGrid* b = board();
    if (!b) return;
    if (b->generation() != g_round.generation) g_round = {b->generation(), false};  // a new round's chain
    std::vector<CaseMatch3*> candidates;
    if (ModelPartieMatch3::Move() >= 1) {
        b->forEachCell([&](CaseMatch3& c) {
            if (!c.IsAChampi() && !c.IsACaseVide() && c.type() == ModelItemM3::Normal && !c.IsABloc())
                candidates.push_back(&c);
        });
    }
    if (!candidates.empty()) {
        CaseMatch3& c = *candidates[platform::Random::Range(0, static_cast<int>(candidates.size()))];
        ModelPartieMatch3::SetMove(ModelPartieMatch3::Move() - 1);
        LevelLinks::PoopMyChampi(c.i(), c.j());
        c.Distribu_en_Champi();
        SetTimeout::Add(step<&CaseMatch3::GetARandomPieceAndSetItAsChampi>(), 0.3f);
        LevelLinks::UpdateMyView(true);
        return;
    }
    if (ModelPartieMatch3::Move() < 1) LevelLinks::HideMsg = true;
    LevelLinks::OnlyChampis = true;
    GoToExplosionState();
}

void CaseMatch3::Distribu_en_Champi() {
    // The colour changes at once and only the sprite waits 0.4 s. The next draw comes after 0.3 s,
    // so a late colour change would let it pick this cell again.
    color(ModelItemM3::Champi);
    type(ModelItemM3::Normal);
    // One timer entry per cell; it dies with the cell and its board.
    SetTimeout::Add(platform::Callback::bind<&CaseMatch3::ChangeSpritedistrib>(this), 0.4f);
}

void CaseMatch3::ChangeSpritedistrib() {
    if (board_ && generation_ != BoardState::Generation()) return;
    if (MyGo && MyGo->Exists()) MyGo->SetSprite(ClickOnACase::whatsmypiece(1, 1, 1));
}

void CaseMatch3::GoToExplosionState() { ExplosionsFin(); }

void CaseMatch3::ExplosionsFin() {
    // Covers an end of round that gets here without the mushroom distribution; with a stale
    // generation, sameRound would stop the steps that follow.
    if (BoardGrid* b = board(); b && b->generation() != g_round.generation) g_round = {b->generation(), false};
    const float s = DetruisMesSuper();
    const float m = DetruisMesMegas();
    // The wait adds up what was set off: line clearers and Megas together give 0.8 + 2.3 + 0.2 =
    // 3.3 s, a board with neither just 0.2 s.
    SetTimeout::Add(step<&CaseMatch3::DetruisMesChampis>(), s + m + 0.2f);
}

float CaseMatch3::DetruisMesSuper() {
    BoardGrid* b = board();
    if (!b) return 0;
    bool any = false;
    b->forEachCell([&](CaseMatch3& c) {
        if (!c.IsASuper()) return;
        c.breadyforexplosionForced(true);
        any = true;
    });
    BoardState::GestionDesExplosionsforcees();
    return any ? 0.8f : 0.0f;
}

float CaseMatch3::DetruisMesMegas() {
    BoardGrid* b = board();
    if (!b) return 0;
    bool any = false;
    b->forEachCell([&](CaseMatch3& c) {
        if (!c.IsMega()) return;
        c.breadyforexplosionForced(true);
        any = true;
    });
    DetruisMesChampis();
    BoardState::GestionDesExplosionsforcees();
    return any ? 2.3f : 0.0f;
}

void CaseMatch3::DetruisMesChampis() {
    // Reached both directly from DetruisMesMegas and from the timer of ExplosionsFin, so two
    // re-arming chains can run side by side. Whichever first finds nothing exploding marks the
    // mushrooms and schedules the fall-off; fallOffScheduled then stops the other from starting a
    // second one.
    BoardGrid* b = board();
    if (!b || !sameRound()) return;
    if (g_round.fallOffScheduled) return;  // the re-armed check after the fall-off started: nothing left to do
    LevelLinks::BloqueSonExplosion = true;
    if (CheckIfNoneareExploding()) {
        b->forEachCell([](CaseMatch3& c) {
            if (!c.IsAChampi()) return;
            c.breadyforexplosionForced(true);
            // Staggered from 0.05 to 0.45, below the 0.5 s wait before the remaining pieces fall.
            c.ValeurBeforeExplosionForcee(platform::Random::Range(0.05f, 0.45f));
        });
        g_round.fallOffScheduled = true;
        SetTimeout::Add(step<&CaseMatch3::AllStayingCasesFall>(), 0.5f);
        return;
    }
    BoardState::GestionDesExplosionsforcees();
    SetTimeout::Add(step<&CaseMatch3::DetruisMesChampis>(), 0.5f);
}

float CaseMatch3::FallOffSeconds(int i, float jitter) {
    // Tall boards would give lower lines a duration of zero or less.
    return std::max(0.1f, 3.0f - 0.2f * static_cast<float>(i) + jitter);
}

void CaseMatch3::AllStayingCasesFall() {
    BoardGrid* b = board();
    if (!b || !sameRound()) return;
    LevelLinks::BloqueSonExplosion = false;
    b->forEachCell([](CaseMatch3& c) {
        if (c.IsACaseVide() || c.IsABloc()) return;
        const float r1 = platform::Random::Range(-50.0f, 50.0f);
        const float r2 = platform::Random::Range(-0.8f, 0.8f);
        if (!c.MyGo || !c.MyGo->Exists()) return;  // nothing to move; the end-of-level step still follows
        c.MyGo->TweenTo(c.MyGo->AnchoredX() + r1, c.MyGo->AnchoredY() - 1500, FallOffSeconds(c.i(), r2));
    });
    LevelLinks::ApresChampisBoums(0.18f);
}
