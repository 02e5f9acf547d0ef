/*
 * Fills the compact board and works out the facts and match keys of a cell from its four stored
 * bytes. Assign sizes the block and passes each record to Set, which skips unchanged cells;
 * SetPiece writes a piece directly. Both routes end in derive, which also keeps the running count
 * of specials right.
 */
#include "match3/rules/CompactBoard.h"

#include <cstddef>

void CompactBoard::Resize(int lignes, int colonnes) {
    // The product is taken in 64 bits, so huge dimensions are refused instead of overflowing int.
    if (lignes <= 0 || colonnes <= 0 || static_cast<long long>(lignes) * colonnes > MaxCells) lignes = colonnes = 0;
    lignes_ = lignes;
    colonnes_ = colonnes;
    n_ = static_cast<std::size_t>(lignes) * static_cast<std::size_t>(colonnes);
    // Bytes are packed two to a word, rounded up: 81 cells need 324 + 284 = 608 words.
    block_.assign(WordArrays * n_ + (ByteArrays * n_ + 1) / 2, 0);
    specials_ = 0;
    for (int id = 0; id < static_cast<int>(n_); ++id) derive(id);
}

bool CompactBoard::Assign(int lignes, int colonnes, const std::vector<ItemRef>& plan) {
    const auto n = static_cast<std::size_t>(lignes > 0 ? lignes : 0) * static_cast<std::size_t>(colonnes > 0 ? colonnes : 0);
    if (n == 0 || n > MaxCells || plan.size() < n) {
        Resize(0, 0);
        return false;
    }
    // An unchanged size keeps the old contents, which is what lets Set skip cells that did not
    // change.
    if (lignes != lignes_ || colonnes != colonnes_) Resize(lignes, colonnes);
    // One pass: the record paths of the analysis read every plan through here.
    for (std::size_t i = 0; i < n; ++i) {
        if (!plan[i]) {
            Resize(0, 0);
            return false;
        }
        Set(static_cast<int>(i), *plan[i]);
    }
    return true;
}

void CompactBoard::SetPiece(int id, std::int8_t colour, std::int8_t type) {
    bytes(Colour)[id] = static_cast<std::uint8_t>(colour);
    bytes(Type)[id] = static_cast<std::uint8_t>(type);
    bytes(Dead)[id] = 0;
    derive(id);
}

void CompactBoard::derive(int id) {
    const int colour = static_cast<std::int8_t>(bytes(Colour)[id]), type = static_cast<std::int8_t>(bytes(Type)[id]),
              cell = static_cast<std::int8_t>(bytes(Case)[id]);
    const bool dead = bytes(Dead)[id] != 0;
    const bool block = cell == ModelItemM3::CaseBlock;
    const bool imm = cell == ModelItemM3::CaseImmuable || cell == ModelItemM3::CaseGlacon ||
                     cell == ModelItemM3::CasePrison || block;
    const bool bomb = type == ModelItemM3::Mega && colour != ModelItemM3::Champi;
    const bool movable = !dead && !imm && colour != ModelItemM3::NoColor;
    const bool special = type == ModelItemM3::SuperHori || type == ModelItemM3::SuperVerti || type == ModelItemM3::Mega;
    bytes(Immuable)[id] = imm;
    bytes(Movable)[id] = movable;
    // Adds only the change against the old flag, so this must run before the flag is overwritten.
    specials_ += static_cast<int>(special) - bytes(Special)[id];
    bytes(Special)[id] = special;
    const auto key = (dead || block || bomb) ? static_cast<std::uint16_t>(LoneKey + id)
                                             : static_cast<std::uint16_t>(static_cast<std::uint8_t>(colour));
    words(Key)[id] = key;
    words(MoverKey)[id] = movable ? key : NotMovable;
    // A frozen piece of colour 3 becomes 0x4003, a block in cell 5 becomes 0xC005; neither equals
    // a movable piece's key.
    words(ListKey)[id] = movable ? key : static_cast<std::uint16_t>(key | Frozen);
    words(HintKey)[id] = static_cast<std::uint16_t>((block || bomb) ? NoHintKey : static_cast<std::int16_t>(colour));
}
