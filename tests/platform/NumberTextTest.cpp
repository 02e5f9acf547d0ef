/*
 * Checks number parsing and formatting against explicit culture formats, the invariant one and
 * de-DE. Parsers return an empty optional for text they refuse, so a bad value is never confused
 * with zero. The formatting cases concentrate on rounding, digit grouping, the sign of zero and
 * the switch to exponents.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/NumberText.h"

using namespace platform::numtext;
using platform::Culture;

namespace {
const platform::NumberFormat& inv() { return Culture::invariant().numbers(); }
const platform::NumberFormat& de() { return Culture::byName("de-DE").numbers(); }
}  // namespace

TEST(NumberText, ParsesIntegersWithBlanksAndOneLeadingSign) {
    EXPECT_EQ(parseInt32(" 42 ", inv()), 42);
    EXPECT_EQ(parseInt32("\t-7\n", inv()), -7);
    EXPECT_EQ(parseInt32("+5", inv()), 5);
    EXPECT_EQ(parseInt32("-2147483648", inv()), INT32_MIN);
    // One past the largest 32-bit value is refused, not wrapped.
    EXPECT_FALSE(parseInt32("2147483648", inv()));
    // A group separator is refused here, although parseFloat32 accepts one.
    for (const char* bad : {"", " ", "-", "4 2", "4.0", "--4", "1,000", "0x10"}) EXPECT_FALSE(parseInt32(bad, inv())) << bad;
    // Tests the form only: this number fits no 64-bit type and still passes.
    EXPECT_TRUE(isIntegerText("  -123456789012345678901234567890 ", inv()));
    EXPECT_FALSE(isIntegerText("12a", inv()));
}

TEST(NumberText, ParsesFloatsInTheGivenCulture) {
    EXPECT_EQ(parseFloat32("3.99", inv()), 3.99f);
    EXPECT_EQ(parseFloat32(" -1e3 ", inv()), -1000.0f);
    EXPECT_EQ(parseFloat32("1,000.5", inv()), 1000.5f);
    EXPECT_EQ(parseFloat32(".5", inv()), 0.5f);
    EXPECT_EQ(parseFloat32("5.", inv()), 5.0f);
    // Too small for a float gives zero, while too large is refused.
    EXPECT_EQ(parseFloat32("1e-60", inv()), 0.0f);
    EXPECT_FALSE(parseFloat32("1e60", inv()));  // beyond the float range
    for (const char* bad : {"", ".", "e5", "1e", "1.2.3", ",5", "NaN", "Infinity", "1 2"})
        EXPECT_FALSE(parseFloat32(bad, inv())) << bad;
    // The same text means another number in de-DE: why server text never uses it.
    EXPECT_EQ(parseFloat32("3.99", de()), 399.0f);
    // In de-DE the comma is the decimal mark and the point separates groups.
    EXPECT_EQ(parseFloat32("3,99", de()), 3.99f);
}

TEST(NumberText, ParsesDecimalsWithATrailingSign) {
    EXPECT_EQ(parseDecimal("12.5-", inv()), -12.5);
    EXPECT_EQ(parseDecimal(" 7+ ", inv()), 7.0);
    // One sign is allowed, before or after the digits, but not both.
    EXPECT_FALSE(parseDecimal("-7-", inv()));
    EXPECT_FALSE(parseDecimal("1e3", inv()));
    EXPECT_FALSE(parseDecimal("", inv()));
}

TEST(NumberText, FormatsIntegersAndGroups) {
    // Plain integers get no separators, even in a culture that groups.
    EXPECT_EQ(formatInteger(-1234567, de()), "-1234567");
    // The magnitude of INT64_MIN does not fit in int64_t, so negating it first would overflow.
    EXPECT_EQ(formatInteger(INT64_MIN, inv()), "-9223372036854775808");
    EXPECT_EQ(formatGrouped(int64_t{1234567}, 2, inv()), "1,234,567.00");
    EXPECT_EQ(formatGrouped(int64_t{-1234567}, 1, de()), "-1.234.567,0");
    EXPECT_EQ(formatGrouped(int64_t{999}, 0, de()), "999");
    // The sign is not counted as a digit, and "123456" gets no separator in front of its first
    // full group.
    EXPECT_EQ(groupDigits("-1234", "'"), "-1'234");
    EXPECT_EQ(groupDigits("123456", " "), "123 456");
}

TEST(NumberText, GroupedDoublesRoundHalfAwayFromZeroInDecimal) {
    EXPECT_EQ(formatGrouped(0.125, 2, inv()), "0.13");
    EXPECT_EQ(formatGrouped(-0.125, 2, inv()), "-0.13");
    // The double nearest to 1.005 lies slightly below it, so rounding the binary value would give
    // 1.00. Rounding its decimal digits gives 1.01.
    EXPECT_EQ(formatGrouped(1.005, 2, inv()), "1.01");
    // The carry adds a digit, so grouping has to follow rounding.
    EXPECT_EQ(formatGrouped(999.995, 2, inv()), "1,000.00");
    // A value that rounds to zero loses its minus sign.
    EXPECT_EQ(formatGrouped(-0.001, 2, inv()), "0.00");
}

// With 15 digits, 1e14 still fits in plain form and 1e15 needs a sixteenth, so it takes an
// exponent. On the small side 0.00001 stays plain and 0.000001 does not. Exponents have at least
// two digits.
TEST(NumberText, GeneralFormSwitchesToExponentsAtItsLimits) {
    const struct {
        double v;
        const char* out;
    } cases[] = {{1.5, "1.5"},         {100.0, "100"},       {0.1 + 0.2, "0.3"},  {1e14, "100000000000000"},
                 {1e15, "1E+15"},      {1.25e20, "1.25E+20"}, {0.0001, "0.0001"}, {0.00001, "0.00001"}, {0.000001, "1E-06"},
                 {-2.5e-7, "-2.5E-07"}, {0.0, "0"},           {-0.0, "0"},        {123456789.123456789, "123456789.123457"}};
    for (const auto& c : cases) EXPECT_EQ(formatGeneral(c.v, 15, inv()), c.out) << c.v;
    EXPECT_EQ(formatGeneral(1.5, 15, de()), "1,5");
    // 15 digits turn this sum into 0.3; the round-trip form keeps the digits needed to read back
    // the same double.
    EXPECT_EQ(formatRoundTrip(0.1 + 0.2, inv()), "0.30000000000000004");
}

TEST(NumberText, FixedInvariantCutsToSignificantDigitsFirst) {
    EXPECT_EQ(formatFixedInvariant(0.125f, 7, 2), "0.13");
    // 1.005f is stored as about 1.00499999. Cut to 7 significant digits it becomes 1.005, which
    // then rounds to 1.01.
    EXPECT_EQ(formatFixedInvariant(1.005f, 7, 2), "1.01");
    EXPECT_EQ(formatFixedInvariant(999.999f, 7, 2), "1000.00");
    EXPECT_EQ(formatFixedInvariant(2.5f, 7, 0), "3");
    EXPECT_EQ(formatFixedInvariant(-2.5f, 7, 0), "-3");
    // Eight digits cut to seven: 1234567|8 rounds to 1234568, and a zero fills the last place.
    EXPECT_EQ(formatFixedInvariant(12345678.0f, 7, 0), "12345680");
    EXPECT_EQ(formatFixedInvariant(0.004f, 7, 2), "0.00");
    EXPECT_EQ(formatFixedInvariant(0.005f, 7, 2), "0.01");
    EXPECT_EQ(formatFixedInvariant(-0.4f, 7, 0), "0");
}
