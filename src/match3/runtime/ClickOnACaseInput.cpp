// The piece input: touches and drags on the board's pieces, the selection,
// and the swap attempt with its special combinations and its plain swap
// checked on a copy of the board.
#include <cstdlib>
#include <string>
#include <utility>

#include "foundation/Logger.h"
#include "foundation/SetTimeout.h"
#include "match3/model/LevelLinks.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/BoardGrid.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/rules/ClickOnACase.h"
#include "match3/rules/EchangesEntreCases.h"
#include "match3/rules/Grid.h"
#include "match3/rules/JellyGestion.h"
#include "match3/rules/SonsMatch3.h"
#include "match3/rules/TestsCombos.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/CreationTableau.h"
#include "match3/runtime/LevelScreenState.h"
#include "platform/Random.h"

namespace {

// Turns touches and drags into a selection, then into a swap attempt. ClickGestion filters the
// touch, selects a piece or, when it is next to the selected one, locks the board and calls
// TentativeDechange. That tries the special combinations first and then a plain swap, simulated on
// the scratch board g_copie and written back if it makes a match. ChosenOne links these steps: the
// partner is read from it throughout, so it has to stay set until ActionValide or ActionNonValide
// clears it. A refused swap unlocks the board here; an accepted one leaves it locked.
constexpr int DeplacementOK = 1;
constexpr int DeplacementNOK = 2;
constexpr int PremierSonCombo = 16;
// Far larger than a row or column index, so the selection shown on the level screen matches no
// cell.
constexpr float DeselectionParking = 10000;

// The scratch board of the plain-swap simulation, reused from one attempt to
// the next.
Grid<ModelItemM3> g_copie;

CaseMatch3* cellOf(const ClickOnACase& data) {
    BoardGrid* b = BoardState::Cases();
    if (!b || b->generation() != data.generation || !b->inside(data.i, data.j)) return nullptr;
    CaseMatch3& c = b->at(data.i, data.j);
    return c.clickOnCase.get() == &data ? &c : nullptr;
}

// The selected piece, when it is on the current board.
CaseMatch3* selected() {
    // A selection made on an earlier board counts as none, since its generation no longer matches.
    const auto& sel = ClickOnACase::ChosenOne;
    BoardGrid* b = BoardState::Cases();
    if (!sel.selected || !b || sel.generation != b->generation()) return nullptr;
    return b->find(sel.i, sel.j);
}

// Stores the generation with the indices, which is what lets selected() discard the choice after a
// board change. The level screen gets its own copy as floats.
void select(const ClickOnACase& data) {
    ClickOnACase::ChosenOne = {true, data.i, data.j, data.generation};
    LevelScreenState::Selection = {static_cast<float>(data.i), static_cast<float>(data.j)};
}

PieceView* liveView(CaseMatch3& c) { return c.MyGo && c.MyGo->Exists() ? c.MyGo.get() : nullptr; }

void showPiece(CaseMatch3& c) {
    PieceView* v = liveView(c);
    if (!v) return;
    const int colour = c.clickOnCase->color, type = c.clickOnCase->type;
    // A Mega with a colour above 1 shares one picture whatever its colour; other pieces, including
    // a Mega of colour 1, are looked up by colour and type.
    if (colour > 1 && type == ModelItemM3::Mega) {
        v->SetSprite(ClickOnACase::whatsmypiece(19, 1, 1));
    } else {
        v->SetSprite(ClickOnACase::whatsmypiece(colour, type, 1));
    }
    v->SetAlpha(255);
}

// A board step after a delay: bound to the board manager, run only on the
// board it was made for.
template <class F>
void boardStepLater(float delay, F f) {
    CreationTableau* host = CreationTableau::Instance();
    BoardGrid* b = BoardState::Cases();
    if (!host || !b) return;
    // The step receives the board when it runs, so callers capture indices and look cells and
    // views up again rather than keep pointers across the delay.
    const std::uint64_t gen = b->generation();
    SetTimeout::Add(platform::Callback::lambda(host,
                                               [gen, f = std::move(f)] {
                                                   BoardGrid* now = BoardState::Cases();
                                                   if (now && now->generation() == gen) f(*now);
                                               }),
                    delay);
}

// The test takes the tapped cell, then the partner. The busy time goes to ReinitDelai and the code
// to ActionValide, where a negative code means no combination sound.
struct Combinaison {
    bool (*test)(int, int, int, int);
    float busy;
    int code;
};
// In the order they are tried; check n is entry n - 1.
constexpr Combinaison Combinaisons[] = {
    {&TestsCombos::testMegaValues, 2.5f, -1},
    {&TestsCombos::testHyperDoubleMegaMushValues, 2.5f, 9},
    {&TestsCombos::testDoubleMegaPrizeValues, 2.5f, 7},
    {&TestsCombos::testMegaMixedValues, 2.5f, 8},
    {&TestsCombos::testMegaDoubleMushroomsDont1MegaValues, 2.5f, 7},
    {&TestsCombos::testHyperDoubleExplosiveValues, 2.5f, 4},
    {&TestsCombos::testHyperExplosiveValues, 2.5f, 5},
    {&TestsCombos::testSuperExplosiveValues, 2.5f, 2},
    {&TestsCombos::testSuperValues, 0.5f, 1},
};
// Used for both the slide and the wait before the effect, so the explosion starts when the
// partner's view arrives.
constexpr float SlideCombinaison = 0.3f;

}  // namespace

void ClickOnACase::OnPointerDown() {
    Gliss = true;
    ClickGestion();
}

// Dragging onto another piece acts like a tap on it. The selected piece is left out because
// ClickGestion would deselect it, and once a swap has cleared the selection the same drag triggers
// nothing more.
void ClickOnACase::OnPointerEnter() {
    CaseMatch3* sel = selected();
    if (Gliss && sel && !(sel->i() == i && sel->j() == j)) ClickGestion();
}

void ClickOnACase::OnPointerUp() { Gliss = false; }

void ClickOnACase::ClickGestion() {
    CaseMatch3* cell = cellOf(*this);
    if (!cell) return;
    // Debug taps are handled before the locks and the selection, so the tools work while the board
    // is busy.
    if (ModeDebug()) {
        DebugTools();
        return;
    }
    CaseMatch3* sel = selected();
    // Touching the selected piece always deselects, even while busy.
    if (sel && sel->i() == i && sel->j() == j) {
        Deverouiller();
        Deselectionner();
        return;
    }
    // A swap played while paused would spend no move: taps wait for the pause to end.
    if (!BoardState::bCanAct || CantBeChosen || !ControllerM3::CanMove() || !ControllerM3::BeginningOver() ||
        BoardState::PlayingTuto || LevelScreenState::TapHerePlaying || ControllerM3::BlockControlsForCagnotteEnCour ||
        ControllerM3::InPause ||
        ModelPartieMatch3::Move() < 1)
        return;
    // An empty cell can be neither selected nor swapped.
    if (cell->item->item_color == 0) return;
    // With no selection, or one that is not adjacent, the tapped piece becomes the selection; no
    // swap is tried.
    if (!sel || !testcaseAdjacentes()) {
        select(*this);
        return;
    }
    SetSwap(sel->i(), sel->j(), i, j);
    // The lock must precede the attempt: a refused swap unlocks inside TentativeDechange, and
    // locking afterwards would leave the board blocked.
    verrouiller();
    TentativeDechange();
}

bool ClickOnACase::testcaseAdjacentes() const {
    CaseMatch3* sel = selected();
    if (!sel || color == 0) return false;
    // Row and column distances must add up to 1: from [3, 4], [3, 5] gives 1 and passes, while the
    // diagonal [4, 5] gives 2 and the cell itself gives 0.
    return std::abs(sel->i() - i) + std::abs(sel->j() - j) == 1;
}

void ClickOnACase::verrouiller() { BoardState::bCanAct = false; }
void ClickOnACase::Deverouiller() { BoardState::bCanAct = true; }

void ClickOnACase::Deselectionner() {
    ChosenOne = Selection{};
    LevelScreenState::Selection = {DeselectionParking, DeselectionParking};
    BoardState::AtLeastOneAction = true;
}

// Confirms an accepted swap, special or plain, and reports it to ControllerM3::Move. It doesn't
// unlock the board, unlike ActionNonValide.
void ClickOnACase::ActionValide(int ComboNB) {
    LevelLinks::JoueSon(DeplacementOK);
    HasMoved = true;
    // The sound number is the code plus 16: code 1 plays 17 and code 9 plays 25. The plain swap
    // passes -1 and keeps just the move sound.
    if (ComboNB >= 0) LevelLinks::JoueSon(ComboNB + PremierSonCombo);
    Deselectionner();
    ControllerM3::Move();
}

void ClickOnACase::ActionNonValide() {
    LevelLinks::JoueSon(DeplacementNOK);
    Deselectionner();
    Deverouiller();
}

void ClickOnACase::Reinit() {
    ClickToKill = ClickToJellyPink = ClickToJellyGreen = ClickToJellyEmpty = ClickToCreateSuper = ClickToCreateMega =
        false;
    // Clearing the flag is enough, as selected() tests it before it uses the stored indices.
    ChosenOne.selected = false;
}

// The switches are independent, so one tap can apply several of them; the print comes last and
// shows the cell after the changes.
void ClickOnACase::DebugTools() {
    CaseMatch3* cell = cellOf(*this);
    if (!cell) return;
    if (ClickToKill) cell->breadyforexplosionForced(true);
    const auto gelee = [cell](int type) {
        cell->JellyType(type);
        JellyGestion::UpdateMoiToutCaTuSerasBrave(true);
    };
    if (ClickToJellyGreen) gelee(1);
    if (ClickToJellyPink) gelee(0);
    if (ClickToJellyEmpty) gelee(-1);
    if (ClickToCreateMega) {
        cell->type(ModelItemM3::Mega);
        showPiece(*cell);
    }
    if (ClickToCreateSuper) {
        cell->type(platform::Random::Range(2, 4));
        showPiece(*cell);
    }
    if (PrintCase) {
        // The stock array is read after a bounds check, with 0 printed when the cell lies outside
        // it.
        const int stock = JellyGestion::MyArrayOfJelliesStockValues().inside(i, j)
                              ? JellyGestion::MyArrayOfJelliesStockValues().at(i, j)
                              : 0;
        Logger::Log("cell [" + std::to_string(i) + ", " + std::to_string(j) + "]\n colour " +
                          std::to_string(cell->color()) + ", case " + std::to_string(cell->item->case_type) +
                          ", piece " + std::to_string(cell->type()) + "\n jelly " + std::to_string(cell->JellyType()) +
                          ", layer " + std::to_string(stock) + "\n ready " +
                          std::to_string(cell->breadyforexplosionOrExplosionForcee()) + ", falling " +
                          std::to_string(cell->InAnimFalling) + ", selectable " +
                          std::to_string(!CantBeChosen));
    }
}

// The first matching combination wins and ends the attempt, so table order is priority. Without a
// match the plain swap is tried, and if that fails too the views go there and back.
void ClickOnACase::TentativeDechange() {
    CaseMatch3* tapped = cellOf(*this);
    CaseMatch3* partner = selected();
    if (!tapped || !partner) {
        ActionNonValide();
        return;
    }
    const int t2 = partner->i(), k2 = partner->j();
    for (int n = 1; n <= 9; ++n) {
        // For n = 7 this is entry 6, testHyperExplosiveValues: busy time 2.5, code 5, so sound 21,
        // and case 7 in EffetCombinaison. Moving a table entry would also break the tests on n
        // below.
        const Combinaison& c = Combinaisons[n - 1];
        if (!c.test(i, j, t2, k2)) continue;
        BoardState::ReinitDelai(c.busy);
        PieceView* vt = liveView(*tapped);
        PieceView* vs = liveView(*partner);
        float mx = 0, my = 0;
        if (vt && vs) {
            // The midpoint is taken before the partner's view starts to move: views at x = 120 and
            // x = 180 meet at 150. It stays 0, 0 if either view is missing.
            mx = (vt->AnchoredX() + vs->AnchoredX()) / 2;
            my = (vt->AnchoredY() + vs->AnchoredY()) / 2;
        }
        if (n == 4 || n == 7 || n == 8) {
            tapped->JellyType(ModelItemM3::Pink);
            partner->JellyType(ModelItemM3::Pink);
        }
        if (n == 2) {
            BoardState::ti = i;
            BoardState::tj = j;
            // Set now and read 0.3 s later by ExplosionMegaDoubleMushroom, which creates its large
            // effect when this is true.
            InstanciateurMegaDoubleMushroooms = true;
        }
        if (vt && vs) vs->TweenTo(vt->AnchoredX(), vt->AnchoredY(), SlideCombinaison);
        // Plain copies of the indices, so the delayed step doesn't depend on this object and
        // fetches the cell's current data.
        const int ti = i, tj = j;
        boardStepLater(SlideCombinaison, [n, ti, tj, t2, k2, mx, my](BoardGrid& b) {
            ClickOnACase& data = *b.at(ti, tj).clickOnCase;
            if (n == 2) {
                data.ExplosionMegaDoubleMushroom(t2, k2);
            } else if (n == 3) {
                data.ExplosionMegaDoublePrize(t2, k2);
            } else {
                ControllerM3::EffetCombinaisonHook(n, ti, tj, t2, k2, mx, my);
            }
        });
        // Runs at once, before the delayed effect, and clears the selection; that is why the step
        // above carries t2 and k2 itself.
        ActionValide(c.code);
        return;
    }
    if (SimulationArrayValidite()) {
        ActionValide(-1);
    } else {
        // Must come before ActionNonValide, which clears the selection that allerretour reads to
        // find the partner.
        allerretour();
        BoardState::ReinitDelai(0.4f);
        ActionNonValide();
    }
}

// Copies the items by value, so swapping in g_copie leaves the real board untouched. The grid is
// allocated again when the dimensions differ.
void ClickOnACase::DedoublageTableau() {
    BoardGrid* b = BoardState::Cases();
    if (!b) return;
    if (g_copie.rows() != b->lignes() || g_copie.cols() != b->colonnes())
        g_copie = Grid<ModelItemM3>(b->lignes(), b->colonnes());
    for (int r = 0; r < b->lignes(); ++r)
        for (int c = 0; c < b->colonnes(); ++c) g_copie.at(r, c) = *b->at(r, c).item;
}

// Looks through the whole scratch board for three in a line or a 2 by 2 square of one colour.
bool ClickOnACase::testArrays() {
    const Grid<ModelItemM3>& a = g_copie;
    const int L = a.rows(), C = a.cols();
    // Checks n cells from (r, c) in steps of (dr, dc): counts(2, 3, 0, 1, 3) reads [2, 3], [2, 4]
    // and [2, 5]. Colour 0 or less and blocked cells fail, and a Mega spoils the group unless its
    // colour is Champi.
    auto counts = [&](int r, int c, int dr, int dc, int n) {
        const int colour = a.at(r, c).item_color;
        if (colour <= 0) return false;
        bool mega = false;
        for (int k = 0; k < n; ++k) {
            const ModelItemM3& x = a.at(r + dr * k, c + dc * k);
            if (x.item_color != colour || x.IsBlock()) return false;
            mega |= x.item_type == ModelItemM3::Mega;
        }
        return colour == ModelItemM3::Champi || !mega;
    };
    // Applies the same colour, block and Mega rules to the square whose top left cell is (r, c);
    // the loop bounds keep r + 1 and c + 1 on the board.
    auto square = [&](int r, int c) {
        const int colour = a.at(r, c).item_color;
        if (colour <= 0) return false;
        bool mega = false;
        for (auto [dr, dc] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{1, 1}, std::pair{0, 1}}) {
            const ModelItemM3& x = a.at(r + dr, c + dc);
            if (x.item_color != colour || x.IsBlock()) return false;
            mega |= x.item_type == ModelItemM3::Mega;
        }
        return colour == ModelItemM3::Champi || !mega;
    };
    // A counted run of 4 starts with a counted run of 3: the runs of 3 answer for both.
    for (int r = 0; r < L; ++r)
        for (int c = 0; c + 3 <= C; ++c)
            if (counts(r, c, 0, 1, 3)) return true;
    for (int r = 0; r + 3 <= L; ++r)
        for (int c = 0; c < C; ++c)
            if (counts(r, c, 1, 0, 3)) return true;
    for (int r = 0; r + 2 <= L; ++r)
        for (int c = 0; c + 2 <= C; ++c)
            if (square(r, c)) return true;
    return false;
}

// Does more than test: when the swap makes a match, it is also carried out on the real board
// before true is returned.
bool ClickOnACase::SimulationArrayValidite() {
    CaseMatch3* tapped = cellOf(*this);
    CaseMatch3* partner = selected();
    if (!tapped || !partner) return false;
    DedoublageTableau();
    std::swap(g_copie.at(i, j), g_copie.at(partner->i(), partner->j()));
    // Up to here the scratch board alone has changed, so a refusal has nothing to undo.
    if (!testArrays()) return false;

    // The two pieces change places: data now, views slid home.
    EchangesEntreCases::EchangerMesValeurs(*tapped->clickOnCase, *partner->clickOnCase);
    PieceView* vt = liveView(*tapped);
    PieceView* vs = liveView(*partner);
    BoardState::HavetotestExplosion = true;
    BoardState::SetActualdelaibeforenextaction(BoardState::delaibeforenextaction * 0.5f);
    const auto homeT = CreationTableau::GetPositionPiece(tapped->i(), tapped->j());
    const auto homeS = CreationTableau::GetPositionPiece(partner->i(), partner->j());
    // After the exchange each cell's view starts from the other cell's home. With [2, 3] tapped
    // and [2, 4] as partner, the view of [2, 3] is put at [2, 4] and slides to [2, 3]. Running
    // tweens are stopped first, or they could go on moving the view.
    for (auto [v, from, home] : {std::tuple{vt, homeS, homeT}, std::tuple{vs, homeT, homeS}}) {
        if (!v) continue;
        v->KillTweens(false);
        v->SetAnchoredPosition(from.x, from.y);
        v->TweenTo(home.x, home.y, 0.2f);
    }
    SwitchArray2IntoArray1();
    showPiece(*tapped);
    showPiece(*partner);
    return true;
}

void ClickOnACase::SwitchArray2IntoArray1() {
    BoardGrid* b = BoardState::Cases();
    // A scratch board of another size doesn't belong to this board and is ignored.
    if (!b || g_copie.rows() != b->lignes() || g_copie.cols() != b->colonnes()) return;
    for (int r = 0; r < b->lignes(); ++r) {
        for (int c = 0; c < b->colonnes(); ++c) {
            CaseMatch3& cell = b->at(r, c);
            // Jelly belongs to the cell, not to the piece: it is read before the item is replaced
            // and put back after, so a swap doesn't carry it along.
            const int jelly = cell.JellyType();
            // Cells get new items here, so an item pointer taken before the swap no longer refers
            // to the board.
            cell.item = std::make_shared<ModelItemM3>(g_copie.at(r, c));
            cell.JellyType(jelly);
        }
    }
}

// Shows a refused swap by moving the views; the cells' data is not touched. Both views are needed,
// otherwise nothing moves.
void ClickOnACase::allerretour() {
    CaseMatch3* tapped = cellOf(*this);
    CaseMatch3* partner = selected();
    if (!tapped || !partner) return;
    PieceView* vt = liveView(*tapped);
    PieceView* vs = liveView(*partner);
    if (!vt || !vs) return;
    // Both positions are read before either tween starts, so each view heads for where the other
    // one stood.
    const float tx = vt->AnchoredX(), ty = vt->AnchoredY(), sx = vs->AnchoredX(), sy = vs->AnchoredY();
    vt->TweenTo(sx, sy, 0.2f);
    vs->TweenTo(tx, ty, 0.2f);
    const int ai = tapped->i(), aj = tapped->j(), bi = partner->i(), bj = partner->j();
    // The way back starts after the first 0.2 s and takes another 0.2 s, matching the 0.4 given to
    // ReinitDelai. It aims at the grid positions, so a view that started off its cell still ends
    // on it.
    boardStepLater(0.2f, [ai, aj, bi, bj](BoardGrid& b) {
        for (auto [ci, cj] : {std::pair{ai, aj}, std::pair{bi, bj}}) {
            CaseMatch3& c = b.at(ci, cj);
            if (PieceView* v = liveView(c)) {
                const auto home = CreationTableau::GetPositionPiece(ci, cj);
                v->TweenTo(home.x, home.y, 0.2f);
            }
        }
    });
}
