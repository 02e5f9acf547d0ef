#include "match3/rules/CompactBoard.h"

#include <cstddef>

void CompactBoard::Resize(int lignes, int colonnes) {
    if (lignes <= 0 || colonnes <= 0) lignes = colonnes = 0;
    lignes_ = lignes;
    colonnes_ = colonnes;
    const auto n = static_cast<std::size_t>(lignes) * static_cast<std::size_t>(colonnes);
    for (auto* v : {&colour_, &type_, &case_}) v->assign(n, 0);
    for (auto* v : {&dead_, &movable_, &special_, &immuable_}) v->assign(n, 0);
    key_.assign(n, 0);
    moverKey_.assign(n, NotMovable);
    hintKey_.assign(n, 0);
    for (int id = 0; id < static_cast<int>(n); ++id) derive(id);
}

bool CompactBoard::Assign(int lignes, int colonnes, const std::vector<ItemRef>& plan) {
    const auto n = static_cast<std::size_t>(lignes > 0 ? lignes : 0) * static_cast<std::size_t>(colonnes > 0 ? colonnes : 0);
    bool whole = n > 0 && plan.size() >= n;
    for (std::size_t i = 0; whole && i < n; ++i) whole = plan[i] != nullptr;
    if (!whole) {
        Resize(0, 0);
        return false;
    }
    if (lignes != lignes_ || colonnes != colonnes_) Resize(lignes, colonnes);
    for (std::size_t i = 0; i < n; ++i) Set(static_cast<int>(i), *plan[i]);
    return true;
}

void CompactBoard::Set(int id, const ModelItemM3& r) {
    // Every field is one digit of the cell code.
    colour_[id] = static_cast<std::int8_t>(r.item_color);
    type_[id] = static_cast<std::int8_t>(r.item_type);
    case_[id] = static_cast<std::int8_t>(r.case_type);
    dead_[id] = r.isDead;
    derive(id);
}

void CompactBoard::SetPiece(int id, std::int8_t colour, std::int8_t type) {
    colour_[id] = colour;
    type_[id] = type;
    dead_[id] = 0;
    derive(id);
}

void CompactBoard::derive(int id) {
    const int colour = colour_[id], type = type_[id], cell = case_[id];
    const bool block = cell == ModelItemM3::CaseBlock;
    const bool imm = cell == ModelItemM3::CaseImmuable || cell == ModelItemM3::CaseGlacon ||
                     cell == ModelItemM3::CasePrison || block;
    const bool bomb = type == ModelItemM3::Mega && colour != ModelItemM3::Champi;
    immuable_[id] = imm;
    movable_[id] = !dead_[id] && !imm && colour != ModelItemM3::NoColor;
    special_[id] = type == ModelItemM3::SuperHori || type == ModelItemM3::SuperVerti || type == ModelItemM3::Mega;
    key_[id] = (dead_[id] || block || bomb) ? static_cast<std::uint16_t>(LoneKey + id)
                                            : static_cast<std::uint16_t>(static_cast<std::uint8_t>(colour));
    moverKey_[id] = movable_[id] ? key_[id] : NotMovable;
    hintKey_[id] = (block || bomb) ? NoHintKey : static_cast<std::int16_t>(colour);
}
