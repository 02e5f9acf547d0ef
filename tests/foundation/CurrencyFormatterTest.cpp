/*
 * Pins the text that CurrencyFormatter gives for a currency code, an amount and a flag for fixed
 * decimals. The expected strings cover rounding, separators, symbol placement and unknown codes,
 * and further tests check independence from the device culture, the order of the table and odd
 * patterns.
 */
#include <gtest/gtest.h>

#include "foundation/CurrencyFormatter.h"
#include "platform/Culture.h"

// The flag does not force decimals on a currency that has none: JPY 1234.5 with true still gives
// 1,235. The VND amount fits a float exactly, yet comes out as 12,345,680 because only seven
// significant digits are kept.
TEST(CurrencyFormatter, FormatsByCurrencyCode) {
    const struct {
        const char* code;
        float value;
        bool fixe;
        const char* out;
    } cases[] = {
        {"USD", 1234567.0f, true, "$1,234,567.00"},
        {"USD", 1234.5f, false, "$1,235"},  // an exact half goes up
        {"USD", 2.5f, false, "$3"},
        {"USD", -1234.0f, true, "$-1,234.00"},
        {"USD", 999.999f, true, "$1,000.00"},
        {"USD", 0.125f, true, "$0.13"},  // decimal rounding, not the float's binary value
        {"USD", 1.005f, true, "$1.01"},
        {"USD", 999.0f, true, "$999.00"},
        {"EUR", 1234.5f, true, "1,234.50 €"},
        {"CHF", 1234.5f, true, "Fr. 1'234.50"},
        {"JPY", 1234.5f, true, "¥ 1,235"},
        {"HUF", 999.0f, true, "Ft 999"},
        {"HUF", 1000.0f, true, "Ft 1.000"},
        {"SEK", 1234.5f, true, "kr 1.234,50"},
        {"PLN", 1234.5f, true, "zł1 234,50"},
        {"PIG", 1234567.0f, true, "$1234567.00"},
        {"XXX", 1234.5f, true, "1 234.50"},
        {"usd", 1234.5f, true, "1 234.50"},  // codes are case-sensitive
        {"", 5.0f, false, "5"},
        {"VND", 12345678.0f, false, "12,345,680 dong"},
        {"TRY", 10.0f, true, "10.00 YTL"},
    };
    for (const auto& c : cases) EXPECT_EQ(CurrencyFormatter::format(c.code, c.value, c.fixe), c.out) << c.code << " " << c.value;
}

TEST(CurrencyFormatter, NeverConsultsTheDeviceCulture) {
    // German conventions swap the point and the comma, so any use of the culture would show in the
    // result.
    platform::ScopedCulture de("de-DE");
    EXPECT_EQ(CurrencyFormatter::format("USD", 1234.5f, true), "$1,234.50");
}

// The order is not alphabetical (LTL stands before KRW), so sorting the table would break this
// test.
TEST(CurrencyFormatter, TableHoldsEveryCurrencyInOrder) {
    CurrencyFormatter::Init();
    const auto& table = CurrencyFormatter::Currencies();
    ASSERT_EQ(table.size(), 46u);
    EXPECT_EQ(table.front().first, "AED");
    EXPECT_EQ(table[23].first, "LTL");
    EXPECT_EQ(table[24].first, "KRW");
    EXPECT_EQ(table[44].first, "default");
    EXPECT_EQ(table.back().first, "PIG");
}

TEST(CurrencyFormatter, PatternWithoutPlaceholderGivesTheNumber) {
    EXPECT_EQ(CurrencyFormatter::FormatNum(1234.5f, FormatterOption(2, ",", ".", "EUR"), true), "1.234,50");
    // Both placeholders are replaced, not just the first.
    EXPECT_EQ(CurrencyFormatter::FormatNum(7.0f, FormatterOption(2, ",", ".", "%/%"), false), "7/7");
}
