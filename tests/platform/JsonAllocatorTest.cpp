#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Json.h"
#include "platform/JsonAllocator.h"

namespace {

using platform::Json;

std::string reponse(int elements) {
    std::string s = "{\"liste\":[";
    for (int i = 0; i < elements; ++i) s += "{\"n\":\"un nom assez long pour le tas\",\"v\":" + std::to_string(i) + "},";
    return s + "{}]}";
}

// What a reserve may grow past its peak of live blocks: nothing, except the
// chunks held back under the address sanitizer.
constexpr std::size_t kMarge =
    platform::jsonblocs::kChunksEnQuarantaine == 0 ? 0
                                                   : (platform::jsonblocs::kChunksEnQuarantaine + 1) *
                                                         platform::jsonblocs::kTailleChunk;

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
    EXPECT_LE(platform::jsonblocs::OctetsReserves(), apresUne + kMarge);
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
    const std::string texte = reponse(2000);
    std::size_t apresDeux = 0;
    for (int i = 0; i < 12; ++i) {
        auto j = platform::parseJson(texte);
        ASSERT_TRUE(j);
        std::thread([&] { j.reset(); }).join();
        if (i == 1) apresDeux = platform::jsonblocs::OctetsReservesDuFil();
    }
    EXPECT_GT(apresDeux, 0u);
    EXPECT_LE(platform::jsonblocs::OctetsReservesDuFil(), apresDeux + kMarge);
}

// Many threads decode, hand over and drop replies at once, as the local
// server's workers and the exchange do: every value reads back whole and the
// counts of blocks given back across threads stay right (run under the thread
// sanitizer too).
TEST(JsonAllocator, ThreadsDecodeAndDropRepliesTogether) {
    const std::string texte = reponse(300);
    std::vector<std::optional<Json>> passes(8);
    std::vector<std::thread> fils;
    std::atomic<int> erreurs{0};
    for (int f = 0; f < 8; ++f)
        fils.emplace_back([&, f] {
            for (int i = 0; i < 40; ++i) {
                auto j = platform::parseJson(texte);
                if (!j || (*j)["liste"][299]["v"].get<std::int64_t>() != 299) ++erreurs;
                // Every other one through the cheaper walk, the rest by the destructor.
                if (i % 2) platform::releaseJson(*j);
            }
            passes[f] = platform::parseJson(texte);
        });
    for (auto& f : fils) f.join();
    std::thread([&] {
        for (auto& p : passes) p.reset();
    }).join();
    EXPECT_EQ(erreurs.load(), 0);
}

// A value read after its reply was dropped is reported by the address
// sanitizer, though its blocks stay in the allocator's chunks.
TEST(JsonAllocatorDeathTest, AUseAfterFreeIsReported) {
#ifdef ZF_JSON_POISON
    EXPECT_DEATH(
        {
            auto j = platform::parseJson(R"({"liste":[1,2,3]})");
            const Json* premier = &(*j)["liste"][0];
            j.reset();
            volatile bool nul = premier->is_null();
            (void)nul;
        },
        "use-after-poison");
#else
    GTEST_SKIP() << "the address sanitizer reports it";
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
