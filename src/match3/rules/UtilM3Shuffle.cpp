// The shuffle of UtilM3: random arrangements of the movable pieces, with the
// recolouring fallback and, past the last series, a restart of the game.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/SetTimeout.h"
#include "match3/model/LevelLinks.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/UtilM3.h"
#include "platform/Log.h"

std::optional<std::vector<std::optional<InfoShuffle>>> UtilM3::CalculShuffle(const Grid<ItemRef>& plan) {
    return CalculShuffle(plan2D_to_plan1D(plan));
}

std::optional<std::vector<std::optional<InfoShuffle>>> UtilM3::CalculShuffle(const Plan& plan) {
    _plan = plan;
    if (!fullPlan(_plan)) return std::nullopt;  // nothing to arrange; the board stays as it is
    return _shuffle(true);
}

namespace {
// The plan of the series under way and the attempt being tested, as bytes:
// an attempt moves pieces between cells without making a single record.
CompactBoard& seriesBoard() {
    static CompactBoard b;
    return b;
}
CompactBoard& attemptBoard() {
    static CompactBoard b;
    return b;
}

// Rng::range(0, span) of the shuffle's generator, draw for draw, without its two
// 64-bit divisions a draw (most of an attempt's time): the rejection bound of
// each span is kept, and the quotient is taken by one multiplication by the
// span's reciprocal (the round-up method of compilers for a constant divisor,
// with no branch on the span), the remainder from it.
class Draws {
public:
    // Every span up to `most` ready, so that a draw looks nothing up.
    void prepare(int most) {
        for (int span = 2; span <= most; ++span) span_(span);
    }
    // Inlined: an attempt draws once a piece, and a call each time was a
    // tenth of its instructions. span <= the last prepare's most.
    __attribute__((always_inline)) int below(platform::Rng& rng, int span) {
        if (span <= 1) return span == 1 ? rng.range(0, 1) : 0;
        const Span& s = spans_[static_cast<std::size_t>(span)];
        std::uint64_t x;
        do x = rng.next();
        while (x >= s.limit);
        const auto high = static_cast<std::uint64_t>((static_cast<unsigned __int128>(s.magic) * x) >> 64);
        const std::uint64_t quotient = (((x - high) >> 1) + high) >> s.shift;
        return static_cast<int>(x - quotient * s.d);
    }

private:
    struct Span {
        std::uint64_t d = 0, limit = 0, magic = 0;
        int shift = 0;
    };
    const Span& span_(int span) {
        if (static_cast<std::size_t>(span) >= spans_.size()) spans_.resize(static_cast<std::size_t>(span) + 1);
        Span& s = spans_[static_cast<std::size_t>(span)];
        if (s.d == 0) {
            s.d = static_cast<std::uint64_t>(span);
            s.limit = UINT64_MAX - UINT64_MAX % s.d;
            // floor(x / d) = (((x - h) / 2 + h) >> shift), h the high word of magic * x.
            const int log2 = 63 - __builtin_clzll(s.d);
            if ((s.d & (s.d - 1)) == 0) {
                s.magic = 0;
                s.shift = log2 - 1;
            } else {
                const unsigned __int128 top = static_cast<unsigned __int128>(1) << (64 + log2);
                std::uint64_t m = static_cast<std::uint64_t>(top / s.d);
                const std::uint64_t rem = static_cast<std::uint64_t>(top % s.d), twice = rem + rem;
                m += m;
                if (twice >= s.d || twice < rem) ++m;
                s.magic = m + 1;
                s.shift = log2;
            }
        }
        return s;
    }
    std::vector<Span> spans_;
};

Draws& draws() {
    static Draws d;
    return d;
}

// The place of each set bit of a byte, in order.
struct BitsOfByte {
    std::uint8_t at[256][8]{};
    constexpr BitsOfByte() {
        for (int b = 0; b < 256; ++b)
            for (int bit = 0, k = 0; bit < 8; ++bit)
                if (b & (1 << bit)) at[b][k++] = static_cast<std::uint8_t>(bit);
    }
};
constexpr BitsOfByte kInByte{};

// Each byte's set bits. (Counted in the word itself: without a popcount
// instruction in the target, the builtin is a library call.)
constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
std::uint64_t byteCounts(std::uint64_t x) {
    x = x - ((x >> 1) & 0x5555555555555555ull);
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    return (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
}
int bitCount(std::uint64_t x) { return static_cast<int>((byteCounts(x) * kOnes) >> 56); }

// The destinations still free, in ascending order, as one bit each over the
// list of movable cells: the k-th free one is found by counting bits, and
// taking it moves nothing (shifting a list down at every piece placed was a
// third of an attempt's time). This one holds up to 128 cells (every level's
// board) in two words, with the running count of free cells at each of their
// bytes, so that finding one is a handful of steps after the last one was taken.
class FewFreeCells {
public:
    static constexpr std::size_t Most = 128;
    void fill(std::size_t count) {
        left_ = static_cast<int>(count);
        auto low = [](std::size_t c) { return c >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << c) - 1; };
        w0_ = low(count);
        w1_ = count > 64 ? low(count - 64) : 0;
        r0_ = byteCounts(w0_) * kOnes;
        r1_ = byteCounts(w1_) * kOnes + static_cast<std::uint64_t>(bitCount(w0_)) * kOnes;
    }
    int size() const { return left_; }
    // The place, in the list of movable cells, of the k-th one still free (k < size()).
    int at(int k) const {
        // The bytes whose running count is at most k come first; they are
        // counted (one bit a byte: the count is the top byte of a product).
        const std::uint64_t kk = static_cast<std::uint64_t>(k) * kOnes | kHighs;
        const std::uint64_t below = (((kk - r0_) & kHighs) >> 7) + (((kk - r1_) & kHighs) >> 7);
        const int byte = static_cast<int>((below * kOnes) >> 56);
        const bool first = byte < 8;
        const int shift = (8 * byte) & 63;
        // The running count before the byte, and its bits.
        const std::uint64_t before = first ? r0_ << 8 : (r1_ << 8) | (r0_ >> 56);
        const int inByte = k - static_cast<int>((before >> shift) & 0xFF);
        return 8 * byte + kInByte.at[((first ? w0_ : w1_) >> shift) & 0xFF][inByte];
    }
    void take(int place) {
        --left_;
        const bool first = place < 64;
        const std::uint64_t bit = std::uint64_t{1} << (place & 63);
        const std::uint64_t fromByte = kOnes << ((8 * (place >> 3)) & 63);  // 1 in the byte and those above
        w0_ &= first ? ~bit : ~std::uint64_t{0};
        w1_ &= first ? ~std::uint64_t{0} : ~bit;
        r0_ -= first ? fromByte : 0;
        r1_ -= first ? kOnes : fromByte;
    }

private:
    std::uint64_t w0_ = 0, w1_ = 0, r0_ = 0, r1_ = 0;
    int left_ = 0;
};

// The same for a board of any size, one word per 64 cells.
class FreeCells {
public:
    void fill(std::size_t count) {
        left_ = static_cast<int>(count);
        words_.assign((count + 63) / 64, ~std::uint64_t{0});
        if (count % 64) words_.back() = (std::uint64_t{1} << (count % 64)) - 1;
    }
    int size() const { return left_; }
    int at(int k) const {
        std::size_t w = 0;
        for (int c; k >= (c = bitCount(words_[w])); ++w) k -= c;
        return static_cast<int>(w * 64) + select(words_[w], k);
    }
    void take(int place) {
        --left_;
        words_[static_cast<std::size_t>(place) >> 6] &= ~(std::uint64_t{1} << (place & 63));
    }

private:
    // The place of the k-th set bit of x (k < its count), without a loop: the
    // bytes' running counts tell the byte, a table the bit in it.
    static int select(std::uint64_t x, int k) {
        const std::uint64_t upTo = byteCounts(x) * kOnes;  // byte b: the set bits of bytes 0..b
        const int byte = static_cast<int>(((((static_cast<std::uint64_t>(k) * kOnes | kHighs) - upTo) & kHighs) >> 7) * kOnes >> 56);
        const int before = static_cast<int>(((upTo << 8) >> (8 * byte)) & 0xFF);
        return 8 * byte + kInByte.at[(x >> (8 * byte)) & 0xFF][k - before];
    }

    std::vector<std::uint64_t> words_;
    int left_ = 0;
};

// One attempt: each movable piece, in the order of the list, drawn a free
// destination (another one, while it can). The keys the pieces give and where
// each came from are written as they land. False when the last cell's piece
// could only stay, which abandons the attempt.
template <class Free>
bool placePieces(Free& free, const std::vector<int>& movable, int n, Draws& draw, platform::Rng& rng,
                 const std::uint16_t* sourceKeys, std::uint16_t* keys, int* from) {
    const int m = static_cast<int>(movable.size());
    const int* cell = movable.data();
    free.fill(movable.size());
    for (int i = 0; i < m; ++i) {
        // Piece i of the list lands on place `place` of the same list: it
        // stays where it was when the two are equal.
        int place = free.at(draw.below(rng, free.size()));
        if (place == i) {
            if (cell[i] == n - 1) return false;  // the last piece could only stay: try again
            for (int retry = 0; retry < 99 && place == i; ++retry) place = free.at(draw.below(rng, free.size()));
        }
        free.take(place);
        const int c = cell[place], j = cell[i];
        // As MovePiece keys it: a colour bomb's key is its new cell's own.
        const std::uint16_t k = sourceKeys[j];
        keys[c] = k >= CompactBoard::LoneKey ? static_cast<std::uint16_t>(CompactBoard::LoneKey + c) : k;
        from[c] = j;
    }
    return true;
}

}  // namespace

bool UtilM3::isClearable(const Plan& plan) {
    if (!fullPlan(plan)) return false;
    CompactBoard& board = attemptBoard();
    board.Assign(lignes, colonnes, plan);
    return isClearable(board);
}

bool UtilM3::isClearable(const CompactBoard& board) { return clearableKeys(board.keys(), board.lignes(), board.colonnes()); }

bool UtilM3::clearableKeys(const std::uint16_t* key, int L, int C) {
    auto p = [&](int li, int co) { return key[co + li * C]; };
    for (int co = 0; co < C; ++co) {
        int count = 0;
        for (int li = 0; li < L - 1; ++li) {
            if (p(li, co) != p(li + 1, co)) {
                count = 0;
                continue;
            }
            if (++count > 1) return true;
            if (co < C - 1 && p(li + 1, co) == p(li + 1, co + 1) && p(li + 1, co) == p(li, co + 1)) return true;
        }
    }
    for (int li = 0; li < L; ++li) {
        int count = 0;
        for (int co = 1; co < C; ++co) {
            if (p(li, co - 1) != p(li, co)) {
                count = 0;
                continue;
            }
            if (++count > 1) return true;
        }
    }
    return false;
}

UtilM3::ShuffleResult UtilM3::_shuffle(bool first) {
    _nbRetryShuffle = first ? 0 : _nbRetryShuffle + 1;
    const int n = colonnes * lignes;
    CompactBoard& source = seriesBoard();
    source.Assign(lignes, colonnes, _plan);
    std::vector<int> movable;
    for (int i = 0; i < n; ++i)
        if (source.movable(i)) movable.push_back(i);

    // Cells without a movable piece keep theirs; every attempt that reaches
    // the end writes every movable cell once.
    CompactBoard& placed = attemptBoard();
    placed = source;
    std::vector<int> from(n, -1);
    // On the stack, so that the words of a small board stay in registers.
    FewFreeCells few;
    FreeCells any;
    const bool small = movable.size() <= FewFreeCells::Most;
    static thread_local std::vector<Proposition> moves;
    Draws& draw = draws();
    draw.prepare(static_cast<int>(movable.size()));
    // The generator's state is worked on in a copy the compiler can keep in
    // registers, and put back before the series ends either way (a failed one
    // starts the next from it).
    platform::Rng rng = Rand();
    // The keys an attempt gives, written as each piece is placed: most
    // attempts already hold a line, and only the others are moved into the
    // attempt board to be looked at further.
    std::vector<std::uint16_t> keys(source.keys(), source.keys() + n);
    const std::uint16_t* sourceKeys = source.keys();
    for (int attempt = 0; attempt < AttemptsPerSeries; ++attempt) {
        const bool placedAll = small ? placePieces(few, movable, n, draw, rng, sourceKeys, keys.data(), from.data())
                                     : placePieces(any, movable, n, draw, rng, sourceKeys, keys.data(), from.data());
        if (!placedAll) continue;
        if (clearableKeys(keys.data(), lignes, colonnes)) continue;
        for (int c : movable) placed.MovePiece(c, source, from[c]);
        ListPropositions(placed, moves, true);
        if (moves.empty()) continue;
        // Only the accepted arrangement is made into records.
        std::vector<std::optional<InfoShuffle>> result(n);
        for (int c : movable) {
            const int j = from[c];
            result[c] = InfoShuffle(_plan[j]->CloneShuffle(*_plan[c]), c, j, _plan[c]);
        }
        Rand() = rng;
        return result;
    }
    Rand() = rng;
    return _shuffleFail();
}

UtilM3::ShuffleResult UtilM3::_shuffleFail() {
    const int n = colonnes * lignes;
    const int t = _nbRetryShuffle;
    bool recolourAll = t >= 10;
    if (!recolourAll) {
        if (t == 0)
            for (int i = 0; i < n; ++i) _plan[i]->wasDead = _plan[i]->item_color == ModelItemM3::NoColor;
        bool changed = false;
        for (int i = 0; i < n; ++i) {
            ModelItemM3& r = *_plan[i];
            if (!r.wasDead || r.Immuable()) continue;
            r.isDead = false;
            r.item_color = ModelPartieMatch3::GetPieceRandom();
            r.item_type = ModelItemM3::Normal;
            changed = true;
        }
        recolourAll = !changed;
    }
    if (recolourAll) {
        for (int i = 0; i < n; ++i) {
            ModelItemM3& r = *_plan[i];
            // Ice, prison and block pieces never move, and the board never gets
            // new colours for them: the analysis keeps their real colours.
            if (r.Immuable()) continue;
            r.isDead = false;
            r.item_color = ModelPartieMatch3::GetPieceRandom();
            if (r.item_color == ModelItemM3::Champi || r.item_type <= ModelItemM3::Normal)
                r.item_type = ModelItemM3::Normal;
        }
    }
    if (t < LastSeries) return _shuffle(false);

    // Restarting here would reset the game under the board runtime's feet in
    // the middle of its frame: the restart runs at the next timer step instead.
    platform::logLine(platform::LogLevel::Warning, "__Zanfora__ [UtilM3] no arrangement after " +
                                                       std::to_string(t + 1) + " series: restarting the game");
    LevelLinks::RelanceLeJeu(0.0f);
    return std::nullopt;
}
