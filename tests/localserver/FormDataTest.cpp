/*
 * Checks how posted form text is split into ordered fields, percent-decoded and written out for
 * logs with its secrets hidden.
 */
#include <gtest/gtest.h>

#include "FormData.h"

namespace localserver {
namespace {

TEST(FormDataTest, KeepsOrderAndDecodes) {
    // A field with an empty value and one without "=" both count as present, so getOr gives "" for
    // them and not the fallback.
    auto form = FormData::parse("xml_id=12&uid=7&name=a+b%26c&empty=&flag&xml_id=13");
    ASSERT_EQ(form.fields().size(), 6u);
    EXPECT_EQ(form.names(), (std::vector<std::string>{"xml_id", "uid", "name", "empty", "flag", "xml_id"}));
    EXPECT_EQ(form.getOr("name"), "a b&c");
    EXPECT_EQ(form.getOr("empty", "x"), "");
    EXPECT_EQ(form.getOr("flag", "x"), "");
    EXPECT_EQ(form.getOr("xml_id"), "12");  // the first of a repeated name
    EXPECT_FALSE(form.has("missing"));
}

TEST(FormDataTest, DecodeTable) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"%7B%22a%22%3A1%7D", "{\"a\":1}"}, {"%E2%82%AC", "\xE2\x82\xAC"}, {"100%", "100%"},
        {"%zz", "%zz"},                     {"%4", "%4"},                   {"", ""},
    };
    // Broken escapes such as "%zz", "%4" or a lone "%" stay as written.
    for (const auto& c : cases) EXPECT_EQ(FormData::decode(c.in), c.out) << c.in;
}

TEST(FormDataTest, RedactsSecretFields) {
    auto form = FormData::parse("uid=1&token=abc&session=s1&pass=p&receipt=r&cr_datas=zz&lang=fr");
    auto text = form.toRedactedText();
    // The one-letter values are searched with their "=" and "&", since a bare "p" also occurs in
    // field names.
    for (const char* secret : {"abc", "s1", "=p&", "=r&", "zz"}) EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    EXPECT_NE(text.find("uid=1"), std::string::npos);
    EXPECT_NE(text.find("lang=fr"), std::string::npos);
}

}  // namespace
}  // namespace localserver
