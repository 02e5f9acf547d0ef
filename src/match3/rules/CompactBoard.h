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
// Every array lives in one block, the ones the move list reads first: a board
// met after a cascade is out of the caches, and one run of memory comes in
// far faster than ten scattered ones.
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
    void Set(int id, const ModelItemM3& record) {
        // Everything else follows from these four bytes: a cell that kept
        // them (most, between two of the idle hint's snapshots) is left as is.
        if (Holds(id, record)) return;
        Store(id, record);
        derive(id);
    }
    // The piece (colour, type) of a movable cell lands in cell id, which keeps
    // its own cell type and becomes alive.
    void SetPiece(int id, std::int8_t colour, std::int8_t type);
    // The same for the piece of cell from of another board of the same size,
    // whose cell is movable, as is cell id: its facts are copied, not derived.
    // (Inline: a shuffle attempt moves every piece of the board.)
    void MovePiece(int id, const CompactBoard& other, int from) {
        bytes(Colour)[id] = other.bytes(Colour)[from];
        bytes(Type)[id] = other.bytes(Type)[from];
        bytes(Dead)[id] = 0;
        bytes(Movable)[id] = 1;
        const std::uint8_t wasSpecial = bytes(Special)[id];
        specials_ += (bytes(Special)[id] = other.bytes(Special)[from]) - wasSpecial;
        // A movable piece's key is its colour, or its own for a colour bomb.
        const std::uint16_t k = other.keys()[from];
        words(Key)[id] = words(MoverKey)[id] = words(ListKey)[id] = k >= LoneKey ? static_cast<std::uint16_t>(LoneKey + id) : k;
        words(HintKey)[id] = other.words(HintKey)[from];
    }

    int lignes() const { return lignes_; }
    int colonnes() const { return colonnes_; }
    int size() const { return lignes_ * colonnes_; }

    // The stored bytes.
    std::int8_t colour(int id) const { return static_cast<std::int8_t>(bytes(Colour)[id]); }
    std::int8_t type(int id) const { return static_cast<std::int8_t>(bytes(Type)[id]); }
    std::int8_t caseType(int id) const { return static_cast<std::int8_t>(bytes(Case)[id]); }
    bool dead(int id) const { return bytes(Dead)[id] != 0; }

    // Derived facts, as the records' predicates give them.
    bool movable(int id) const { return bytes(Movable)[id] != 0; }
    bool special(int id) const { return bytes(Special)[id] != 0; }
    bool immuable(int id) const { return bytes(Immuable)[id] != 0; }
    // How many cells hold a line clearer or a Mega.
    int specials() const { return specials_; }
    // Two cells are compatible (ModelItemM3::IsCompatible) exactly when their
    // keys are equal: a dead piece, a block and a colour bomb get a key of
    // their own, every other piece its colour.
    std::uint16_t key(int id) const { return keys()[id]; }
    // key of a movable piece, NotMovable otherwise.
    std::uint16_t moverKey(int id) const { return moverKeys()[id]; }
    static constexpr std::uint16_t NotMovable = 0xFFFF;
    // Keys of the cells that match nothing start here: one each, above every colour.
    static constexpr std::uint16_t LoneKey = 0x8000;
    // So every cell has a key of its own below Frozen (larger boards are refused).
    static constexpr int MaxCells = 0x4000;
    // What IsCompatibleForTransform compares: the colour, NoHintKey for a
    // block or a colour bomb (dead pieces still count).
    std::int16_t hintKey(int id) const { return static_cast<std::int16_t>(words(HintKey)[id]); }

    // What the move list reads, one word a cell: the key, with Frozen added
    // when the piece may not move.
    static constexpr std::uint16_t Frozen = 0x4000;
    const std::uint16_t* listKeys() const { return words(ListKey); }
    const std::uint16_t* hintKeys() const { return words(HintKey); }
    const std::uint16_t* keys() const { return words(Key); }
    const std::uint16_t* moverKeys() const { return words(MoverKey); }
    const std::uint8_t* movables() const { return bytes(Movable); }
    const std::uint8_t* specialFlags() const { return bytes(Special); }

private:
    // The arrays of the block, by their order in it: two-byte words first, the
    // two the hint reads (the list's keys, then its own) side by side.
    enum Word { ListKey, HintKey, Key, MoverKey, WordArrays };
    enum Byte { Movable, Special, Colour, Type, Case, Dead, Immuable, ByteArrays };

    std::uint16_t* words(Word w) { return block_.data() + static_cast<std::size_t>(w) * n_; }
    const std::uint16_t* words(Word w) const { return block_.data() + static_cast<std::size_t>(w) * n_; }
    // Byte arrays are read through unsigned char, which may view any storage.
    std::uint8_t* bytes(Byte b) {
        return reinterpret_cast<std::uint8_t*>(block_.data() + WordArrays * n_) + static_cast<std::size_t>(b) * n_;
    }
    const std::uint8_t* bytes(Byte b) const {
        return reinterpret_cast<const std::uint8_t*>(block_.data() + WordArrays * n_) + static_cast<std::size_t>(b) * n_;
    }

    void Store(int id, const ModelItemM3& r) {
        // Every field is one digit of the cell code.
        bytes(Colour)[id] = static_cast<std::uint8_t>(r.item_color);
        bytes(Type)[id] = static_cast<std::uint8_t>(r.item_type);
        bytes(Case)[id] = static_cast<std::uint8_t>(r.case_type);
        bytes(Dead)[id] = r.isDead;
    }
    bool Holds(int id, const ModelItemM3& r) const {
        return bytes(Colour)[id] == static_cast<std::uint8_t>(r.item_color) &&
               bytes(Type)[id] == static_cast<std::uint8_t>(r.item_type) &&
               bytes(Case)[id] == static_cast<std::uint8_t>(r.case_type) && bytes(Dead)[id] == r.isDead;
    }
    void derive(int id);

    int lignes_ = 0;
    int colonnes_ = 0;
    std::size_t n_ = 0;
    int specials_ = 0;
    std::vector<std::uint16_t> block_;
};
