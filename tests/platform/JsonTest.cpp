#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/Json.h"

using platform::Json;
using platform::parseJson;

namespace {

// Same kinds all the way down (a whole number is never equal to a fraction
// here), same keys in the same order.
::testing::AssertionResult same(const Json& a, const Json& b) {
    if (a.type() != b.type()) return ::testing::AssertionFailure() << a.dump() << " vs " << b.dump() << ": kinds differ";
    if (a.is_object()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << "sizes differ";
        auto j = b.begin();
        for (auto i = a.begin(); i != a.end(); ++i, ++j) {
            if (i.key() != j.key()) return ::testing::AssertionFailure() << "keys " << i.key() << " / " << j.key();
            if (auto r = same(i.value(), j.value()); !r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << "sizes differ";
        for (std::size_t i = 0; i < a.size(); ++i)
            if (auto r = same(a[i], b[i]); !r) return r;
        return ::testing::AssertionSuccess();
    }
    if (a.is_number_float() && std::signbit(a.get<double>()) != std::signbit(b.get<double>()))
        return ::testing::AssertionFailure() << "signs of zero differ";
    if (a != b) return ::testing::AssertionFailure() << a.dump() << " vs " << b.dump();
    return ::testing::AssertionSuccess();
}

std::optional<Json> reference(const std::string& text) {
    try {
        return Json::parse(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

}  // namespace

// The decoder builds exactly what nlohmann's strict parser builds, and
// refuses what it refuses.
TEST(JsonTest, DecodesAsTheModelsOwnParser) {
    const char* valid[] = {
        "{}", "[]", "0", "-0", "-0.0", "12", "-12", "1.5", "1e2", "1E-2", "-1.25e+3", "0.1", "123456789012345678",
        "18446744073709551615", "18446744073709551616", "-9223372036854775808", "-9223372036854775809",
        "1e-400", "4.9e-324", "1.7976931348623157e308", "true", "false", "null", "\"\"",
        // Either side of the short readings: 18 and 19 digits, 15 and 16 digits with a point.
        "999999999999999999", "-999999999999999999", "1000000000000000000", "-1000000000000000000",
        "12345678901234.5", "-1234567890123.45", "123456789012345.6", "0.000000000000001", "-0.5",
        "[0.1,0.2,0.30000000000000004,123456789012.345,-9007199254740.993,0.000000000000001,1.0000000000000002]",
        R"("a\"b\\c\/d\b\f\n\r\t")", R"("\u00e9\u20AC\ud83d\ude00\u0000")", "\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\x7f\"",
        " \t\r\n{ \"a\" : [ 1 , 2.0 , \"x\" , null , true , { } , [ ] ] } \n",
        R"({"b":1,"a":2,"b":3})", R"({"k":{"k":{"k":[[],[{}]]}}})", "\xef\xbb\xbf{\"bom\":1}",
    };
    for (const char* t : valid) {
        SCOPED_TRACE(t);
        const auto ours = parseJson(t);
        const auto theirs = reference(t);
        ASSERT_TRUE(theirs.has_value());
        ASSERT_TRUE(ours.has_value());
        EXPECT_TRUE(same(*ours, *theirs));
    }
    // A key seen twice keeps its first place and its last value.
    EXPECT_EQ(parseJson(R"({"b":1,"a":2,"b":3})")->dump(), R"({"b":3,"a":2})");
    std::string large = "{";
    for (int i = 0; i < 40; ++i) large += "\"k" + std::to_string(i % 25) + "\":" + std::to_string(i) + ",";
    large += "\"end\":0}";
    EXPECT_TRUE(same(*parseJson(large), *reference(large)));

    const char* invalid[] = {
        "", " ", "{", "[", "[1,]", "{\"a\":1,}", "{\"a\"}", "{a:1}", "{'a':1}", "01", "-", "1.", ".5", "1e", "1e+",
        "+1", "0x10", "NaN", "Infinity", "1e400", "-1e400", "tru", "nul", "[1 2]", "{\"a\":1 \"b\":2}", "\"abc",
        "\"a\tb\"", "\"\\x\"", "\"\\u12\"", "\"\\u12G4\"", "\"\\ud83d\"", "\"\\ude00\"", "\"\\ud83d\\u0041\"",
        "\"\xc3\"", "\"\xc3\x28\"", "\"\xe0\x80\x80\"", "\"\xed\xa0\x80\"", "\"\xf4\x90\x80\x80\"", "\"\xff\"",
        "\xef\xbb{}", "{} {}", "[] x", "/*c*/{}",
    };
    for (const char* t : invalid) {
        SCOPED_TRACE(t);
        std::string why;
        EXPECT_FALSE(parseJson(t, &why).has_value());
        EXPECT_FALSE(why.empty());
        EXPECT_FALSE(reference(t).has_value());
    }
}

// Keys read in place of the text and keys decoded from escapes are the same
// keys: a key written both ways is one member, in small and large objects.
TEST(JsonTest, EscapedAndPlainKeysAreOneKey) {
    std::string large = "{";
    for (int i = 0; i < 20; ++i) large += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    large += R"("\u006b3":"x","k\u0031\u0039":"y","\u00e9t\u00e9":1,"été":2})";
    const char* cas[] = {
        R"({"ab":1,"a\u0062":2})", R"({"a\u0062":1,"ab":2,"c":3})", R"({"\u00e9":1,"é":2})",
        R"({"a\"b":1,"a\u0022b":2,"":3,"\u0000":4})", R"({"€":"\u20ac","\u20AC":"€"})",
        large.c_str(),
    };
    for (const char* t : cas) {
        SCOPED_TRACE(t);
        const auto ours = parseJson(t);
        const auto theirs = reference(t);
        ASSERT_TRUE(theirs.has_value());
        ASSERT_TRUE(ours.has_value());
        EXPECT_TRUE(same(*ours, *theirs));
    }
    EXPECT_EQ(parseJson(R"({"ab":1,"a\u0062":2})")->dump(), R"({"ab":2})");
    EXPECT_EQ(parseJson(large)->size(), 21u);
}

// The whole body is read by its length: nlohmann stops at a NUL byte between
// tokens, which would take `{"a":1}` followed by NUL and garbage for an object.
TEST(JsonTest, ANulByteAnywhereIsMalformed) {
    const std::string cases[] = {
        std::string("{\"a\":1}\0garbage", 15), std::string("{\"a\":1}\0", 8), std::string("\0{}", 3),
        std::string("[1,\0 2]", 7), std::string("\"a\0b\"", 5),
    };
    for (const auto& t : cases) {
        std::string why;
        EXPECT_FALSE(parseJson(t, &why).has_value()) << why;
    }
    // An escaped NUL is a character like any other.
    EXPECT_EQ(parseJson(R"(["a\u0000b"])")->at(0).get<std::string>(), std::string("a\0b", 3));
}

TEST(JsonTest, NestingPastTheBoundIsRefusedWhileDecoding) {
    EXPECT_TRUE(parseJson(nested(platform::kJsonMaxDepth)).has_value());
    std::string why;
    EXPECT_FALSE(parseJson(nested(platform::kJsonMaxDepth + 1), &why).has_value());
    EXPECT_NE(why.find("deep"), std::string::npos) << why;
    // The caller's bound, objects and arrays alike.
    EXPECT_TRUE(parseJson(R"({"a":[1]})", nullptr, 2).has_value());
    EXPECT_FALSE(parseJson(R"({"a":[[1]]})", nullptr, 2).has_value());
    EXPECT_FALSE(parseJson(R"({"a":{"b":{}}})", nullptr, 2).has_value());
    EXPECT_TRUE(parseJson("[[],[],[[]]]", nullptr, 3).has_value());
    // A 150 KB valid document nesting 75,000 arrays: refused, nothing recursed.
    EXPECT_FALSE(parseJson(nested(75000)).has_value());
    EXPECT_FALSE(parseJson("{\"a\":" + nested(75000) + "}").has_value());
}

// Mutations of valid documents, from a fixed seed: where nlohmann accepts, the
// decoder gives the same value; where it refuses, so does the decoder.
TEST(JsonTest, AgreesWithTheModelsParserOnMutatedDocuments) {
    const std::string seeds[] = {
        R"({"service_m3":{"xml_id":51234,"partie":["251","132",-7,1.5e3,true,null],"t":"\u00e9l\u00e2n"}})",
        R"([{"n":"é","v":1234.5,"t":"abc"},{"n":"\ud83d\ude00","v":-0,"t":""},[],{}])",
        R"({"a":{"b":{"c":[1,2,{"d":"e\"f\\g"}]}},"a":0,"z":18446744073709551615})",
        // Lists past the decoder's first room, a large object, a string on the heap.
        R"({"l":[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,"une chaîne assez longue pour le tas"],)"
        R"("o":{"a":1,"b":2,"c":3,"d":4,"e":5,"f":6,"g":7,"h":8,"i":9,"j":10,"k":11,"m":12,"n":13,"p":14,"q":15,"r":16,"a":[17]}})",
    };
    const char alphabet[] = "{}[]\",:0123456789-+.eEtrufalsn \\u\xc3\xa9\x80\xed\xff/";
    std::mt19937 rng(20);
    int accepted = 0;
    for (int round = 0; round < 24000; ++round) {
        std::string t = seeds[round % 4];
        const int edits = 1 + static_cast<int>(rng() % 3);
        for (int e = 0; e < edits; ++e) {
            const std::size_t at = rng() % (t.size() + 1);
            const char c = alphabet[rng() % (sizeof alphabet - 1)];
            switch (rng() % 3) {
            case 0: t.insert(at, 1, c); break;
            case 1: if (at < t.size()) t.erase(at, 1); break;
            default: if (at < t.size()) t[at] = c; break;
            }
        }
        const auto ours = parseJson(t);
        const auto theirs = reference(t);
        ASSERT_EQ(ours.has_value(), theirs.has_value()) << t;
        if (ours) {
            ++accepted;
            ASSERT_TRUE(same(*ours, *theirs)) << t;
        }
    }
    EXPECT_GT(accepted, 100);  // the mutations do not all break the text
}

TEST(JsonTest, ReleaseEmptiesAnyValue) {
    for (const char* t : {"5", "[]", R"({"a":[1,{"b":[[],{"c":"d"}]},"e"],"f":{}})", "[[[[[[1]]]]],[2]]"}) {
        auto j = parseJson(t);
        ASSERT_TRUE(j);
        platform::releaseJson(*j);
        EXPECT_TRUE(j->is_null()) << t;
    }
}
