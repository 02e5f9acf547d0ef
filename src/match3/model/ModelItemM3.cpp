/*
 * Converts three-digit cell codes to records and back, and holds the rules for matching, copying
 * and reshuffling pieces. FromCode derives the jelly from the cell type, and SetJellyType derives
 * the cell type from the jelly, so the two agree while changes go through them. The copying
 * methods carry both fields over as they stand.
 */
#include "match3/model/ModelItemM3.h"

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

bool ModelItemM3::IsValidCode(std::string_view code) {
    return code.size() >= 3 && isDigit(code[0]) && isDigit(code[1]) && isDigit(code[2]);
}

std::optional<ModelItemM3> ModelItemM3::FromCode(std::string_view code) {
    if (!IsValidCode(code)) return std::nullopt;
    ModelItemM3 r;
    r.case_type = code[0] - '0';
    r.item_color = code[1] - '0';
    r.item_type = code[2] - '0';
    if (r.case_type == CasePink) {
        r._jellyType = Pink;
    } else if (r.case_type == CaseGreen) {
        r._jellyType = Green;
    } else {
        r._jellyType = Empty;
    }
    // A block holds no piece, so its last two digits are dropped: "612" is read as a block and
    // Code() then gives "600".
    if (r.case_type == CaseBlock) {
        r.item_type = NoType;
        r.item_color = NoColor;
    }
    return r;
}

ItemRef ModelItemM3::MakeFromCode(std::string_view code) {
    auto r = FromCode(code);
    if (!r) return nullptr;
    return std::make_shared<ModelItemM3>(*r);
}

std::string ModelItemM3::Code() const {
    return std::to_string(case_type) + std::to_string(item_color) + std::to_string(item_type);
}

void ModelItemM3::SetJellyType(int v) {
    // Ice, prison, block and immutable cells keep their type, since writing a jelly here would
    // turn them into ordinary cells.
    if (Immuable()) return;
    if (v == Green) {
        case_type = CaseGreen;
    } else if (v == Pink) {
        case_type = CasePink;
    } else {
        case_type = CasePlain;
    }
    _jellyType = v;
}

bool ModelItemM3::IsCompatibleForTransform(const ModelItemM3& piece) const {
    if (IsBlock() || piece.IsBlock()) return false;
    // A Mega of a colour other than mushroom is refused on either side; a mushroom Mega falls
    // through to the plain colour test.
    if ((IsMega() && item_color != Champi) || (piece.IsMega() && piece.item_color != Champi)) return false;
    return item_color == piece.item_color;
}

bool ModelItemM3::IsCompatible(const ModelItemM3& piece) const {
    if (isDead || piece.isDead) return false;
    return IsCompatibleForTransform(piece);
}

void ModelItemM3::CopyTo(ModelItemM3& target) const {
    target.case_casse = case_casse;
    target.item_type = item_type;
    target.item_color = item_color;
    target.case_type = case_type;
    target._jellyType = _jellyType;
    target.isDead = isDead;
}

ItemRef ModelItemM3::Clone(ItemRef target) const {
    if (!target) target = std::make_shared<ModelItemM3>();
    CopyTo(*target);
    return target;
}

ItemRef ModelItemM3::CloneShuffle(const ModelItemM3& other) const {
    // The piece moves but the cell stays: type and colour come from this record, while the ground,
    // jelly and dead flag come from other. wasDead starts false.
    auto r = std::make_shared<ModelItemM3>();
    r->item_type = item_type;
    r->item_color = item_color;
    r->case_casse = other.case_casse;
    r->case_type = other.case_type;
    r->_jellyType = other._jellyType;
    r->isDead = other.isDead;
    return r;
}

// The order differs from Code(): a record read from "251" prints as "2 1 5".
std::string ModelItemM3::ToString() const {
    return std::to_string(case_type) + " " + std::to_string(item_type) + " " + std::to_string(item_color);
}
