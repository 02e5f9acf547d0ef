/*
 * Turns an amount into a price text from a table of separators and patterns. format looks up the
 * currency's row and FormatNum does the work: it prints the number with a plain point, splits it
 * there, groups the integer part, and puts the result in the pattern. The table is shared by all
 * callers and built on first use.
 */
#include "foundation/CurrencyFormatter.h"

#include <memory>

#include "platform/NumberText.h"

namespace {

using Table = std::vector<std::pair<std::string, FormatterOption>>;

std::unique_ptr<Table>& currencies() {
    static std::unique_ptr<Table> table;
    return table;
}

// In the helper names the first letter is the decimal separator and the second the grouping one: d
// for dot, c for comma, s for space.
Table buildTable() {
    // Several rows differ from local practice (EUR, DKK, BGN, TRY use "." for
    // decimals) and are kept as the players know them.
    auto dc = [](const char* p) { return FormatterOption(2, ".", ",", p); };
    auto ds = [](const char* p) { return FormatterOption(2, ".", " ", p); };
    auto cd = [](const char* p) { return FormatterOption(2, ",", ".", p); };
    auto cs = [](const char* p) { return FormatterOption(2, ",", " ", p); };
    return Table{
        {"AED", cd("% AED")},
        {"ARS", ds("$%")},
        {"AUD", ds("AU$%")},
        {"BGN", dc("Lev %")},
        {"BRL", dc("R$ %")},
        {"CAD", dc("CA$%")},
        {"CHF", FormatterOption(2, ".", "'", "Fr. %")},
        {"CLP", ds("$%")},
        {"CNY", cd("¥ %")},
        {"COP", ds("$%")},
        {"CZK", cd("Kč %")},
        {"DKK", dc("kr %")},
        {"EUR", dc("% €")},
        {"GBP", dc("£%")},
        {"HKD", dc("HK$ %")},
        {"HRK", cd("kn %")},
        {"HUF", FormatterOption(0, "", ".", "Ft %")},
        {"IDR", cd("Rp %")},
        {"ILS", dc("₪ %")},
        {"INR", dc("Rs %")},
        {"ISK", FormatterOption(0, "", ".", "kr %")},
        {"JPY", FormatterOption(0, "", ",", "¥ %")},
        {"LVL", dc("Ls %")},
        {"LTL", cs("Lt %")},
        {"KRW", FormatterOption(0, "", ",", "₩ %")},
        {"MAD", ds("MAD%")},
        {"MXN", dc("MX$ %")},
        {"MYR", dc("RM %")},
        {"NOK", cd("kr %")},
        {"NZD", dc("NZD$%")},
        {"PHP", dc("PhP%")},
        {"PLN", cs("zł%")},
        {"RON", cd("lei %")},
        {"RUB", cd("% p")},
        {"SAR", dc("% SAR")},
        {"SEK", cd("kr %")},
        {"SGD", dc("S$ %")},
        {"THB", dc("% B")},
        {"TRY", dc("% YTL")},
        {"TWD", dc("TW$%")},
        {"UAH", dc("rph%")},
        {"USD", dc("$%")},
        {"VND", dc("% dong")},
        {"ZAR", ds("R%")},
        {"default", ds("%")},
        {"PIG", FormatterOption(2, ".", "", "$%")},
    };
}

// The match is exact. The "default" row is only remembered in passing, because rows after it, such
// as PIG, must still be reached.
const FormatterOption& optionFor(std::string_view currency) {
    const Table& table = CurrencyFormatter::Currencies();
    const FormatterOption* fallback = nullptr;
    for (const auto& [key, option] : table) {
        if (key == currency) return option;
        if (key == "default") fallback = &option;
    }
    // Relies on the table holding a "default" row; removing it would leave a null pointer here.
    return *fallback;
}

}  // namespace

// Frees the former table, so references taken from Currencies earlier must not be used afterwards.
void CurrencyFormatter::Init() { currencies() = std::make_unique<Table>(buildTable()); }

const std::vector<std::pair<std::string, FormatterOption>>& CurrencyFormatter::Currencies() {
    if (!currencies()) Init();
    return *currencies();
}

// For example 1234.5 in USD with fixe is printed as "1234.50", grouped to "1,234", and comes out
// as "$1,234.50".
std::string CurrencyFormatter::FormatNum(float value, const FormatterOption& options, bool fixe) {
    // Without fixe, or for a currency with no decimals such as JPY, the amount is rounded to a
    // whole number.
    const int decimals = fixe && options.fractionnalDigits > 0 ? options.fractionnalDigits : 0;
    const std::string printed = platform::numtext::formatFixedInvariant(value, 7, decimals);
    const auto point = printed.find('.');
    std::string intPart = printed.substr(0, point);
    // An empty separator turns grouping off: the PIG row gives "$1234.50" for the same amount.
    if (intPart.size() > 3 && !options.groupingSeparator.empty())
        intPart = platform::numtext::groupDigits(intPart, options.groupingSeparator);
    std::string number = intPart;
    if (point != std::string::npos) number += options.decimalSeparator + printed.substr(point + 1);
    // A pattern without a place for the number gives the bare number, dropping the pattern's text.
    if (options.pattern.find('%') == std::string::npos) return number;
    std::string out;
    // Copying byte by byte keeps symbols such as € whole, since no byte of a multi-byte UTF-8
    // character equals '%'.
    for (char c : options.pattern) {
        if (c == '%')
            out += number;
        else
            out.push_back(c);
    }
    return out;
}

std::string CurrencyFormatter::format(std::string_view currency, float value, bool fixe) {
    return FormatNum(value, optionFor(currency), fixe);
}
