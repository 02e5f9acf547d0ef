/*
 * Pins down how server values, given as JSON text, numbers, booleans or null, become int and
 * float, and which ones raise ConversionError. The fixture holds one culture for the length of a
 * test, and the instantiation at the end repeats each test under four cultures, so a reader that
 * leaned on the current culture would fail under some of them.
 */
#include <gtest/gtest.h>

#include <climits>

#include "foundation/TypeFromServer.h"
#include "platform/Culture.h"

using platform::Json;
using Utilities::ConversionError;
using Utilities::TypeFromServer;

namespace {

// Each case runs under a culture that writes numbers with a point and under
// ones that write them with a comma: server values read the same everywhere.
class TypeFromServerInCulture : public ::testing::TestWithParam<const char*> {
protected:
    platform::ScopedCulture culture_{GetParam()};
};

struct IntCase {
    Json value;
    int expected;
};

}  // namespace

TEST_P(TypeFromServerInCulture, IntConversions) {
    // Plain text drops its fraction ("3.5" gives 3), while a JSON number goes to the nearest int
    // with ties to even (2.5 gives 2, 3.5 gives 4). A trailing minus in text rounds too: "13.5-"
    // gives -14. Text such as "3000000000" clamps to the int limits.
    const IntCase cases[] = {
        {" 42 ", 42},        {"-7", -7},       {"3.99", 3},        {"-3.99", -3},        {"1e3", 1000},
        {"2.5", 2},          {"3.5", 3},       {"-2.9", -2},       {"1,000", 1000},      {"3000000000", INT_MAX},
        {"-1e20", INT_MIN},  {"12-", -12},     {"12.5-", -12},     {"13.5-", -14},       {Json(2.5), 2},
        {Json(3.5), 4},      {Json(-2.5), -2}, {Json(7), 7},       {Json(-2147483648LL), INT_MIN},
        {Json(true), 1},     {Json(false), 0}, {Json(nullptr), 0}, {Json(0.49999), 0},     {Json(3.4999999999999996), 4}, {Json(-1e9), -1000000000},
    };
    for (const auto& c : cases) EXPECT_EQ(TypeFromServer::GetInt(c.value), c.expected) << c.value.dump();
    EXPECT_EQ(TypeFromServer::GetInt(static_cast<const Json*>(nullptr)), 0);
}

TEST_P(TypeFromServerInCulture, IntConversionFailures) {
    // JSON numbers do not clamp: 2147483648, one past INT_MAX, already throws.
    const Json bad[] = {"", "  ", "abc", "3;99", "1e60", "--1", Json(3e9), Json(2147483648LL),
                        Json(18446744073709551615ull), Json::array({1}), Json::object()};
    for (const auto& v : bad) EXPECT_THROW(TypeFromServer::GetInt(v), ConversionError) << v.dump();
}

TEST_P(TypeFromServerInCulture, FloatConversions) {
    EXPECT_EQ(TypeFromServer::GetFloat(Json("0.25")), 0.25f);
    EXPECT_EQ(TypeFromServer::GetFloat(Json(" -1.5e2 ")), -150.0f);
    EXPECT_EQ(TypeFromServer::GetFloat(Json("2.5-")), -2.5f);
    EXPECT_EQ(TypeFromServer::GetFloat(Json(3)), 3.0f);
    EXPECT_EQ(TypeFromServer::GetFloat(Json(0.1)), 0.1f);
    EXPECT_EQ(TypeFromServer::GetFloat(Json(true)), 1.0f);
    EXPECT_EQ(TypeFromServer::GetFloat(Json(nullptr)), 0.0f);
    // Too large for a float becomes infinity, not an error.
    EXPECT_TRUE(std::isinf(TypeFromServer::GetFloat(Json(1e300))));
    for (const Json& v : {Json(""), Json("x1"), Json::array(), Json::object()})
        EXPECT_THROW(TypeFromServer::GetFloat(v), ConversionError) << v.dump();
}

INSTANTIATE_TEST_SUITE_P(Cultures, TypeFromServerInCulture, ::testing::Values("en-US", "de-DE", "fr-FR", "it-IT"));
