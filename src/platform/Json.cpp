#include "platform/Json.h"

#include <locale.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

namespace {

using value_t = Json::value_t;

// Values under construction, one list per depth. Each is built in place in
// raw room and moved out once its array or object is complete; what was
// moved out is null and needs no destructor, so only a decode that fails
// midway destroys what it holds.
template <class T>
class Chantier {
public:
    Chantier() = default;
    Chantier(const Chantier&) = delete;
    Chantier& operator=(const Chantier&) = delete;
    ~Chantier() {
        abandonner();
        ::operator delete(data_, std::align_val_t{alignof(T)});
    }
    // Room for the next value, not yet constructed; `garder` counts it once it is.
    T* place() {
        if (n_ == cap_) grandir();
        return data_ + n_;
    }
    void garder() { ++n_; }
    std::size_t size() const { return n_; }
    T& operator[](std::size_t i) { return data_[i]; }
    // Every value was moved out: forgotten without destructors.
    void oublier() { n_ = 0; }
    void abandonner() {
        for (std::size_t i = 0; i < n_; ++i) data_[i].~T();
        n_ = 0;
    }

private:
    void grandir() {
        const std::size_t cap = cap_ ? cap_ * 2 : 16;
        T* data = static_cast<T*>(::operator new(cap * sizeof(T), std::align_val_t{alignof(T)}));
        for (std::size_t i = 0; i < n_; ++i) ::new (data + i) T(std::move(data_[i]));
        ::operator delete(data_, std::align_val_t{alignof(T)});
        data_ = data;
        cap_ = cap;
    }
    T* data_ = nullptr;
    std::size_t n_ = 0, cap_ = 0;
};

// A single-pass decoder straight into the model. Replies are decoded on the
// frame loop, so it reads bytes in place, numbers with from_chars and builds
// each value where it stays (scalars by their type, never through a
// temporary) and each array and object at its final size; it accepts exactly
// what nlohmann's strict parser accepts, and the depth bound keeps its
// recursion short.
class Decoder {
public:
    Decoder(std::string_view text, std::size_t maxDepth) : p_(text.data()), end_(text.data() + text.size()), max_(maxDepth) {}

    bool run(Json& out) {
        // A byte-order mark is skipped, as nlohmann does.
        if (end_ - p_ >= 1 && static_cast<unsigned char>(*p_) == 0xEF) {
            if (end_ - p_ < 3 || static_cast<unsigned char>(p_[1]) != 0xBB || static_cast<unsigned char>(p_[2]) != 0xBF)
                return fail("invalid byte-order mark");
            p_ += 3;
        }
        skipBlanks();
        alignas(Json) unsigned char place[sizeof(Json)];
        if (!value(place, 0)) return false;
        Json* v = std::launder(reinterpret_cast<Json*>(place));
        out = std::move(*v);
        v->~Json();
        skipBlanks();
        if (p_ != end_) return fail(*p_ == '\0' ? "NUL byte after the value" : "text after the value");
        return true;
    }
    const std::string& error() const { return error_; }
    std::size_t offset(const char* begin) const { return static_cast<std::size_t>(p_ - begin); }

private:
    bool fail(const char* why) {
        if (error_.empty()) error_ = why;
        return false;
    }
    void skipBlanks() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }
    bool literal(std::string_view word) {
        if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
            return fail("invalid literal");
        p_ += word.size();
        return true;
    }

    // Constructs the value at the text's position in `place` (raw room);
    // nothing is constructed there when it fails.
    bool value(void* place, std::size_t depth) {
        if (p_ == end_) return fail("unexpected end of text");
        switch (*p_) {
        case '{': return object(place, depth + 1);
        case '[': return array(place, depth + 1);
        case '"': {
            // Most strings hold no escape: built straight from the text.
            if (const char* fin = finSimple(p_ + 1)) {
                ::new (place) Json(std::string_view(p_ + 1, static_cast<std::size_t>(fin - p_ - 1)));
                p_ = fin + 1;
                return true;
            }
            std::string s;
            if (!string(s)) return false;
            ::new (place) Json(value_t::string);
            static_cast<Json*>(place)->get_ref<Json::string_t&>() = std::move(s);  // no allocation: a swap
            return true;
        }
        case 't':
            if (!literal("true")) return false;
            poser<Json::boolean_t>(place, value_t::boolean, true);
            return true;
        case 'f':
            if (!literal("false")) return false;
            poser<Json::boolean_t>(place, value_t::boolean, false);
            return true;
        case 'n':
            if (!literal("null")) return false;
            ::new (place) Json(value_t::null);
            return true;
        default: return number(place);
        }
    }

    // A scalar built by its type, which allocates nothing.
    template <class T>
    static void poser(void* place, value_t type, T v) {
        *static_cast<Json*>(::new (place) Json(type))->template get_ptr<T*>() = v;
    }

    // A container built at its place, then filled; nothing left behind if filling throws.
    template <class Remplir>
    static void construire(void* place, value_t type, Remplir&& remplir) {
        Json* j = ::new (place) Json(type);
        try {
            remplir(*j);
        } catch (...) {
            j->~Json();
            throw;
        }
    }

    bool enter(std::size_t depth) {
        if (depth > max_) return fail("nested too deep");
        while (items_.size() < depth) {
            items_.push_back(std::make_unique<Chantier<Json>>());
            valeurs_.push_back(std::make_unique<Chantier<Json>>());
            cles_.emplace_back();
        }
        return true;
    }

    bool array(void* place, std::size_t depth) {
        if (!enter(depth)) return false;
        ++p_;
        Chantier<Json>& items = *items_[depth - 1];
        skipBlanks();
        if (p_ != end_ && *p_ == ']') {
            ++p_;
            ::new (place) Json(value_t::array);
            return true;
        }
        for (;;) {
            skipBlanks();
            // Deeper values use deeper lists, so this room stays put meanwhile.
            if (!value(items.place(), depth)) return false;
            items.garder();
            skipBlanks();
            if (p_ == end_) return fail("unexpected end of text");
            if (*p_ == ',') {
                ++p_;
                continue;
            }
            if (*p_ != ']') return fail("expected ',' or ']'");
            ++p_;
            break;
        }
        construire(place, value_t::array, [&](Json& out) {
            auto& a = out.get_ref<Json::array_t&>();
            a.reserve(items.size());
            for (std::size_t i = 0; i < items.size(); ++i) a.emplace_back(std::move(items[i]));
        });
        items.oublier();
        return true;
    }

    bool object(void* place, std::size_t depth) {
        if (!enter(depth)) return false;
        ++p_;
        Chantier<Json>& valeurs = *valeurs_[depth - 1];
        std::vector<std::string_view>& cles = cles_[depth - 1];
        cles.clear();
        skipBlanks();
        if (p_ != end_ && *p_ == '}') {
            ++p_;
            ::new (place) Json(value_t::object);
            return true;
        }
        for (;;) {
            skipBlanks();
            if (p_ == end_ || *p_ != '"') return fail("expected a key");
            std::string_view k;
            if (!cle(k)) return false;
            skipBlanks();
            if (p_ == end_ || *p_ != ':') return fail("expected ':'");
            ++p_;
            skipBlanks();
            if (!value(valeurs.place(), depth)) return false;
            valeurs.garder();
            cles.push_back(k);
            skipBlanks();
            if (p_ == end_) return fail("unexpected end of text");
            if (*p_ == ',') {
                ++p_;
                continue;
            }
            if (*p_ != '}') return fail("expected ',' or '}'");
            ++p_;
            break;
        }
        construire(place, value_t::object, [&](Json& out) { remplir(out.get_ref<Json::object_t&>(), valeurs, cles); });
        valeurs.oublier();
        return true;
    }

    // An object's members in their first places, a key seen twice keeping its last value.
    static void remplir(Json::object_t& m, Chantier<Json>& valeurs, const std::vector<std::string_view>& cles) {
        using Base = Json::object_t::Container;
        const std::size_t n = valeurs.size();
        m.reserve(n);
        if (n <= 16) {
            for (std::size_t i = 0; i < n; ++i) {
                const std::string_view k = cles[i];
                auto it = m.begin();
                while (it != m.end() && !memeCle(it->first, k)) ++it;
                if (it == m.end())
                    m.Base::emplace_back(std::piecewise_construct, std::forward_as_tuple(k.data(), k.size()),
                                         std::forward_as_tuple(std::move(valeurs[i])));
                else it->second = std::move(valeurs[i]);
            }
        } else {
            // Large objects: a key seen twice found through an index, not a scan.
            std::unordered_map<std::string_view, std::size_t> index;
            index.reserve(n);
            std::vector<std::size_t> rang(n);
            std::size_t distincts = 0;
            for (std::size_t i = 0; i < n; ++i) {
                auto [it, inserted] = index.emplace(cles[i], distincts);
                if (inserted) ++distincts;
                rang[i] = it->second;
            }
            for (std::size_t i = 0; i < n; ++i) {
                if (rang[i] == m.size())
                    m.Base::emplace_back(std::piecewise_construct, std::forward_as_tuple(cles[i].data(), cles[i].size()),
                                         std::forward_as_tuple(std::move(valeurs[i])));
                else m.Base::operator[](rang[i]).second = std::move(valeurs[i]);
            }
        }
    }

    // Keys of one object mostly differ from their first byte: no call for those.
    static bool memeCle(const std::string& a, std::string_view b) {
        return a.size() == b.size() && (b.empty() || (a[0] == b[0] && std::memcmp(a.data(), b.data(), b.size()) == 0));
    }

    static int hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    bool codeUnit(unsigned& u) {
        if (end_ - p_ < 4) return fail("cut \\u escape");
        u = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = hex(p_[i]);
            if (h < 0) return fail("invalid \\u escape");
            u = u * 16 + static_cast<unsigned>(h);
        }
        p_ += 4;
        return true;
    }
    static void appendUtf8(std::string& s, std::uint32_t cp) {
        if (cp < 0x80) {
            s.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            s.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            s.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            s.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            s.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    // Length of the well-formed UTF-8 sequence at p (RFC 3629), 0 when malformed.
    std::size_t sequence(const unsigned char* p) const {
        const std::size_t left = static_cast<std::size_t>(reinterpret_cast<const unsigned char*>(end_) - p);
        const unsigned b = p[0];
        auto cont = [&](std::size_t i, unsigned lo = 0x80, unsigned hi = 0xBF) {
            return i < left && p[i] >= lo && p[i] <= hi;
        };
        if (b >= 0xC2 && b <= 0xDF) return cont(1) ? 2 : 0;
        if (b == 0xE0) return cont(1, 0xA0) && cont(2) ? 3 : 0;
        if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF) return cont(1) && cont(2) ? 3 : 0;
        if (b == 0xED) return cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;
        if (b == 0xF0) return cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
        if (b >= 0xF1 && b <= 0xF3) return cont(1) && cont(2) && cont(3) ? 4 : 0;
        if (b == 0xF4) return cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
        return 0;
    }

    // The closing quote of a string at p (just past its opening one) when the
    // string is well-formed UTF-8 with no escape, else null.
    const char* finSimple(const char* p) const {
        while (p != end_) {
            const auto c = static_cast<unsigned char>(*p);
            if (c == '"') return p;
            if (c == '\\' || c < 0x20) return nullptr;
            if (c >= 0x80) {
                // Latin letters (two bytes) without the general check.
                if (c >= 0xC2 && c <= 0xDF && end_ - p >= 2 && (static_cast<unsigned char>(p[1]) & 0xC0) == 0x80) {
                    p += 2;
                    continue;
                }
                const std::size_t n = sequence(reinterpret_cast<const unsigned char*>(p));
                if (n == 0) return nullptr;
                p += n;
                continue;
            }
            ++p;
        }
        return nullptr;
    }

    // A key: a view of the text when it is plain, else of its decoded form,
    // kept until the decoder ends.
    bool cle(std::string_view& k) {
        if (const char* fin = finSimple(p_ + 1)) {
            k = std::string_view(p_ + 1, static_cast<std::size_t>(fin - p_ - 1));
            p_ = fin + 1;
            return true;
        }
        std::string& s = clesDecodees_.emplace_back();
        if (!string(s)) return false;
        k = s;
        return true;
    }

    bool string(std::string& s) {
        ++p_;  // the opening quote
        for (;;) {
            // A run of plain bytes is copied at once.
            const char* run = p_;
            while (p_ != end_) {
                const auto c = static_cast<unsigned char>(*p_);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
                ++p_;
            }
            s.append(run, static_cast<std::size_t>(p_ - run));
            if (p_ == end_) return fail("unterminated string");
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                return true;
            }
            if (c < 0x20) return fail("control character in a string");
            if (c >= 0x80) {
                const std::size_t n = sequence(reinterpret_cast<const unsigned char*>(p_));
                if (n == 0) return fail("invalid UTF-8 in a string");
                s.append(p_, n);
                p_ += n;
                continue;
            }
            // An escape.
            if (++p_ == end_) return fail("unterminated string");
            switch (*p_++) {
            case '"': s.push_back('"'); break;
            case '\\': s.push_back('\\'); break;
            case '/': s.push_back('/'); break;
            case 'b': s.push_back('\b'); break;
            case 'f': s.push_back('\f'); break;
            case 'n': s.push_back('\n'); break;
            case 'r': s.push_back('\r'); break;
            case 't': s.push_back('\t'); break;
            case 'u': {
                unsigned u = 0;
                if (!codeUnit(u)) return false;
                std::uint32_t cp = u;
                if (u >= 0xD800 && u <= 0xDBFF) {
                    unsigned lo = 0;
                    if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return fail("lone surrogate");
                    p_ += 2;
                    if (!codeUnit(lo)) return false;
                    if (lo < 0xDC00 || lo > 0xDFFF) return fail("lone surrogate");
                    cp = 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00);
                } else if (u >= 0xDC00 && u <= 0xDFFF) {
                    return fail("lone surrogate");
                }
                appendUtf8(s, cp);
                break;
            }
            default: return fail("invalid escape");
            }
        }
    }

    bool number(void* place) {
        const char* start = p_;
        bool fraction = false, exposant = false;
        // The digits are read into one integer on the way (what the short
        // forms below need); the general road reads the text again.
        std::uint64_t m = 0;
        int chiffres = 0, decimales = 0;
        const auto chiffre = [&] { return p_ != end_ && *p_ >= '0' && *p_ <= '9'; };
        if (p_ != end_ && *p_ == '-') ++p_;
        if (!chiffre()) return fail("invalid value");
        if (*p_ == '0') ++p_;
        else
            for (; chiffre(); ++p_, ++chiffres) m = m * 10 + static_cast<unsigned>(*p_ - '0');
        if (p_ != end_ && *p_ == '.') {
            fraction = true;
            ++p_;
            if (!chiffre()) return fail("invalid number");
            for (; chiffre(); ++p_, ++chiffres, ++decimales) m = m * 10 + static_cast<unsigned>(*p_ - '0');
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            fraction = exposant = true;
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (!chiffre()) return fail("invalid number");
            while (chiffre()) ++p_;
        }
        const bool negatif = *start == '-';
        // Up to 18 digits fit either whole type.
        if (!fraction && chiffres <= 18) {
            if (negatif) poser<Json::number_integer_t>(place, value_t::number_integer, -static_cast<std::int64_t>(m));
            else poser<Json::number_unsigned_t>(place, value_t::number_unsigned, m);
            return true;
        }
        // Short decimals without an exponent ("1234.5"): at most 15 digits make
        // an exact double and 10^k (k <= 15) is exact, so one division gives the
        // correctly rounded value, the one from_chars would give.
        if (fraction && !exposant && chiffres <= 15) {
            static constexpr double kPuissances[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
            const double d = static_cast<double>(m) / kPuissances[decimales];
            poser<Json::number_float_t>(place, value_t::number_float, negatif ? -d : d);
            return true;
        }
        // Whole numbers that fit stay whole (unsigned when not negative); any
        // other becomes the nearest double, as nlohmann reads them.
        if (!fraction) {
            if (*start == '-') {
                std::int64_t v = 0;
                const auto r = std::from_chars(start, p_, v);
                if (r.ec == std::errc() && r.ptr == p_) {
                    poser<Json::number_integer_t>(place, value_t::number_integer, v);
                    return true;
                }
            } else {
                std::uint64_t v = 0;
                const auto r = std::from_chars(start, p_, v);
                if (r.ec == std::errc() && r.ptr == p_) {
                    poser<Json::number_unsigned_t>(place, value_t::number_unsigned, v);
                    return true;
                }
            }
        }
        double d = 0;
        const auto r = std::from_chars(start, p_, d);
        if (r.ptr != p_) return fail("invalid number");
        if (r.ec == std::errc::result_out_of_range) {
            // Past the range of a double: too small reads as zero, too large is
            // refused, as nlohmann does (in the C locale whatever the device's).
            static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
            d = strtod_l(std::string(start, p_).c_str(), nullptr, c);
            if (!std::isfinite(d)) return fail("number overflow");
        }
        poser<Json::number_float_t>(place, value_t::number_float, d);
        return true;
    }

    const char* p_;
    const char* end_;
    std::size_t max_;
    std::string error_;
    // Reused lists, one per depth, where an array's items and an object's
    // members gather before the value is built at its size.
    std::vector<std::unique_ptr<Chantier<Json>>> items_, valeurs_;
    // Keys are views of the text (or of clesDecodees_) until the object is built.
    std::deque<std::vector<std::string_view>> cles_;
    std::deque<std::string> clesDecodees_;
};

}  // namespace

std::optional<Json> parseJson(std::string_view text, std::string* error, std::size_t maxDepth) {
    try {
        Decoder d(text, maxDepth);
        Json out;
        if (d.run(out)) return out;
        if (error) *error = d.error() + " at byte " + std::to_string(d.offset(text.data()));
        return std::nullopt;
    } catch (const std::exception& e) {  // memory exhausted
        if (error) *error = e.what();
        return std::nullopt;
    }
}

void releaseJson(Json& value) {
    auto compound = [](const Json& j) { return (j.is_array() || j.is_object()) && !j.empty(); };
    auto vider = [](Json& j) {
        if (j.is_array()) j.get_ref<Json::array_t&>().clear();
        else j.get_ref<Json::object_t&>().clear();
    };
    // Calls f on each child until it returns true; true when one did.
    auto chercher = [](Json& j, auto&& f) {
        if (j.is_array()) {
            for (auto& c : j.get_ref<Json::array_t&>())
                if (f(c)) return true;
        } else {
            for (auto& c : j.get_ref<Json::object_t&>())
                if (f(c.second)) return true;
        }
        return false;
    };
    if (!compound(value)) {
        value = nullptr;
        return;
    }
    std::vector<Json*> stack{&value};
    while (!stack.empty()) {
        Json* j = stack.back();
        bool filled = false;
        // A child whose own children are all scalars or empty is emptied at
        // once; the others wait on the stack (most replies are lists of flat
        // objects, so the stack stays short).
        chercher(*j, [&](Json& c) {
            if (!compound(c)) return false;
            if (chercher(c, compound)) {
                stack.push_back(&c);
                filled = true;
            } else {
                vider(c);
            }
            return false;
        });
        if (filled) continue;
        // Every child is a scalar or an empty container now.
        stack.pop_back();
        vider(*j);
    }
    value = nullptr;
}

std::string toCompactJson(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace platform
