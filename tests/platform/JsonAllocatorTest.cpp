#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/Json.h"
#include "platform/JsonAllocator.h"

namespace {

using platform::Json;

std::string reponse(int elements) {
    std::string s = "{\"liste\":[";
    for (int i = 0; i < elements; ++i) s += "{\"n\":\"un nom assez long pour le tas\",\"v\":" + std::to_string(i) + "},";
    return s + "{}]}";
}

// Replies decoded and dropped one after the other reuse the same blocks: the
// reserve reaches the peak of one reply and stays there.
TEST(JsonAllocator, RepeatedRepliesReuseTheirBlocks) {
    const std::string texte = reponse(2000);
    {
        auto j = platform::parseJson(texte);
        ASSERT_TRUE(j);
        platform::releaseJson(*j);
    }
    const std::size_t apresUne = platform::jsonblocs::OctetsReserves();
    for (int i = 0; i < 20; ++i) {
        auto j = platform::parseJson(texte);
        ASSERT_TRUE(j);
        EXPECT_EQ((*j)["liste"][1999]["v"].get<std::int64_t>(), 1999);
        if (i % 2) platform::releaseJson(*j);  // and through the plain destructor
    }
    EXPECT_EQ(platform::jsonblocs::OctetsReserves(), apresUne);
}

// Values made on one thread may be dropped on another (the local server's
// threads): the blocks stay valid and usable there.
TEST(JsonAllocator, ValuesCrossThreads) {
    Json j = Json::object();
    std::thread([&] {
        for (int i = 0; i < 500; ++i) j["cle" + std::to_string(i)] = std::string(40, 'x');
    }).join();
    EXPECT_EQ(j.size(), 500u);
    EXPECT_EQ(j["cle499"].get<std::string>(), std::string(40, 'x'));
    Json copie = j;
    j = nullptr;
    std::thread([&] { copie = nullptr; }).join();
    EXPECT_TRUE(copie.is_null());
}

// Replies decoded on one thread and dropped on another (the exchange's
// hand-over, the server's threads) give their chunks back to the thread that
// carved them: its reserve stops growing.
TEST(JsonAllocator, ChunksFreedOnAnotherThreadAreReused) {
#if !defined(__SANITIZE_ADDRESS__)
    const std::string texte = reponse(2000);
    std::size_t apresDeux = 0;
    for (int i = 0; i < 12; ++i) {
        auto j = platform::parseJson(texte);
        ASSERT_TRUE(j);
        std::thread([&] { j.reset(); }).join();
        if (i == 1) apresDeux = platform::jsonblocs::OctetsReservesDuFil();
    }
    EXPECT_GT(apresDeux, 0u);
    EXPECT_EQ(platform::jsonblocs::OctetsReservesDuFil(), apresDeux);
#endif
}

// Sizes past the small classes, and every class boundary, round-trip intact.
TEST(JsonAllocator, EveryBlockSizeKeepsItsBytes) {
    for (std::size_t n : {1u, 15u, 16u, 17u, 255u, 256u, 257u, 4096u}) {
        auto* p = static_cast<unsigned char*>(platform::jsonblocs::Allouer(n));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u) << n;
        for (std::size_t i = 0; i < n; ++i) p[i] = static_cast<unsigned char>(i);
        for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(p[i], static_cast<unsigned char>(i)) << n;
        platform::jsonblocs::Liberer(p, n);
    }
}

}  // namespace
