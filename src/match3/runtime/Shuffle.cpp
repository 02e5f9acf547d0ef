#include "match3/runtime/Shuffle.h"

#include "foundation/SetTimeout.h"
#include "match3/rules/BoardGrid.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/rules/ClickOnACase.h"
#include "match3/rules/UtilM3.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/CreationTableau.h"
#include "match3/runtime/LevelHud.h"
#include "platform/Engine.h"
#include "platform/ui/RectMask2D.h"

namespace {

// Game time, on the board host's engine.
float maintenant() {
    CreationTableau* host = CreationTableau::Instance();
    return host ? static_cast<float>(host->gameObject().engine().time().time) : 0.0f;
}

PieceView* liveView(CaseMatch3& c) { return c.MyGo && c.MyGo->Exists() ? c.MyGo.get() : nullptr; }

// A board step later, on this board only.
template <class F>
void plusTard(float delay, F f) {
    CreationTableau* host = CreationTableau::Instance();
    BoardGrid* b = BoardState::Cases();
    if (!host || !b) return;
    const std::uint64_t gen = b->generation();
    SetTimeout::Add(platform::Callback::lambda(host,
                                               [gen, f = std::move(f)] {
                                                   BoardGrid* now = BoardState::Cases();
                                                   if (now && now->generation() == gen) f(*now);
                                               }),
                    delay);
}

// The game time the running nudge ends at: no new nudge before.
float g_finNudge = -1;
// The snapshot's records in flat order, and the same board in bytes, which the
// move list and the hint read.
UtilM3::Plan g_plat;
CompactBoard g_compact;

}  // namespace

void Shuffle::Reset() {
    DernierShuffle = 0;
    _isShuffleComplete = false;
    MyMask = nullptr;
    MyArray = Grid<ItemRef>{};
    g_plat.clear();
    g_compact = CompactBoard{};
    g_finNudge = -1;
}

void Shuffle::CopyMyArrayOfCasesInMyArray() {
    BoardGrid* b = BoardState::Cases();
    if (!b) return;
    // The clones of the previous call are written over: the hint runs every
    // 0.75 s and would otherwise make a whole board of records each time.
    if (MyArray.rows() != b->lignes() || MyArray.cols() != b->colonnes() ||
        g_plat.size() != static_cast<std::size_t>(b->lignes() * b->colonnes())) {
        MyArray = Grid<ItemRef>(b->lignes(), b->colonnes());
        for (int r = 0; r < b->lignes(); ++r)
            for (int c = 0; c < b->colonnes(); ++c) MyArray.at(r, c) = b->at(r, c).item->Clone();
        g_plat = UtilM3::plan2D_to_plan1D(MyArray);
        g_compact.Assign(b->lignes(), b->colonnes(), g_plat);
        return;
    }
    for (int r = 0; r < b->lignes(); ++r)
        for (int c = 0; c < b->colonnes(); ++c) {
            const ModelItemM3& cell = *b->at(r, c).item;
            *MyArray.at(r, c) = cell;
            g_compact.Set(c + r * b->colonnes(), cell);
        }
}

bool Shuffle::MegaJouable() {
    BoardGrid* b = BoardState::Cases();
    if (!b) return false;
    bool jouable = false;
    b->forEachCell([&](CaseMatch3& c) {
        if (jouable || !c.IsMega() || c.IsBlocked()) return;
        for (auto [di, dj] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
            CaseMatch3* n = b->find(c.i() + di, c.j() + dj);
            if (n && !n->IsBlocked() && n->color() > 0 && !n->clickOnCase->CantBeChosen) jouable = true;
        }
    });
    return jouable;
}

void Shuffle::PropositionGestion() {
    if (!ControllerM3::CanMove() || !BoardState::Cases()) return;
    CopyMyArrayOfCasesInMyArray();
    UtilM3::lignes = MyArray.rows();
    UtilM3::colonnes = MyArray.cols();
    if (auto candidate = UtilM3::getPropositon(g_compact)) {
        const auto& p = *candidate;
        FaisMoiBougerMesPieces(UtilM3::getLI(p.id1), UtilM3::getLI(p.id2), UtilM3::getCO(p.id1), UtilM3::getCO(p.id2));
        return;
    }
    // A Mega next to a piece is a move the list does not hold; one walled in
    // by blockers is not, and the board must be shuffled or the player could
    // neither move nor lose.
    if (MegaJouable() || maintenant() < DernierShuffle + DelaiEntreShuffles) return;
    clipping(false);
    LevelHud::Get().ShowShuffleText();
    gestionShuffle(UtilM3::CalculShuffle(MyArray));
    DernierShuffle = maintenant();
}

void Shuffle::FaisMoiBougerMesPieces(int i, int a, int j, int j2) {
    BoardGrid* b = BoardState::Cases();
    if (DesactiveAideContextuelle || !b || maintenant() < g_finNudge) return;
    CaseMatch3* c1 = b->find(i, j);
    CaseMatch3* c2 = b->find(a, j2);
    if (!c1 || !c2) return;
    for (CaseMatch3* c : {c1, c2})
        if (c->TweeningChute || c->InAnimFalling || !liveView(*c)) return;
    const auto p1 = CreationTableau::GetPositionPiece(i, j), p2 = CreationTableau::GetPositionPiece(a, j2);
    liveView(*c1)->TweenTo(p1.x + (p2.x - p1.x) / 10, p1.y + (p2.y - p1.y) / 10, DureeNudge);
    liveView(*c2)->TweenTo(p2.x + (p1.x - p2.x) / 10, p2.y + (p1.y - p2.y) / 10, DureeNudge);
    g_finNudge = maintenant() + 2 * DureeNudge;
    plusTard(DureeNudge, [i, j, a, j2, p1, p2](BoardGrid& now) {
        if (PieceView* v = liveView(now.at(i, j))) v->TweenTo(p1.x, p1.y, DureeNudge);
        if (PieceView* v = liveView(now.at(a, j2))) v->TweenTo(p2.x, p2.y, DureeNudge);
    });
}

void Shuffle::gestionShuffle(const std::optional<std::vector<std::optional<InfoShuffle>>>& MonNouveauTableau) {
    BoardGrid* b = BoardState::Cases();
    // No arrangement: the restart is under way; the clipping comes back on.
    if (!MonNouveauTableau || !b) {
        clipping(true);
        return;
    }
    std::vector<InfoShuffle> moves;
    const int n = b->lignes() * b->colonnes();
    for (const auto& slot : *MonNouveauTableau)
        if (slot && slot->item && slot->old_id >= 0 && slot->old_id < n && slot->new_id >= 0 && slot->new_id < n) {
            // The landing's own copy: the next snapshot writes over the analysed records.
            moves.push_back(*slot);
            moves.back().item = slot->item->Clone();
        }
    _isShuffleComplete = false;
    if (moves.empty()) {
        ShuffleComplete();
        return;
    }
    // No swap while the pieces travel: the landing writes every moved cell.
    BoardState::ReinitDelai(DureeElan + DureeTrajet + 0.1f);
    const int C = b->colonnes();
    for (const InfoShuffle& m : moves) {
        // The leaving piece winds up away from its destination, then travels to it.
        CaseMatch3& from = b->at(m.new_id / C, m.new_id % C);
        const auto f = CreationTableau::GetPositionPiece(m.new_id / C, m.new_id % C);
        const auto t = CreationTableau::GetPositionPiece(m.old_id / C, m.old_id % C);
        if (PieceView* v = liveView(from)) v->TweenTo(f.x + (f.x - t.x) / 4, f.y + (f.y - t.y) / 4, DureeElan);
        plusTard(DureeElan, [m, C, t](BoardGrid& now) {
            if (PieceView* v = liveView(now.at(m.new_id / C, m.new_id % C))) v->TweenTo(t.x, t.y, DureeTrajet);
        });
    }
    // Every piece lands in the same step: each destination takes its new
    // record from the result, so no piece is read after another overwrote it.
    plusTard(DureeElan + DureeTrajet, [moves](BoardGrid&) {
        for (const InfoShuffle& m : moves) UpdatePiece(m);
        ShuffleComplete();
    });
}

void Shuffle::UpdatePiece(const InfoShuffle& m) {
    BoardGrid* b = BoardState::Cases();
    if (!b) return;
    const int C = b->colonnes();
    CaseMatch3& dest = b->at(m.old_id / C, m.old_id % C);
    *dest.item = *m.item;
    dest.color(m.item->item_color);
    dest.type(m.item->item_type);
    PieceView* v = liveView(dest);
    if (!v) return;
    v->KillTweens(true);
    const auto p = CreationTableau::GetPositionPiece(dest.i(), dest.j());
    v->SetAnchoredPosition(p.x, p.y);
    const int colour = dest.color(), type = dest.type(), caseType = dest.item->case_type;
    if (dest.IsMegaPrize())
        v->SetSprite(ClickOnACase::whatsmypiece(19, 1, caseType));
    else if (colour > 0)
        v->SetSprite(ClickOnACase::whatsmypiece(colour, type, caseType));
    if (colour != 0) v->SetAlpha(255);
}

void Shuffle::ShuffleComplete() {
    clipping(true);
    if (_isShuffleComplete) return;
    _isShuffleComplete = true;
    BoardState::ReinitDelai(0.1f);
}

void Shuffle::clipping(bool on) {
    if (auto* mask = MyMask.get()) mask->setEnabled(on);
}
