// Decoding a 256 KB reply and reading every field of it the way reply parsers do.
#include <benchmark/benchmark.h>

#include <string>

#include "foundation/ExtensionsDico.h"
#include "platform/Json.h"
#include "platform/JsonAccess.h"

using platform::Json;
using Utilities::ExtensionsDico;

namespace {
std::string replyOf256KB() {
    std::string s = R"({"service_m3":{"xml_id":"12","temps_max":28,"temps_min":"20"},"amis":[)";
    // The size is tested before each friend is added, so the last one is whole and the text goes
    // slightly over 256 KB.
    for (int i = 0; s.size() < 256 * 1024; ++i) {
        if (i) s += ",";
        // Numbers come both bare and quoted, so the readers' conversions are measured too. For i =
        // 2: id "100002", niveau 2, score "14.5", tirelire 2.25.
        s += R"({"id":")" + std::to_string(100000 + i) + R"(","nom":"Joueur )" + std::to_string(i) +
             R"(","niveau":)" + std::to_string(i % 300) + R"(,"score":")" + std::to_string(i * 7) + R"(.5","tirelire":)" +
             std::to_string(i) + R"(.25,"actif":true,"cadeau":{"type":"vie","nb":"1"}})";
    }
    return s + "]}";
}

// Everything read goes into one sum, which the callers pass to DoNotOptimize so that the reads
// cannot be dropped. Without a friends list, only the id counts.
long readReply(const Json& reply) {
    // With a path of keys the default comes before the path; with a single key it comes after.
    long sum = ExtensionsDico::GetInt(&reply, 0, {"service_m3", "xml_id"});
    const Json* friends = ExtensionsDico::GetList(&reply, "amis");
    if (!friends) return sum;
    for (const Json& f : *friends) {
        sum += ExtensionsDico::GetInt(&f, "niveau", 0);
        sum += ExtensionsDico::GetInt(&f, "score", 0);
        sum += static_cast<long>(ExtensionsDico::GetFloat(&f, "tirelire", 0));
        sum += static_cast<long>(ExtensionsDico::GetString(&f, "nom", "").size());
        sum += ExtensionsDico::GetInt(&f, 0, {"cadeau", "nb"});
    }
    return sum;
}
}  // namespace

static void BM_DecodeAndReadReply(benchmark::State& state) {
    const std::string text = replyOf256KB();
    for (auto _ : state) {
        // The reply is a local of the loop, so its destruction is timed along with the decoding
        // and the reading.
        auto reply = platform::parseJson(text);
        benchmark::DoNotOptimize(readReply(*reply));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_DecodeAndReadReply)->Unit(benchmark::kMillisecond);

static void BM_ReadDecodedReply(benchmark::State& state) {
    // Decoded once, outside the loop: the gap between this time and the one above is the cost of
    // decoding and freeing.
    const auto reply = platform::parseJson(replyOf256KB());
    for (auto _ : state) benchmark::DoNotOptimize(readReply(*reply));
}
BENCHMARK(BM_ReadDecodedReply)->Unit(benchmark::kMillisecond);
