/*
 * Turns text into a live board, replays a swap on it, runs the match pass and prints the cells
 * back as text to compare with expected rows. The board lives in the static BoardState, so one
 * exists at a time, and the fixture resets the statics both before and after each test. Build has
 * to come before a swap, a pass or a cell lookup. Views are kept in a flat list, row by row, in
 * step with the plan.
 */
#include "BoardFixture.h"

#include <cstdlib>
#include <sstream>
#include <utility>

#include "match3/rules/ClickOnACase.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/Match3SceneLifetime.h"
#include "platform/GameObject.h"
#include "match3/rules/MatchPass.h"

namespace match3_testing {

void ResetBoardStatics() {
    BoardState::ResetAtScreenStart();
    ClickOnACase::ResetStatics();
    CaseMatch3::ResetStatics();
    ControllerM3::ResetAtScreenStart();
}

// The separator goes in before a line, once there is text, so nothing trails: "ab", "cd" gives
// "ab\ncd", just as dump lays out its rows.
std::string rows(std::initializer_list<const char*> lines) {
    std::string out;
    for (const char* l : lines) {
        if (!out.empty()) out += '\n';
        out += l;
    }
    return out;
}

BoardFixture::BoardFixture() {
    ResetBoardStatics();
    // The level screen's owner of the steps that call into the level controller.
    platform::GameObject::Create("Canvas")->addComponent<Match3SceneLifetime>();
    // The lambda holds this fixture's address, so the hook is valid only while the fixture lives.
    // It counts calls whatever the flag says.
    BoardState::DestructionAlignementsHook = platform::Delegate<bool>::lambda([this](bool) { ++destructionCalls; });
}

BoardFixture::~BoardFixture() { ResetBoardStatics(); }

BoardGrid& BoardFixture::Build(const std::vector<std::string>& codeRows) {
    std::vector<ItemRef> plan;
    int cols = -1;
    for (const auto& row : codeRows) {
        std::istringstream in(row);
        std::string code;
        int n = 0;
        while (in >> code) {
            ItemRef r = ModelItemM3::MakeFromCode(code);
            EXPECT_NE(r, nullptr) << "bad code " << code;
            // A bad code still takes a slot, which keeps the later cells at their own index.
            plan.push_back(r ? r : std::make_shared<ModelItemM3>());
            ++n;
        }
        if (cols < 0) cols = n;
        EXPECT_EQ(n, cols) << "ragged row: " << row;
    }
    // The factory below appends while the board is built; views left from an earlier Build would
    // shift every index that view() computes.
    views.clear();
    BoardGrid* g = BoardState::BuildBoard(static_cast<int>(codeRows.size()), cols, plan,
                                          [this](int, int, const ModelItemM3&) {
                                              auto v = std::make_shared<RecordingPieceView>();
                                              views.push_back(v);
                                              return v;
                                          });
    if (!g) {
        ADD_FAILURE() << "the board was refused";
        // A reference must be returned and there is no board to refer to, so recording the failure
        // is not enough.
        std::abort();
    }
    return *g;
}

// Translates each character to a cell code and leaves the parsing to Build: "3#X" becomes "131 600
// 124".
BoardGrid& BoardFixture::BuildColours(const std::vector<std::string>& colourRows) {
    std::vector<std::string> codes;
    for (const auto& row : colourRows) {
        std::string line;
        for (char c : row) {
            if (!line.empty()) line += ' ';
            if (c == '#') {
                line += "600";
            } else if (c == '.') {
                line += "100";
            } else if (c == 'X') {
                line += "124";  // a colour bomb
            } else if (c == 'H') {
                line += "122";
            } else if (c == 'V') {
                line += "123";
            } else if (c == 'C') {
                line += "114";  // a mushroom Mega
            } else {
                line += std::string("1") + c + "1";
            }
        }
        codes.push_back(line);
    }
    return Build(codes);
}

RecordingPieceView& BoardFixture::view(int i, int j) {
    // Row 1, column 2 on a board 5 wide is index 7. This holds because the factory is expected to
    // run once per cell, row by row.
    return *views.at(static_cast<std::size_t>(i * BoardState::Cases()->colonnes() + j));
}

void BoardFixture::SwapCells(int i1, int j1, int i2, int j2) { ClickOnACase::SetSwap(i1, j1, i2, j2); }

void BoardFixture::Swap(int i1, int j1, int i2, int j2) {
    SwapCells(i1, j1, i2, j2);
    CaseMatch3& a = cell(i1, j1);
    CaseMatch3& b = cell(i2, j2);
    // Colour and type are held both in the item and in clickOnCase, so both copies are exchanged
    // to stay in agreement. The views do not move.
    std::swap(a.item->item_color, b.item->item_color);
    std::swap(a.item->item_type, b.item->item_type);
    std::swap(a.clickOnCase->color, b.clickOnCase->color);
    std::swap(a.clickOnCase->type, b.clickOnCase->type);
}

void BoardFixture::Pass() { MatchPass::TestQuiEstLePlusGrosCombo(); }

// The first match wins: a cell promised a Mega that is also exploding prints 'M', not 'x'.
char BoardFixture::MarkOf(const CaseMatch3& c) {
    if (c.breadyToBecomeMega()) return 'M';
    if (c.breadyToBecomeSuper()) return 'S';
    if (c.ChangetoMegaDeath) return 'm';
    if (c.ChangetoHoriDeath) return 'h';
    if (c.ChangetoVertiDeath) return 'v';
    if (c.breadyforexplosionForced()) return 'F';
    if (c.breadyforexplosion()) return 'x';
    return '.';
}

namespace {
template <class F>
std::string dump(F&& f) {
    // Without a board the dump is an empty string.
    BoardGrid* g = BoardState::Cases();
    std::string out;
    if (!g) return out;
    for (int i = 0; i < g->lignes(); ++i) {
        if (i) out += '\n';
        for (int j = 0; j < g->colonnes(); ++j) out += f(g->at(i, j));
    }
    return out;
}
}  // namespace

std::string BoardFixture::Marks() { return dump(&BoardFixture::MarkOf); }

std::string BoardFixture::Jelly() {
    return dump([](const CaseMatch3& c) {
        if (c.IsABloc()) return '#';
        switch (c.JellyType()) {
            case 0: return 'P';
            case 1: return 'G';
            case -1: return '.';
            default: return '?';
        }
    });
}

std::string BoardFixture::Pieces() {
    return dump([](const CaseMatch3& c) {
        if (c.IsABloc()) return '#';
        if (c.color() == 0) return '.';
        // Gives a digit only for types 0 to 9.
        return static_cast<char>('0' + c.type());
    });
}

}  // namespace match3_testing
