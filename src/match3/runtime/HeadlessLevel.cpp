/*
 * Plays a match-3 board by stepping the engine by hand. The constructor starts the board manager,
 * Load turns cell codes into the static ModelPartieMatch3 and builds from it, and scripted taps go
 * straight to the cells' click handlers. An input only takes effect over the following steps, so
 * callers step until Settled holds before reading a final board. Board, model and pause flags are
 * statics, so two levels alive at once would share them.
 */
#include "match3/runtime/HeadlessLevel.h"

#include <cstdio>
#include <sstream>

#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/BoardGrid.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/rules/ClickOnACase.h"
#include "match3/rules/UtilM3.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/CreationTableau.h"
#include "match3/runtime/ScaleAuStartNoRect.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"

HeadlessLevel::HeadlessLevel(platform::Engine& engine, std::uint64_t seed) : engine_(engine), seed_(seed) {
    canvas_ = engine_.createObject("Canvas");
    tableau = canvas_->addComponent<CreationTableau>();
    views = std::make_shared<RecordingBoardViews>();
    tableau->Views = views;
    engine_.step(Frame);  // the board manager starts
}

HeadlessLevel::~HeadlessLevel() {
    // The recorded effects go with the board, as the screen's end by themselves.
    if (views)
        for (auto& e : views->effectObjects)
            if (auto* o = e.get()) engine_.destroyImmediate(o);
    if (canvas_) engine_.destroyImmediate(canvas_);
    // "Canvas x2" is created without a parent, so destroying the canvas does not take it along.
    if (extra_) engine_.destroyImmediate(extra_);
    BoardState::ResetAtScreenStart();
}

bool HeadlessLevel::Load(const std::vector<std::string>& codeRows, int moves, int nbCouleurs, int pourcChampi) {
    std::vector<ItemRef> plan;
    int cols = 0;
    for (const auto& row : codeRows) {
        std::istringstream in(row);
        std::string code;
        // The count restarts on each row, so the last row sets the width and all rows must be
        // equally long. Rows "221 231" and "221 221" give 2 lines, 2 columns and a flat plan of 4
        // items, row by row.
        cols = 0;
        while (in >> code) {
            plan.push_back(ModelItemM3::MakeFromCode(code));
            ++cols;
        }
    }
    ModelPartieMatch3::lignes = static_cast<int>(codeRows.size());
    ModelPartieMatch3::colonnes = cols;
    ModelPartieMatch3::plan = plan;
    ModelPartieMatch3::nbCouleurSky = nbCouleurs;
    ModelPartieMatch3::pourcChampi = pourcChampi;
    ModelPartieMatch3::SetMove(moves);
    ModelPartieMatch3::SeedRandom(seed_);
    // The model and the platform each have their own generator, and both restart here, so loading
    // again replays the same draws. Seed 1 gives 7920 for the platform one.
    platform::Random::InitState(seed_ * 7919 + 1);
    // The level controller's move end resumes play.
    ControllerM3::FinDeSquenceHook = platform::Callback::lambda(tableau, [this] {
        ++movesEnded;
        // Settled stays false while InPause is set, so a pause left on would make RunUntilSettled
        // run to its limit.
        ControllerM3::InPause = false;
    });
    return tableau->InitializeM3();
}

void HeadlessLevel::PrepareForController() {
    ModelPartieMatch3::SeedRandom(seed_);
    platform::Random::InitState(seed_ * 7919 + 1);
    platform::GameObject* x2 = engine_.createObject("Canvas x2");
    x2->addComponent<ScaleAuStartNoRect>()->HaveToWaitForACallToShow = true;
    platform::GameObject* p = engine_.createObject("Match3_portrait", canvas_);
    platform::GameObject* a = engine_.createObject("Always Show", p);
    platform::GameObject* f = engine_.createObject("Fond Mauve", a);
    f->addComponent<ScaleAuStartNoRect>()->HaveToWaitForACallToShow = true;
    extra_ = x2;
}

bool HeadlessLevel::PlayAnyMove() {
    BoardGrid* b = BoardState::Cases();
    if (!b) return false;
    UtilM3::Plan plan;
    for (int i = 0; i < b->lignes(); ++i)
        for (int j = 0; j < b->colonnes(); ++j) plan.push_back(b->at(i, j).item);
    // The analysis works on the flat plan, so it gets the live board's dimensions first; getLI and
    // getCO then turn its cell ids back into rows and columns.
    UtilM3::lignes = b->lignes();
    UtilM3::colonnes = b->colonnes();
    std::vector<Proposition> swaps;
    UtilM3::ListPropositions(plan, swaps, true);
    if (swaps.empty()) return false;
    Swap(UtilM3::getLI(swaps[0].id1), UtilM3::getCO(swaps[0].id1), UtilM3::getLI(swaps[0].id2),
         UtilM3::getCO(swaps[0].id2));
    // True means that a swap was found and tapped, not that the move is over; the caller still has
    // to step the engine.
    return true;
}

void HeadlessLevel::Step(double dt) { engine_.step(dt); }

void HeadlessLevel::RunFor(double seconds) {
    // Rounds to the nearest whole frame: 0.02 s is 1.2 frames, plus 0.5 is 1.7, so one frame is
    // stepped.
    const int n = static_cast<int>(seconds / Frame + 0.5);
    for (int k = 0; k < n; ++k) engine_.step(Frame);
}

bool HeadlessLevel::Settled() const {
    // The countdown has to pass zero by 0.05, three frames' time at 1/60 s, so a board whose delay
    // has only just run out does not count as settled.
    return BoardState::bCanAct && !ClickOnACase::HasMoved && !ControllerM3::InPause &&
           BoardState::Actualdelaibeforenextaction <= -0.05f;
}

int HeadlessLevel::RunUntilSettled(double maxSeconds) {
    const int most = static_cast<int>(maxSeconds / Frame);
    // Each pass steps before it tests, so a board already settled returns 1, and a limit shorter
    // than one frame returns -1 without stepping.
    for (int k = 1; k <= most; ++k) {
        engine_.step(Frame);
        if (Settled()) return k;
    }
    return -1;
}

namespace {
// Null when there is no board, no such cell or no click handler on it; Tap then does nothing.
ClickOnACase* input(int i, int j) {
    BoardGrid* b = BoardState::Cases();
    CaseMatch3* c = b ? b->find(i, j) : nullptr;
    return c ? c->clickOnCase.get() : nullptr;
}
}  // namespace

void HeadlessLevel::Tap(int i, int j) {
    if (ClickOnACase* k = input(i, j)) {
        k->OnPointerDown();
        k->OnPointerUp();
    }
}

void HeadlessLevel::Swap(int i1, int j1, int i2, int j2) {
    Tap(i1, j1);
    Tap(i2, j2);
}

// Both ends are looked up before any event is sent, so a missing cell never leaves a press without
// its release. The release goes to the end cell, after the pointer has entered it.
void HeadlessLevel::Drag(int i1, int j1, int i2, int j2) {
    ClickOnACase* a = input(i1, j1);
    ClickOnACase* b = input(i2, j2);
    if (!a || !b) return;
    a->OnPointerDown();
    b->OnPointerEnter();
    b->OnPointerUp();
}

namespace {
char typeLetter(int type) {
    switch (type) {
        case ModelItemM3::Normal: return 'n';
        case ModelItemM3::SuperHori: return 'h';
        case ModelItemM3::SuperVerti: return 'v';
        case ModelItemM3::Mega: return 'M';
        default: return '?';
    }
}

// Writes exactly two characters to keep columns aligned: colour 3 with SuperHori gives "3h". The
// block test comes first, so a block's colour is never printed. The digit is only right for
// colours 1 to 9.
void piece(std::string& out, const CaseMatch3& c) {
    if (c.IsABloc()) {
        out += "##";
    } else if (c.color() == 0) {
        out += "..";
    } else {
        out += static_cast<char>('0' + c.color());
        out += typeLetter(c.type());
    }
}
}  // namespace

std::string HeadlessLevel::Pieces() const {
    BoardGrid* b = BoardState::Cases();
    if (!b) return "(no board)\n";
    std::string out;
    for (int i = 0; i < b->lignes(); ++i) {
        for (int j = 0; j < b->colonnes(); ++j) {
            if (j) out += ' ';
            piece(out, b->at(i, j));
        }
        out += '\n';
    }
    return out;
}

std::string HeadlessLevel::Dump() const {
    BoardGrid* b = BoardState::Cases();
    if (!b) return "(no board)\n";
    std::string out;
    for (int i = 0; i < b->lignes(); ++i) {
        for (int j = 0; j < b->colonnes(); ++j) {
            const CaseMatch3& c = b->at(i, j);
            if (j) out += ' ';
            piece(out, c);
            char mark = ' ';
            // One mark per cell, the first match winning: a falling cell under ice shows '*', not
            // 'i'. An empty cell flagged only by InAnimFalling gets no '*'.
            if (c.TweeningChute || (c.InAnimFalling && c.color() != 0)) {
                mark = '*';
            } else if (c.breadyforexplosionOrExplosionForcee() || c.ChampiGoingToExplode()) {
                mark = 'x';
            } else if (c.IsFrozen()) {
                mark = 'i';
            } else if (c.IsPrison()) {
                mark = 'p';
            }
            out += mark;
        }
        out += '\n';
    }
    char line[96];
    std::snprintf(line, sizeof line, "busy %.3f input %s moves %d\n", BoardState::Actualdelaibeforenextaction,
                  BoardState::bCanAct ? "open" : "closed", ModelPartieMatch3::Move());
    out += line;
    return out;
}
