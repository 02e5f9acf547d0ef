/*
 * Checks integers and texts that are kept in a masked form. Values must read back exactly, copies
 * must be independent of their source, and for integers the raw bytes of the object are examined
 * across repeated writes.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "platform/MaskedValue.h"

using platform::MaskedInt;
using platform::MaskedText;

TEST(MaskedValue, IntRoundTripsEveryKindOfValue) {
    for (int v : {0, 1, -1, 42, -42, INT_MAX, INT_MIN, 9999998}) {
        MaskedInt m(v);
        EXPECT_EQ(m.get(), v);
        MaskedInt copy = m;
        EXPECT_EQ(copy.get(), v);
        // Writes a different value to the source; INT_MAX goes down by one because adding to it
        // would overflow.
        m = v + (v == INT_MAX ? -1 : 1);
        EXPECT_EQ(copy.get(), v) << "a copy keeps its own value";
    }
    EXPECT_EQ(MaskedInt().get(), 0);
}

TEST(MaskedValue, StoredBytesAreNotThePlainValueAndChangeAtEveryWrite) {
    // Over many writes of the same value, the stored representation must
    // neither hold the plain value nor stay the same.
    MaskedInt m;
    int plainSeen = 0;
    int sameAsBefore = 0;
    // Holds the bytes from the previous round; the first round has nothing to compare with.
    unsigned char before[sizeof(MaskedInt)] = {};
    for (int i = 0; i < 64; ++i) {
        m.set(123456);
        unsigned char now[sizeof(MaskedInt)];
        std::memcpy(now, &m, sizeof now);
        const int plain = 123456;
        // Looks at each byte offset, not just the aligned ones, for the plain integer.
        for (std::size_t off = 0; off + sizeof plain <= sizeof now; ++off)
            if (std::memcmp(now + off, &plain, sizeof plain) == 0) ++plainSeen;
        if (i > 0 && std::memcmp(now, before, sizeof now) == 0) ++sameAsBefore;
        std::memcpy(before, now, sizeof now);
        ASSERT_EQ(m.get(), 123456);
    }
    // A masked form can match the plain bytes by chance, so a single hit in the 64 rounds is
    // allowed.
    EXPECT_LE(plainSeen, 1);
    EXPECT_EQ(sameAsBefore, 0);
}

TEST(MaskedValue, TextRoundTripsBytesAndLength) {
    // The explicit length keeps the bytes after the NUL, which a plain literal would lose.
    const std::string cases[] = {"", "A", "1F2A3_340_9C4B", std::string("a\0b", 3), "caf\xC3\xA9 \xF0\x9F\x8D\x84",
                                 std::string(300, 'x')};
    for (const auto& s : cases) {
        MaskedText t(s);
        EXPECT_EQ(t.get(), s);
        MaskedText copy = t;
        t = "other";
        EXPECT_EQ(copy.get(), s);
        EXPECT_EQ(t.get(), "other");
    }
    EXPECT_EQ(MaskedText().get(), "");
}
