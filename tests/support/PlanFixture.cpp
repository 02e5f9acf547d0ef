/*
 * Builds flat board plans for tests, either drawn from a random generator or spelled out in text
 * rows. Both builders fill the plan row after row, so a cell's index is its row times the column
 * count plus its column. PlanFromRows also sets the board size through SetBoardSize, while
 * SeededBoard leaves it to the caller.
 */
#include "PlanFixture.h"

#include <memory>
#include <stdexcept>

#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/UtilM3.h"

namespace match3_testing {

void SetBoardSize(int lignes, int colonnes) {
    UtilM3::lignes = ModelPartieMatch3::lignes = lignes;
    UtilM3::colonnes = ModelPartieMatch3::colonnes = colonnes;
}

std::vector<ItemRef> SeededBoard(platform::Rng& rng, int lignes, int colonnes, int colours) {
    std::vector<ItemRef> plan;
    // Drawn once per board: with 3, a cell turns odd when its own draw gives 0, 1 or 2, and with 0
    // the whole board stays plain. The draws form one sequence, so adding or reordering any of
    // them changes every board a given seed yields.
    const int oddCells = rng.range(0, 4);  // how often a cell is not a plain piece, in 1/16
    for (int k = 0; k < lignes * colonnes; ++k) {
        auto r = std::make_shared<ModelItemM3>();
        r->case_type = ModelItemM3::CasePlain;
        r->item_color = rng.range(2, 2 + colours);
        r->item_type = ModelItemM3::Normal;
        if (rng.range(0, 16) < oddCells) {
            switch (rng.range(0, 10)) {
            case 0: r->case_type = ModelItemM3::CaseBlock; r->item_color = 0; r->item_type = 0; break;
            case 1: r->case_type = ModelItemM3::CaseGlacon; break;
            case 2: r->case_type = ModelItemM3::CasePrison; break;
            case 3: r->item_color = 0; r->item_type = 0; break;
            case 4: r->isDead = true; break;
            case 5: r->item_type = rng.range(2, 4); break;
            case 6: r->item_type = ModelItemM3::Mega; break;
            case 7: r->item_color = ModelItemM3::Champi; break;
            case 8: r->item_color = ModelItemM3::Champi; r->item_type = rng.range(2, 5); break;
            default: r->case_type = ModelItemM3::CaseImmuable; break;
            }
        }
        r->SetJellyType(rng.range(-1, 2));
        plan.push_back(r);
    }
    return plan;
}

std::vector<ItemRef> PlanFromRows(const std::vector<std::string>& rows) {
    std::vector<ItemRef> plan;
    for (const auto& row : rows) {
        for (char ch : row) {
            std::string code;
            // The digit becomes the middle one of the code: '3' gives "131".
            if (ch >= '1' && ch <= '6') code = std::string("1") + ch + "1";
            else if (ch == '.') code = "100";
            else if (ch == '#') code = "600";
            else if (ch == 'I') code = "321";
            else if (ch == 'P') code = "421";
            else if (ch == 'H') code = "122";
            else if (ch == 'V') code = "123";
            else if (ch == 'h') code = "112";
            else if (ch == 'v') code = "113";
            else if (ch == 'X') code = "124";
            else if (ch == 'Y') code = "134";
            else if (ch == 'C') code = "114";
            else throw std::invalid_argument(std::string("unknown cell ") + ch);
            plan.push_back(ModelItemM3::MakeFromCode(code));
        }
    }
    // The column count comes from the first row, so all rows must have its length. An unknown
    // character throws earlier and leaves the previous size in place.
    SetBoardSize(static_cast<int>(rows.size()), rows.empty() ? 0 : static_cast<int>(rows[0].size()));
    return plan;
}

}  // namespace match3_testing
