/*
 * Checks how ExtensionsDico reads typed values out of a parsed JSON reply, by a single key or by a
 * path of keys. The tests separate four outcomes: a missing key gives the caller's default, a JSON
 * null gives zero or empty text, a usable value is converted, and an unusable one throws
 * ConversionError. All of the fixture's tests read the same constant reply, so their order does
 * not matter.
 */
#include <gtest/gtest.h>

#include "foundation/ExtensionsDico.h"
#include "platform/Culture.h"

using platform::Json;
using Utilities::ConversionError;
using Utilities::ExtensionsDico;

namespace {

class ExtensionsDicoTest : public ::testing::Test {
protected:
    const Json reply = *platform::parseJson(R"({
        "n": null, "i": 5, "s": "3.99", "f": 1.5, "big": 1e20, "tiny": 0.000001, "b": true, "neg": -12,
        "l": [1, 2], "o": {"a": {"b": 7, "t": "deep"}, "list": [{"x": 1}]}
    })");
    // The getters take a pointer, so a null one can stand for having no reply at all.
    const Json* r = &reply;
};

}  // namespace

TEST_F(ExtensionsDicoTest, MissingGivesTheDefaultAndNullGivesZeroOrEmpty) {
    EXPECT_EQ(ExtensionsDico::GetInt(r, "missing", 9), 9);
    EXPECT_EQ(ExtensionsDico::GetInt(r, "n", 9), 0);
    EXPECT_EQ(ExtensionsDico::GetFloat(r, "missing", 2.5f), 2.5f);
    EXPECT_EQ(ExtensionsDico::GetFloat(r, "n", 2.5f), 0.0f);
    EXPECT_EQ(ExtensionsDico::GetString(r, "missing", "def"), "def");
    EXPECT_EQ(ExtensionsDico::GetString(r, "n", "def"), "");
    EXPECT_EQ(ExtensionsDico::GetString(r, "missing", std::nullopt), std::nullopt);
    // The result is an optional: a present null gives an empty string, while a missing key hands
    // back the nullopt default.
    EXPECT_EQ(ExtensionsDico::GetString(r, "n", std::nullopt), std::optional<std::string>(""));
    EXPECT_EQ(ExtensionsDico::GetInt(nullptr, "i", 3), 3);
    EXPECT_EQ(ExtensionsDico::GetValue(nullptr, "i"), nullptr);
    // GetValue returns a null pointer for a JSON null too, so its result alone cannot tell null
    // from missing.
    EXPECT_EQ(ExtensionsDico::GetValue(r, "n"), nullptr);
    // Comparing addresses proves that the result points into the reply and is not a copy.
    EXPECT_EQ(ExtensionsDico::GetValue(r, {"o", "a", "b"}), &reply["o"]["a"]["b"]);
    EXPECT_EQ(ExtensionsDico::GetInt(r, "I", 3), 3);  // keys are case-sensitive
    // A reply that is not an object reads as empty.
    const Json list = Json::array({1});
    EXPECT_EQ(ExtensionsDico::GetInt(&list, "i", 4), 4);
}

TEST_F(ExtensionsDicoTest, ReadsTheSameUnderEveryCulture) {
    for (const char* name : {"en-US", "de-DE", "fr-FR", "it-IT"}) {
        platform::ScopedCulture culture(name);
        // Text converts to an int by dropping the fraction: "3.99" gives 3, not 4. A culture with
        // a decimal comma must not change how the point is read.
        EXPECT_EQ(ExtensionsDico::GetInt(r, "s", 0), 3) << name;
        EXPECT_EQ(ExtensionsDico::GetFloat(r, "s", 0), 3.99f) << name;
        EXPECT_EQ(ExtensionsDico::GetString(r, "f", ""), "1.5") << name;
    }
}

// Numbers are written in their shortest form, with an exponent for 1e20 and 0.000001. Booleans are
// capitalised, and containers give a fixed word instead of their content.
TEST_F(ExtensionsDicoTest, TextForms) {
    const struct {
        const char* key;
        const char* text;
    } cases[] = {{"s", "3.99"},  {"i", "5"},         {"neg", "-12"},   {"f", "1.5"},         {"big", "1E+20"},
                 {"tiny", "1E-06"}, {"b", "True"}, {"l", "List"},    {"o", "Dictionary"}};
    for (const auto& c : cases) EXPECT_EQ(ExtensionsDico::GetString(r, c.key, "?"), c.text) << c.key;
    const Json f = false;
    EXPECT_EQ(ExtensionsDico::TextOf(f), "False");
}

TEST_F(ExtensionsDicoTest, PathsWalkObjectsOnly) {
    EXPECT_EQ(ExtensionsDico::GetInt(r, 0, {"o", "a", "b"}), 7);
    EXPECT_EQ(ExtensionsDico::GetStringS(r, "d", {"o", "a", "t"}), "deep");
    // With a path, the default comes before the keys, the reverse of the single-key form.
    EXPECT_EQ(ExtensionsDico::GetInt(r, -1, {"i"}), 5);
    EXPECT_EQ(ExtensionsDico::GetFloat(r, -1.0f, {"o", "missing", "b"}), -1.0f);
    // A middle step that is a list, not an object, gives the default.
    EXPECT_EQ(ExtensionsDico::GetInt(r, -1, {"o", "list", "x"}), -1);
    EXPECT_EQ(ExtensionsDico::GetStringS(r, "d", {"i", "x"}), "d");
    // An empty path means nothing was asked for, so it gives the default and not the reply itself.
    EXPECT_EQ(ExtensionsDico::GetInt(r, -1, ExtensionsDico::KeyPath{}), -1);
    EXPECT_EQ(ExtensionsDico::GetValue(r, ExtensionsDico::KeyPath{}), nullptr);
    EXPECT_NE(ExtensionsDico::GetDictionary(r, {"o", "a"}), nullptr);
    EXPECT_EQ(ExtensionsDico::GetDictionary(r, {"o", "a", "b"}), nullptr);
    EXPECT_EQ(ExtensionsDico::GetInt(nullptr, 6, {"o"}), 6);
}

TEST_F(ExtensionsDicoTest, ContainersByKind) {
    // Asking for the wrong kind of container gives null and does not throw, unlike the number
    // getters below.
    EXPECT_EQ(ExtensionsDico::GetDictionary(r, "l"), nullptr);
    EXPECT_EQ(ExtensionsDico::GetList(r, "o"), nullptr);
    EXPECT_EQ(ExtensionsDico::GetDictionary(r, "n"), nullptr);
    ASSERT_NE(ExtensionsDico::GetList(r, "l"), nullptr);
    EXPECT_EQ(ExtensionsDico::GetList(r, "l")->size(), 2u);
    EXPECT_EQ(ExtensionsDico::GetDictionary(r, "o"), &reply["o"]);
}

TEST_F(ExtensionsDicoTest, AValueThatCannotConvertIsOneTypedFailure) {
    EXPECT_THROW(ExtensionsDico::GetInt(r, "l", 0), ConversionError);
    EXPECT_THROW(ExtensionsDico::GetFloat(r, "o", 0), ConversionError);
    // 1e20 is a valid number but lies far outside the range of an int, so it throws instead of
    // wrapping or clamping.
    EXPECT_THROW(ExtensionsDico::GetInt(r, "big", 0), ConversionError);
    EXPECT_THROW(ExtensionsDico::GetInt(r, 0, {"o", "a", "t"}), ConversionError);
}
