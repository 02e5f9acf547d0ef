#include "platform/Json.h"

#include <locale.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

namespace {

// A single-pass decoder straight into the model. Replies are decoded on the
// frame loop, so it reads bytes in place, numbers with from_chars and builds
// each array and object at its final size; it accepts exactly what nlohmann's
// strict parser accepts, and the depth bound keeps its recursion short.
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
        if (!value(out, 0)) return false;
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

    bool value(Json& out, std::size_t depth) {
        if (p_ == end_) return fail("unexpected end of text");
        switch (*p_) {
        case '{': return object(out, depth + 1);
        case '[': return array(out, depth + 1);
        case '"': {
            // Most strings hold no escape: built straight from the text.
            if (const char* fin = finSimple(p_ + 1)) {
                out = std::string_view(p_ + 1, static_cast<std::size_t>(fin - p_ - 1));
                p_ = fin + 1;
                return true;
            }
            std::string s;
            if (!string(s)) return false;
            out = std::move(s);
            return true;
        }
        case 't':
            out = true;
            return literal("true");
        case 'f':
            out = false;
            return literal("false");
        case 'n':
            out = nullptr;
            return literal("null");
        default: return number(out);
        }
    }

    bool enter(std::size_t depth) {
        if (depth > max_) return fail("nested too deep");
        // Deques: growing them keeps the callers' references to their own level.
        if (scratch_.size() < depth) {
            scratch_.resize(depth);
            members_.resize(depth);
        }
        return true;
    }

    bool array(Json& out, std::size_t depth) {
        if (!enter(depth)) return false;
        ++p_;
        std::vector<Json>& items = scratch_[depth - 1];
        items.clear();
        skipBlanks();
        if (p_ != end_ && *p_ == ']') {
            ++p_;
            out = Json::array();
            return true;
        }
        for (;;) {
            skipBlanks();
            items.emplace_back();
            if (!value(items.back(), depth)) return false;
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
        out = Json::array();
        auto& a = out.get_ref<Json::array_t&>();
        a.reserve(items.size());
        for (auto& v : items) a.push_back(std::move(v));
        items.clear();
        return true;
    }

    bool object(Json& out, std::size_t depth) {
        if (!enter(depth)) return false;
        ++p_;
        auto& members = members_[depth - 1];
        members.clear();
        skipBlanks();
        if (p_ != end_ && *p_ == '}') {
            ++p_;
            out = Json::object();
            return true;
        }
        for (;;) {
            skipBlanks();
            if (p_ == end_ || *p_ != '"') return fail("expected a key");
            members.emplace_back();
            if (!cle(members.back().first)) return false;
            skipBlanks();
            if (p_ == end_ || *p_ != ':') return fail("expected ':'");
            ++p_;
            skipBlanks();
            if (!value(members.back().second, depth)) return false;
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
        out = Json::object();
        auto& m = out.get_ref<Json::object_t&>();
        using Base = Json::object_t::Container;
        m.reserve(members.size());
        if (members.size() <= 16) {
            for (auto& [k, v] : members) {
                auto it = m.begin();
                while (it != m.end() && std::string_view(it->first) != k) ++it;
                if (it == m.end())
                    m.Base::emplace_back(std::piecewise_construct, std::forward_as_tuple(k.data(), k.size()),
                                         std::forward_as_tuple(std::move(v)));
                else it->second = std::move(v);
            }
        } else {
            // Large objects: a key seen twice found through an index, not a scan.
            std::unordered_map<std::string_view, std::size_t> index;
            index.reserve(members.size());
            std::vector<std::size_t> place(members.size());
            std::size_t n = 0;
            for (std::size_t i = 0; i < members.size(); ++i) {
                auto [it, inserted] = index.emplace(members[i].first, n);
                if (inserted) ++n;
                place[i] = it->second;
            }
            for (std::size_t i = 0; i < members.size(); ++i) {
                if (place[i] == m.size())
                    m.Base::emplace_back(std::piecewise_construct,
                                         std::forward_as_tuple(members[i].first.data(), members[i].first.size()),
                                         std::forward_as_tuple(std::move(members[i].second)));
                else m.Base::operator[](place[i]).second = std::move(members[i].second);
            }
        }
        members.clear();
        return true;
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

    // Short decimals without an exponent ("1234.5"): at most 15 digits make an
    // exact double and 10^k (k <= 22) is exact, so one division gives the
    // correctly rounded value, the one from_chars would give.
    static bool exact(const char* a, const char* b, double& d) {
        static constexpr double kPuissances[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const bool negatif = *a == '-';
        if (negatif) ++a;
        std::uint64_t m = 0;
        int chiffres = 0, decimales = 0;
        bool point = false;
        for (const char* c = a; c != b; ++c) {
            if (*c == '.') {
                point = true;
                continue;
            }
            if (*c < '0' || *c > '9') return false;  // an exponent: the general road
            m = m * 10 + static_cast<unsigned>(*c - '0');
            if (++chiffres > 15) return false;
            if (point) ++decimales;
        }
        d = static_cast<double>(m) / kPuissances[decimales];
        if (negatif) d = -d;
        return true;
    }

    bool number(Json& out) {
        const char* start = p_;
        bool fraction = false;
        if (p_ != end_ && *p_ == '-') ++p_;
        if (p_ == end_ || *p_ < '0' || *p_ > '9') return fail("invalid value");
        if (*p_ == '0') ++p_;
        else
            while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
        if (p_ != end_ && *p_ == '.') {
            fraction = true;
            ++p_;
            if (p_ == end_ || *p_ < '0' || *p_ > '9') return fail("invalid number");
            while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            fraction = true;
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || *p_ < '0' || *p_ > '9') return fail("invalid number");
            while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
        }
        // Whole numbers that fit stay whole (unsigned when not negative); any
        // other becomes the nearest double, as nlohmann reads them.
        if (!fraction) {
            if (*start == '-') {
                std::int64_t v = 0;
                const auto r = std::from_chars(start, p_, v);
                if (r.ec == std::errc() && r.ptr == p_) {
                    out = v;
                    return true;
                }
            } else {
                std::uint64_t v = 0;
                const auto r = std::from_chars(start, p_, v);
                if (r.ec == std::errc() && r.ptr == p_) {
                    out = v;
                    return true;
                }
            }
        }
        double d = 0;
        if (exact(start, p_, d)) {
            out = d;
            return true;
        }
        const auto r = std::from_chars(start, p_, d);
        if (r.ptr != p_) return fail("invalid number");
        if (r.ec == std::errc::result_out_of_range) {
            // Past the range of a double: too small reads as zero, too large is
            // refused, as nlohmann does (in the C locale whatever the device's).
            static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
            d = strtod_l(std::string(start, p_).c_str(), nullptr, c);
            if (!std::isfinite(d)) return fail("number overflow");
        }
        out = d;
        return true;
    }

    const char* p_;
    const char* end_;
    std::size_t max_;
    std::string error_;
    // Reused buffers, one per depth, where an array's items and an object's
    // members gather before the value is built at its size.
    std::deque<std::vector<Json>> scratch_;
    // Keys are views of the text (or of clesDecodees_) until the object is built.
    std::deque<std::vector<std::pair<std::string_view, Json>>> members_;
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
    if (!compound(value)) {
        value = nullptr;
        return;
    }
    std::vector<Json*> stack{&value};
    while (!stack.empty()) {
        Json* j = stack.back();
        bool filled = false;
        if (j->is_array()) {
            for (auto& c : j->get_ref<Json::array_t&>())
                if (compound(c)) stack.push_back(&c), filled = true;
        } else {
            for (auto& c : j->get_ref<Json::object_t&>())
                if (compound(c.second)) stack.push_back(&c.second), filled = true;
        }
        if (filled) continue;
        // Every child is a scalar or an empty container now.
        stack.pop_back();
        if (j->is_array()) j->get_ref<Json::array_t&>().clear();
        else j->get_ref<Json::object_t&>().clear();
    }
    value = nullptr;
}

std::string toCompactJson(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace platform
