#pragma once
#include <cstdint>
#include <vector>

#include "match3/model/ModelItemM3.h"

// A board as the move analysis reads it: a few bytes a cell, in flat order,
// instead of one shared record a cell. The piece's colour and type and the
// cell's type and dead flag are kept as bytes (every one is a single digit of
// the cell code), with the matching keys the pattern search compares derived
// from them, so the list of swaps, the stuck test, the hint's weighing and the
// shuffle's attempts never touch a record.
//
// The owner keeps it in step with the cells: Assign reads a whole plan, Set
// one record; SetPiece moves a piece into a cell as the shuffle does.
class CompactBoard {
public:
    // Key of a cell the hint's weighing matches with nothing (a block, a colour bomb).
    static constexpr std::int16_t NoHintKey = -1;

    CompactBoard() = default;
    CompactBoard(int lignes, int colonnes) { Resize(lignes, colonnes); }

    void Resize(int lignes, int colonnes);
    // Every cell from the plan (row-major, lignes x colonnes records). A plan
    // that is short or has a missing record leaves the board empty (size 0).
    bool Assign(int lignes, int colonnes, const std::vector<ItemRef>& plan);
    void Set(int id, const ModelItemM3& record);
    // The piece (colour, type) of a movable cell lands in cell id, which keeps
    // its own cell type and becomes alive.
    void SetPiece(int id, std::int8_t colour, std::int8_t type);
    // The same for the piece of cell from of another board of the same size,
    // whose cell is movable, as is cell id: its facts are copied, not derived.
    // (Inline: a shuffle attempt moves every piece of the board.)
    void MovePiece(int id, const CompactBoard& other, int from) {
        colour_[id] = other.colour_[from];
        type_[id] = other.type_[from];
        dead_[id] = 0;
        movable_[id] = 1;
        special_[id] = other.special_[from];
        // A movable piece's key is its colour, or its own for a colour bomb.
        const std::uint16_t k = other.key_[from];
        key_[id] = moverKey_[id] = k >= LoneKey ? static_cast<std::uint16_t>(LoneKey + id) : k;
        hintKey_[id] = other.hintKey_[from];
    }

    int lignes() const { return lignes_; }
    int colonnes() const { return colonnes_; }
    int size() const { return lignes_ * colonnes_; }

    // The stored bytes.
    std::int8_t colour(int id) const { return colour_[id]; }
    std::int8_t type(int id) const { return type_[id]; }
    std::int8_t caseType(int id) const { return case_[id]; }
    bool dead(int id) const { return dead_[id] != 0; }

    // Derived facts, as the records' predicates give them.
    bool movable(int id) const { return movable_[id] != 0; }
    bool special(int id) const { return special_[id] != 0; }
    bool immuable(int id) const { return immuable_[id] != 0; }
    // Two cells are compatible (ModelItemM3::IsCompatible) exactly when their
    // keys are equal: a dead piece, a block and a colour bomb get a key of
    // their own, every other piece its colour.
    std::uint16_t key(int id) const { return key_[id]; }
    // key of a movable piece, NotMovable otherwise.
    std::uint16_t moverKey(int id) const { return moverKey_[id]; }
    static constexpr std::uint16_t NotMovable = 0xFFFF;
    // Keys of the cells that match nothing start here: one each, above every colour.
    static constexpr std::uint16_t LoneKey = 0x8000;
    // What IsCompatibleForTransform compares: the colour, NoHintKey for a
    // block or a colour bomb (dead pieces still count).
    std::int16_t hintKey(int id) const { return hintKey_[id]; }

    const std::uint16_t* keys() const { return key_.data(); }
    const std::uint16_t* moverKeys() const { return moverKey_.data(); }
    const std::uint8_t* movables() const { return movable_.data(); }

private:
    void derive(int id);

    int lignes_ = 0;
    int colonnes_ = 0;
    std::vector<std::int8_t> colour_, type_, case_;
    std::vector<std::uint8_t> dead_, movable_, special_, immuable_;
    std::vector<std::uint16_t> key_, moverKey_;
    std::vector<std::int16_t> hintKey_;
};
