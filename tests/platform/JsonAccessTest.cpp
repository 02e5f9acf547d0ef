/*
 * Decodes small documents and reads them through pointer-based accessors. A member lookup gives a
 * pointer or null, and that result goes straight into the kind and value accessors, which answer
 * with null or an empty optional when the value is of another kind. Key order and the refusal of
 * very deep nesting are checked as well.
 */
#include <gtest/gtest.h>

#include "platform/JsonAccess.h"

using platform::Json;
using platform::JsonKind;

namespace {
// A text that fails to decode is recorded as a failure but does not stop the test, which goes on
// with a null value.
Json decode(const char* text) {
    auto j = platform::parseJson(text);
    EXPECT_TRUE(j.has_value()) << text;
    return j ? *j : Json();
}
}  // namespace

TEST(JsonAccess, KindsKeepWholeNumbersApartFromFractions) {
    // 2.0 and 1e3 are whole in value but count as fractions, because the point or the exponent in
    // the text decides the kind. The largest unsigned 64-bit number is still Whole.
    const Json j = decode(R"({"i":-3,"u":42,"big":18446744073709551615,"f":2.0,"e":1e3,
                              "s":"x","b":true,"n":null,"l":[1],"o":{}})");
    const struct {
        const char* key;
        JsonKind kind;
    } cases[] = {{"i", JsonKind::Whole},    {"u", JsonKind::Whole},    {"big", JsonKind::Whole},
                 {"f", JsonKind::Fraction}, {"e", JsonKind::Fraction}, {"s", JsonKind::Text},
                 {"b", JsonKind::Boolean},  {"n", JsonKind::Null},     {"l", JsonKind::List},
                 {"o", JsonKind::Object}};
    for (const auto& c : cases) EXPECT_EQ(platform::jsonKind(platform::jsonMember(&j, c.key)), c.kind) << c.key;
    EXPECT_EQ(platform::jsonWhole(platform::jsonMember(&j, "u")), 42);
    // 18446744073709551615 is above the signed maximum 9223372036854775807, so the signed read is
    // empty rather than wrapped to -1, and the unsigned one gives it in full.
    EXPECT_FALSE(platform::jsonWhole(platform::jsonMember(&j, "big")).has_value());
    EXPECT_EQ(platform::jsonWholeUnsigned(platform::jsonMember(&j, "big")), 18446744073709551615ull);
}

TEST(JsonAccess, EveryAccessorToleratesNullAndOtherKinds) {
    const Json j = decode(R"({"n":null,"l":[1,2],"s":"t","K":1})");
    const Json* list = platform::jsonMember(&j, "l");
    EXPECT_EQ(platform::jsonMember(nullptr, "a"), nullptr);
    EXPECT_EQ(platform::jsonMember(list, "a"), nullptr);  // a list has no keys
    EXPECT_EQ(platform::jsonMember(&j, "k"), nullptr);    // keys are case-sensitive
    EXPECT_NE(platform::jsonMember(&j, "n"), nullptr);    // present with null is found
    // A missing member and a member holding null have the same kind, so only the pointer from
    // jsonMember tells them apart.
    EXPECT_EQ(platform::jsonKind(static_cast<const Json*>(nullptr)), JsonKind::Null);
    EXPECT_EQ(platform::jsonText(list), nullptr);
    EXPECT_FALSE(platform::jsonBoolean(platform::jsonMember(&j, "s")).has_value());
    EXPECT_FALSE(platform::jsonNumber(platform::jsonMember(&j, "s")).has_value());
    EXPECT_EQ(platform::jsonObject(list), nullptr);
    // The accessor gives back the very pointer it received, not a copy.
    EXPECT_EQ(platform::jsonList(list), list);
    EXPECT_EQ(*platform::jsonText(platform::jsonMember(&j, "s")), "t");
}

TEST(JsonAccess, ObjectsKeepTheirKeyOrder) {
    const Json j = decode(R"({"z":1,"a":2,"m":3})");
    std::string order;
    for (const auto& [k, v] : j.items()) order += k;
    // Sorted keys would give "amz".
    EXPECT_EQ(order, "zam");
}

// A decoded value is copied and written recursively, so a document nested past
// the bound is refused while it is decoded, never built.
TEST(JsonAccess, DeepNestingIsRefusedWithoutRecursion) {
    // The brackets balance, so depth is the only reason to refuse this text.
    std::string text(100000, '[');
    text += std::string(100000, ']');
    EXPECT_FALSE(platform::parseJson(text).has_value());
}
