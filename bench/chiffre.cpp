// Deciphering a large ciphered reply, as the exchange does for every match-3 reply.
#include <benchmark/benchmark.h>

#include <string>

#include "net/ControllerExternalData.h"
#include "net/Vigenere.h"

namespace {
// Whole chunks are appended until the size is reached, so the result slightly exceeds taille;
// "élan" puts a non-ASCII character in each chunk.
std::string reponse(std::size_t taille) {
    std::string s = "{\"service_m3\":{\"xml_id\":51234,\"partie\":[";
    while (s.size() < taille) s += "\"251\",\"132\",\"612\",\"élan\",";
    s += "\"0\"]}}";
    return s;
}

void Dechiffrer256k(benchmark::State& state) {
    // Key and ciphered text are made once, outside the timed loop.
    const std::string cle = ControllerExternalData::GetSecureKey(51234);
    const std::string chiffre = Vigenere::CrypteVigenere(reponse(256 * 1024), cle, false);
    for (auto _ : state) benchmark::DoNotOptimize(Vigenere::DecrypteVigenere(chiffre, cle, false));
    // Throughput counts ciphered bytes, not plain ones.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * chiffre.size()));
}
BENCHMARK(Dechiffrer256k);
}  // namespace
