#pragma once
#include <memory>
#include <string>
#include <vector>

#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/BoardGrid.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/HeadlessLevel.h"
#include "match3/view/Match3SFX.h"
#include "support/EngineFixture.h"

namespace m3level {

// Plans by colour digits, one string per row, every cell plain ("1" case):
// "45" gives "141 151". '#' a block, 'I' / 'P' the colour after it frozen / in
// a prison (as "I3"), '.' an empty cell.
inline std::vector<std::string> Colours(const std::vector<std::string>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) {
        std::string line;
        for (std::size_t k = 0; k < r.size(); ++k) {
            std::string code;
            const char ch = r[k];
            if (ch == '#') {
                code = "600";
            } else if (ch == '.') {
                code = "101";
            } else if ((ch == 'I' || ch == 'P') && k + 1 < r.size()) {
                code = std::string(ch == 'I' ? "3" : "4") + r[++k] + "1";
            } else {
                code = std::string("1") + ch + "1";
            }
            if (!line.empty()) line += ' ';
            line += code;
        }
        out.push_back(line);
    }
    return out;
}

// A 5 x 5 board with no match where swapping [1, 2] with [2, 2] lines up
// three 3s on row 2.
inline const std::vector<std::string> kThreeInARow = {"45645", "56356", "33464", "64535", "45643"};

class LevelFixture : public testing_support::EngineFixture {
protected:
    LevelFixture() {
        ModelPartieMatch3::ResetToDefaults();
        level = std::make_unique<HeadlessLevel>(engine(), seed);
        views = level->views.get();
        Match3SFX::PlayFXHook = platform::Delegate<int>::lambda([this](int id) { sounds.push_back(id); });
    }
    ~LevelFixture() override {
        Match3SFX::PlayFXHook = {};
        level.reset();
        ModelPartieMatch3::ResetToDefaults();
    }
    void Load(const std::vector<std::string>& colourRows, int moves = 20, int colours = 6) {
        ASSERT_TRUE(level->Load(Colours(colourRows), moves, colours));
    }
    CaseMatch3& cell(int i, int j) { return BoardState::Cases()->at(i, j); }

    std::uint64_t seed = 1;
    std::unique_ptr<HeadlessLevel> level;
    std::vector<int> sounds;
    RecordingBoardViews* views = nullptr;
};

}  // namespace m3level
