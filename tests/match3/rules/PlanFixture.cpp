/*
 * Turns rows of characters into a flat plan, by way of three-character item codes, and gives the
 * analysis and the level model the same board size.
 */
#include "match3/rules/PlanFixture.h"

#include <stdexcept>

#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/UtilM3.h"

namespace match3_testing {

void SetBoardSize(int lignes, int colonnes) {
    // Both classes hold their own size, and the two must agree.
    UtilM3::lignes = ModelPartieMatch3::lignes = lignes;
    UtilM3::colonnes = ModelPartieMatch3::colonnes = colonnes;
}

// Cells are stored row by row, so cell [i, j] lands at i * width + j when the rows are equally
// long.
std::vector<ItemRef> PlanFromRows(const std::vector<std::string>& rows) {
    std::vector<ItemRef> plan;
    for (const auto& row : rows) {
        for (char ch : row) {
            std::string code;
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
    // The width comes from the first row alone: {"234", "342"} sets 2 x 3.
    SetBoardSize(static_cast<int>(rows.size()), rows.empty() ? 0 : static_cast<int>(rows[0].size()));
    return plan;
}

}  // namespace match3_testing
