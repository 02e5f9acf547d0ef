#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class ModelItemM3;

// Records are shared by reference between the level plan, the board cells and
// the save, so a change made through a cell is a change of the plan.
using ItemRef = std::shared_ptr<ModelItemM3>;

// One cell of a level: its cell type, the colour and type of the piece in it,
// its jelly state and a few flags. The server writes a cell as three decimal
// digits: cell type, piece colour, piece type ("251", "132", "612").
class ModelItemM3 {
public:
    // Piece colours.
    static constexpr int NoColor = 0;
    static constexpr int Champi = 1;
    static constexpr int Bleu = 2;
    static constexpr int Jaune = 3;
    static constexpr int Vert = 4;
    static constexpr int Rose = 5;
    static constexpr int Orange = 6;

    // Piece types.
    static constexpr int NoType = 0;
    static constexpr int Normal = 1;
    static constexpr int SuperHori = 2;
    static constexpr int SuperVerti = 3;
    static constexpr int Mega = 4;

    // Jelly states.
    static constexpr int Pink = 0;
    static constexpr int Green = 1;
    static constexpr int Empty = -1;

    // Cell types.
    static constexpr int CaseImmuable = 0;
    static constexpr int CasePlain = 1;
    static constexpr int CasePink = 2;
    static constexpr int CaseGlacon = 3;
    static constexpr int CasePrison = 4;
    static constexpr int CaseGreen = 5;
    static constexpr int CaseBlock = 6;

    // A blank record: every field zero or false (so its jelly reads Pink).
    ModelItemM3() = default;

    // Reads a cell code. Characters after the third are ignored. A code shorter
    // than three characters or with a non-digit among its first three gives
    // nothing, so no half-read record can reach a board.
    static std::optional<ModelItemM3> FromCode(std::string_view code);
    static ItemRef MakeFromCode(std::string_view code);
    static bool IsValidCode(std::string_view code);
    // Whether the board has a piece for the record's colour and type: colours
    // up to Orange, types up to Mega (a colour or a type 0 is an empty cell).
    static bool HasAPieceTemplate(const ModelItemM3& r) {
        return r.item_color >= NoColor && r.item_color <= Orange && r.item_type >= NoType && r.item_type <= Mega;
    }

    // The three-digit form of the current fields: cell type, colour, piece type.
    std::string Code() const;

    bool IsMega() const { return item_type == Mega; }
    bool IsSuper() const { return item_type == SuperHori || item_type == SuperVerti; }
    bool IsNormal() const { return item_type == Normal; }
    bool IsChampi() const { return item_color == Champi; }
    bool IsCadeau() const { return item_color > Champi; }
    bool IsGlacon() const { return case_type == CaseGlacon; }
    bool IsPrison() const { return case_type == CasePrison; }
    bool IsBlock() const { return case_type == CaseBlock; }
    bool Immuable() const {
        return case_type == CaseImmuable || case_type == CaseGlacon || case_type == CasePrison ||
               case_type == CaseBlock;
    }
    bool Movable() const { return !isDead && !Immuable() && item_color != NoColor; }

    int JellyType() const { return _jellyType; }
    // Keeps the cell type in step with the jelly; an immutable cell takes neither.
    void SetJellyType(int v);

    // Whether the two pieces match by colour. Dead pieces, blocks and colour
    // bombs never match; a mushroom Mega matches every mushroom.
    bool IsCompatible(const ModelItemM3& piece) const;
    // The same test with dead pieces allowed, for weighing a hint.
    bool IsCompatibleForTransform(const ModelItemM3& piece) const;

    // Copies this record into target (a new blank record when none) and
    // returns it. The jelly is copied raw; target keeps its own wasDead.
    ItemRef Clone(ItemRef target = nullptr) const;
    void CopyTo(ModelItemM3& target) const;
    // A new record holding this record's piece in the cell of other.
    ItemRef CloneShuffle(const ModelItemM3& other) const;

    // Cell type, piece type and colour, joined by single blanks.
    std::string ToString() const;

    friend bool operator==(const ModelItemM3&, const ModelItemM3&) = default;

    bool case_casse = false;
    bool isDead = false;
    bool wasDead = false;

private:
    int _jellyType = 0;

public:
    int item_type = 0;
    int item_color = 0;
    int case_type = 0;
};
