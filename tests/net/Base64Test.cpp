/*
 * Checks that Base64 encodes and decodes raw bytes both ways and refuses malformed text.
 */
#include "net/Base64.h"

#include <gtest/gtest.h>

TEST(Base64, EncodesUtf8Bytes) {
    struct Cas {
        const char* texte;
        const char* code;
    };
    const Cas cas[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"},
        {"123456", "MTIzNDU2"}, {"é", "w6k="}, {"\xFF\xFE", "//4="},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(Base64::Encrypt(c.texte), c.code) << c.texte;
        EXPECT_EQ(Base64::Decrypt(c.code), std::optional<std::string>(c.texte)) << c.code;
    }
}

TEST(Base64, RefusesWhatIsNotBase64) {
    // "Zh==" is refused because h leaves non-zero bits after the one byte it encodes; "Zg==" is
    // the proper spelling of that byte.
    for (const char* mauvais : {"Zg=", "Zg===", "Z===", "Zm9v!A==", "Zh==", "Zg==Zg==", "=Zg=", "Zm8 "})
        EXPECT_FALSE(Base64::Decrypt(mauvais).has_value()) << mauvais;
}
