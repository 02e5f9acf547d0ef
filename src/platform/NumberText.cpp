/*
 * Turns text into numbers and numbers into text under a culture's signs and separators. The
 * parsers move a Scanner over the text and reject it whole if anything is left unread; the float
 * and decimal ones first rebuild it in plain form, with '-' and '.', for from_chars. The
 * formatters for doubles go through Sci, filled by toSci or shortestSci; layoutGeneral or
 * roundFixed then works on those digits alone, so rounding to decimals is done in decimal, not
 * binary. NaN and infinities are answered before that step, as Sci cannot hold them.
 */
#include "platform/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>

namespace platform::numtext {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A cursor over the text that knows the culture's marks.
struct Scanner {
    std::string_view s;
    std::size_t i = 0;
    // An empty mark never matches; otherwise take() would succeed without moving, and the loop in
    // takeGroupedDigits would not end for an empty group separator.
    bool at(std::string_view mark) const { return !mark.empty() && s.substr(i, mark.size()) == mark; }
    bool take(std::string_view mark) {
        if (!at(mark)) return false;
        i += mark.size();
        return true;
    }
    void skipBlanks() {
        while (i < s.size() && isNumberBlank(s[i])) ++i;
    }
    bool done() const { return i >= s.size(); }
};

// Reads a sign into *negative; returns whether one was there.
bool takeSign(Scanner& sc, const NumberFormat& nf, bool* negative) {
    if (sc.take(nf.negativeSign)) {
        *negative = true;
        return true;
    }
    if (sc.take(nf.positiveSign)) {
        *negative = false;
        return true;
    }
    return false;
}

// Digits with group separators after the first digit; appends the digits.
std::size_t takeGroupedDigits(Scanner& sc, const NumberFormat& nf, std::string& out, bool allowGroups) {
    std::size_t n = 0;
    while (!sc.done()) {
        if (isDigit(sc.s[sc.i])) {
            out.push_back(sc.s[sc.i++]);
            ++n;
        } else if (allowGroups && n > 0 && !sc.at(nf.decimalSeparator) && sc.take(nf.groupSeparator)) {
            // Marks are dropped wherever they follow a digit, with no check for groups of three:
            // with ',' as separator, "1,2,,3" yields 123. The decimal mark is tested first, so it
            // wins if both marks are the same.
            continue;
        } else {
            break;
        }
    }
    return n;
}

// value = digits[0].digits[1..] x 10^exponent; digits never empty.
struct Sci {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

Sci toSci(double value, int significant) {
    if (significant < 1) significant = 1;
    // At 40 digits the longest result, sign, point and exponent included, takes 47 characters and
    // fits buf.
    if (significant > 40) significant = 40;
    char buf[80];
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, value);
    Sci r;
    const char* p = buf;
    if (*p == '-') r.negative = true, ++p;
    // Keeps digits only, so whatever decimal point the C locale prints is passed over. 1234.5 at 3
    // digits prints as 1.23e+03 and gives digits 123, exponent 3.
    for (; *p && *p != 'e'; ++p)
        if (isDigit(*p)) r.digits.push_back(*p);
    if (*p == 'e') r.exponent = std::atoi(p + 1);
    if (r.digits.empty()) r.digits = "0";
    return r;
}

Sci shortestSci(double value) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    Sci r;
    const char* p = buf;
    const char* end = res.ptr;
    if (p < end && *p == '-') r.negative = true, ++p;
    for (; p < end && *p != 'e'; ++p)
        if (isDigit(*p)) r.digits.push_back(*p);
    if (p < end && *p == 'e') {
        int e = 0;
        ++p;
        bool neg = false;
        if (p < end && (*p == '+' || *p == '-')) neg = *p == '-', ++p;
        std::from_chars(p, end, e);
        r.exponent = neg ? -e : e;
    }
    if (r.digits.empty()) r.digits = "0";
    return r;
}

bool allZero(const std::string& d) { return d.find_first_not_of('0') == std::string::npos; }

void stripTrailingZeros(Sci& s) {
    while (s.digits.size() > 1 && s.digits.back() == '0') s.digits.pop_back();
}

// Rounds half away from zero to `decimals` decimals: the integer and fraction digits.
void roundFixed(const Sci& s, int decimals, std::string& intPart, std::string& fracPart) {
    std::string d = s.digits;
    int e = s.exponent;
    // Counts the digits from 10^e down to the last decimal kept. 12.345 to 2 decimals has e = 1,
    // so 4 digits stay, the fifth is a 5, and 1234 becomes 1235, that is 12.35.
    const long keepL = static_cast<long>(e) + 1 + decimals;
    if (keepL < 0 || allZero(d)) {
        d = "0";
        e = 0;
        d.append(static_cast<std::size_t>(decimals), '0');
    } else {
        std::size_t keep = static_cast<std::size_t>(keepL);
        bool up = keep < d.size() && d[keep] >= '5';
        if (keep < d.size()) d.resize(keep);
        if (keep == 0) {
            // Even the first digit lies beyond the decimals kept.
            d = up ? "1" : "0";
            // 0.006 to 2 decimals has e = -3 and keeps no digit; its 6 rounds up to a single 1
            // placed at 10^-2, giving 0.01.
            e = -decimals;
            if (!up) e = 0, d.append(static_cast<std::size_t>(decimals), '0');
        } else {
            d.append(keep - d.size(), '0');
            if (up) {
                // Carries leftwards through nines. 9.99 to 1 decimal keeps 99, which turns to 00
                // and gains a leading 1, so e rises to 1 and the result is 10.0.
                std::size_t k = d.size();
                while (k > 0) {
                    --k;
                    if (d[k] == '9') {
                        d[k] = '0';
                    } else {
                        ++d[k];
                        break;
                    }
                    if (k == 0) {
                        d.insert(d.begin(), '1');
                        ++e;
                    }
                }
            }
        }
    }
    // d holds the digits from 10^e down to 10^-decimals.
    const long intCount = static_cast<long>(e) + 1;
    if (intCount <= 0) {
        intPart = "0";
        fracPart = std::string(static_cast<std::size_t>(-intCount), '0') + d;
    } else {
        intPart = d.substr(0, static_cast<std::size_t>(intCount));
        fracPart = d.substr(static_cast<std::size_t>(intCount));
    }
    if (fracPart.size() > static_cast<std::size_t>(decimals)) fracPart.resize(static_cast<std::size_t>(decimals));
    while (fracPart.size() < static_cast<std::size_t>(decimals)) fracPart.push_back('0');
    const auto nz = intPart.find_first_not_of('0');
    intPart = nz == std::string::npos ? "0" : intPart.substr(nz);
}

std::string layoutGeneral(Sci s, int threshold, const NumberFormat& nf) {
    stripTrailingZeros(s);
    // Zero leaves here before the sign is written, so -0.0 comes out as 0.
    if (allZero(s.digits)) return "0";
    std::string out = s.negative ? nf.negativeSign : "";
    const int e = s.exponent;
    // Scientific form starts at 10^threshold and below 10^-5: with threshold 15, 1e14 is written
    // out in full and 1e15 becomes 1E+15; 0.00001 stays plain and 0.000001 becomes 1E-06.
    if (e >= threshold || e < -5) {
        out.push_back(s.digits[0]);
        if (s.digits.size() > 1) out += nf.decimalSeparator + s.digits.substr(1);
        char buf[16];
        std::snprintf(buf, sizeof buf, "E%c%02d", e < 0 ? '-' : '+', e < 0 ? -e : e);
        return out + buf;
    }
    if (e >= 0) {
        const auto intCount = static_cast<std::size_t>(e) + 1;
        std::string digits = s.digits;
        if (digits.size() < intCount) digits.append(intCount - digits.size(), '0');
        out += digits.substr(0, intCount);
        if (digits.size() > intCount) out += nf.decimalSeparator + digits.substr(intCount);
        return out;
    }
    return out + "0" + nf.decimalSeparator + std::string(static_cast<std::size_t>(-e - 1), '0') + s.digits;
}

}  // namespace

bool isNumberBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::optional<std::int32_t> parseInt32(std::string_view text, const NumberFormat& nf) {
    Scanner sc{text};
    sc.skipBlanks();
    bool negative = false;
    takeSign(sc, nf, &negative);
    std::int64_t v = 0;
    std::size_t n = 0;
    // The negative side reaches one further, so -2147483648 is accepted and 2147483648 is not.
    // Testing after each digit also keeps v far from overflowing 64 bits.
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
                                        : std::numeric_limits<std::int32_t>::max();
    while (!sc.done() && isDigit(sc.s[sc.i])) {
        v = v * 10 + (sc.s[sc.i++] - '0');
        if (v > limit) return std::nullopt;
        ++n;
    }
    if (n == 0) return std::nullopt;
    sc.skipBlanks();
    if (!sc.done()) return std::nullopt;
    return static_cast<std::int32_t>(negative ? -v : v);
}

// Accepts the same shape as parseInt32 without its range limit, so a text that passes here but
// fails there is a whole number outside 32 bits.
bool isIntegerText(std::string_view text, const NumberFormat& nf) {
    Scanner sc{text};
    sc.skipBlanks();
    bool negative = false;
    takeSign(sc, nf, &negative);
    std::size_t n = 0;
    while (!sc.done() && isDigit(sc.s[sc.i])) ++sc.i, ++n;
    sc.skipBlanks();
    return n > 0 && sc.done();
}

std::optional<float> parseFloat32(std::string_view text, const NumberFormat& nf) {
    Scanner sc{text};
    sc.skipBlanks();
    bool negative = false;
    takeSign(sc, nf, &negative);
    std::string norm;
    if (negative) norm.push_back('-');
    std::string intDigits, fracDigits;
    takeGroupedDigits(sc, nf, intDigits, true);
    if (sc.take(nf.decimalSeparator)) takeGroupedDigits(sc, nf, fracDigits, false);
    if (intDigits.empty() && fracDigits.empty()) return std::nullopt;
    norm += intDigits.empty() ? "0" : intDigits;
    if (!fracDigits.empty()) norm += "." + fracDigits;
    bool negativeExponent = false;
    if (!sc.done() && (sc.s[sc.i] == 'e' || sc.s[sc.i] == 'E')) {
        // Works on a copy so sc moves only once the exponent has a digit; an 'e' with none after
        // it rejects the text.
        Scanner ex = sc;
        ++ex.i;
        std::string e = "e";
        bool eneg = false;
        if (takeSign(ex, nf, &eneg) && eneg) e.push_back('-');
        std::size_t n = 0;
        while (!ex.done() && isDigit(ex.s[ex.i])) e.push_back(ex.s[ex.i++]), ++n;
        if (n == 0) return std::nullopt;
        norm += e;
        negativeExponent = eneg;
        sc = ex;
    }
    sc.skipBlanks();
    if (!sc.done()) return std::nullopt;
    float f = 0;
    auto res = std::from_chars(norm.data(), norm.data() + norm.size(), f);
    if (res.ec == std::errc::result_out_of_range) {
        // Too small reads as zero; too large is no float.
        double d = 0;
        auto rd = std::from_chars(norm.data(), norm.data() + norm.size(), d);
        // The float error does not say which way the value went, so the double decides: 1e-50 is
        // below 1 and reads as zero, 1e50 is rejected. When the double fails too, the exponent's
        // sign decides, as for 1e-400.
        const bool tiny = rd.ec == std::errc::result_out_of_range ? negativeExponent : std::fabs(d) < 1.0;
        if (!tiny) return std::nullopt;
        return negative ? -0.0f : 0.0f;
    }
    if (res.ec != std::errc() || res.ptr != norm.data() + norm.size()) return std::nullopt;
    if (std::isinf(f)) return std::nullopt;
    return f;
}

std::optional<double> parseDecimal(std::string_view text, const NumberFormat& nf) {
    Scanner sc{text};
    sc.skipBlanks();
    bool negative = false;
    const bool leading = takeSign(sc, nf, &negative);
    std::string intDigits, fracDigits;
    takeGroupedDigits(sc, nf, intDigits, true);
    if (sc.take(nf.decimalSeparator)) takeGroupedDigits(sc, nf, fracDigits, false);
    if (intDigits.empty() && fracDigits.empty()) return std::nullopt;
    sc.skipBlanks();
    // A sign may follow the digits if none came before: with '-' as negative sign, "5-" is -5,
    // while "-5-" leaves a sign unread and fails.
    if (!leading) takeSign(sc, nf, &negative);
    sc.skipBlanks();
    if (!sc.done()) return std::nullopt;
    const auto nz = intDigits.find_first_not_of('0');
    // Leading zeros do not count towards the 29 integer digits. The cap also keeps the value well
    // inside a double's range, so a later range error can only mean too small.
    if (nz != std::string::npos && intDigits.size() - nz > 29) return std::nullopt;
    std::string norm = negative ? "-" : "";
    norm += intDigits.empty() ? "0" : intDigits;
    if (!fracDigits.empty()) norm += "." + fracDigits;
    double d = 0;
    auto res = std::from_chars(norm.data(), norm.data() + norm.size(), d);
    if (res.ec == std::errc::result_out_of_range) return negative ? -0.0 : 0.0;  // only tiny fractions
    if (res.ec != std::errc()) return std::nullopt;
    return d;
}

std::string formatInteger(std::int64_t value, const NumberFormat& nf) {
    if (value >= 0) return std::to_string(value);
    // Negated as unsigned, since the magnitude of the lowest int64 does not fit the signed type.
    const std::uint64_t mag = 0 - static_cast<std::uint64_t>(value);
    return nf.negativeSign + std::to_string(mag);
}

std::string groupDigits(std::string_view digits, std::string_view separator) {
    std::string sign;
    while (!digits.empty() && !isDigit(digits.front())) {
        sign.push_back(digits.front());
        digits.remove_prefix(1);
    }
    std::string out = sign;
    for (std::size_t k = 0; k < digits.size(); ++k) {
        out.push_back(digits[k]);
        // A separator goes in when the digits still to come divide by three: 1234567 gets one
        // after the 1 and one after the 4, and none at the end.
        const std::size_t left = digits.size() - k - 1;
        if (left > 0 && left % 3 == 0) out.append(separator);
    }
    return out;
}

std::string formatGrouped(std::int64_t value, int decimals, const NumberFormat& nf) {
    const std::uint64_t mag = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string out = value < 0 ? nf.negativeSign : "";
    out += groupDigits(std::to_string(mag), nf.groupSeparator);
    if (decimals > 0) out += nf.decimalSeparator + std::string(static_cast<std::size_t>(decimals), '0');
    return out;
}

std::string formatGrouped(double value, int decimals, const NumberFormat& nf) {
    if (!std::isfinite(value)) return formatRoundTrip(value, nf);
    if (decimals < 0) decimals = 0;
    std::string intPart, fracPart;
    // Cutting to 15 digits first hides binary error: 1.005 is stored slightly below its value,
    // reads as 1.00500000000000 here, and so gives 1.01 at 2 decimals.
    Sci s = toSci(value, 15);
    roundFixed(s, decimals, intPart, fracPart);
    // A value that rounds to zero drops its minus: -0.001 at 2 decimals is 0.00.
    const bool zero = allZero(intPart) && allZero(fracPart);
    std::string out = s.negative && !zero ? nf.negativeSign : "";
    out += groupDigits(intPart, nf.groupSeparator);
    if (decimals > 0) out += nf.decimalSeparator + fracPart;
    return out;
}

std::string formatGeneral(double value, int precision, const NumberFormat& nf) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? nf.negativeSign + "Infinity" : "Infinity";
    if (precision < 1) precision = 15;
    // precision sets both the digit count and the switch to scientific form: 12345 at 3 gives
    // 1.23E+04.
    return layoutGeneral(toSci(value, precision), precision, nf);
}

std::string formatRoundTrip(double value, const NumberFormat& nf) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? nf.negativeSign + "Infinity" : "Infinity";
    return layoutGeneral(shortestSci(value), 15, nf);
}

std::string formatFixedInvariant(double value, int significant, int decimals) {
    if (!std::isfinite(value)) return formatRoundTrip(value, Culture::invariant().numbers());
    if (decimals < 0) decimals = 0;
    std::string intPart, fracPart;
    // Digits past significant turn to zeros: 1234.5 with 3 significant and 1 decimal gives 1230.0.
    Sci s = toSci(value, significant);
    roundFixed(s, decimals, intPart, fracPart);
    const bool zero = allZero(intPart) && allZero(fracPart);
    std::string out = s.negative && !zero ? "-" : "";
    out += intPart;
    if (decimals > 0) out += "." + fracPart;
    return out;
}

}  // namespace platform::numtext
