// A 64 KB ciphered reply through the exchange's reply side: cipher, then
// decipher, decode and dispatch to the models as an accepted post's body is.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "net/ControllerExternalData.h"
#include "net/PHP_VideoM3.h"
#include "net/Vigenere.h"
#include "platform/Json.h"

namespace {
constexpr std::int32_t kId = 48213977;

// Entries are appended whole, so the text ends at least taille bytes long and a little over, never
// cut inside an entry.
std::string reponse(std::size_t taille) {
    // The id in the body is the same kId that the key is made from and that the dispatch run puts
    // in _xml_id; change one and the others must follow.
    std::string s = "{\"service_video\":{\"xml_id\":" + std::to_string(kId) + ",\"gem_gagne\":2,\"gem_total\":40},";
    s += "\"liste\":[";
    while (s.size() < taille) s += "{\"n\":\"é\",\"v\":1234.5,\"t\":\"abc\"},";
    // Each entry leaves a comma behind it; the empty object takes the place after the last one, so
    // the list stays valid JSON.
    s += "{}]}";
    return s;
}

void Chiffrer64k(benchmark::State& state) {
    const std::string clair = reponse(64 * 1024);
    const std::string cle = ControllerExternalData::GetSecureKey(kId);
    // The text and the key are made before the loop, so only the ciphering is timed.
    for (auto _ : state) benchmark::DoNotOptimize(Vigenere::CrypteVigenere(clair, cle, false));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * clair.size()));
}
BENCHMARK(Chiffrer64k);

// The two first steps apart, to see where the time of the whole goes.
void Dechiffrer64k(benchmark::State& state) {
    const std::string cle = ControllerExternalData::GetSecureKey(kId);
    const std::string chiffre = Vigenere::CrypteVigenere(reponse(64 * 1024), cle, false);
    for (auto _ : state) benchmark::DoNotOptimize(Vigenere::DecrypteVigenere(chiffre, cle, false));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * chiffre.size()));
}
BENCHMARK(Dechiffrer64k);

void Decoder64k(benchmark::State& state) {
    const std::string clair = reponse(64 * 1024);
    for (auto _ : state) {
        auto j = platform::parseJson(clair);
        // The parsed value is kept alive for the optimiser, then released inside the loop, so the
        // time covers building the tree and taking it down.
        benchmark::DoNotOptimize(j);
        platform::releaseJson(*j);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * clair.size()));
}
BENCHMARK(Decoder64k);

void DechiffrerDecoderDispatcher64k(benchmark::State& state) {
    const std::string chiffre =
        Vigenere::CrypteVigenere(reponse(64 * 1024), ControllerExternalData::GetSecureKey(kId), false);
    int acceptees = 0;
    for (auto _ : state) {
        // A new request on each pass, with its own callback that counts the replies which got
        // through.
        auto requete = std::make_shared<PHP_VideoM3>();
        requete->callback_empty = platform::Callback::lambda([&] { ++acceptees; });
        // These statics outlive the call, so the pending request, the busy flag and the id are all
        // set again before each reply is handed over.
        ControllerExternalData::_actionActu = requete;
        ControllerExternalData::_actionEnCours = true;
        ControllerExternalData::_xml_id = kId;
        ControllerExternalData::_actionComplete(chiffre);
    }
    // A refused reply would skip work and look fast; the count must equal the passes or the result
    // is thrown out.
    if (acceptees != static_cast<int>(state.iterations())) state.SkipWithError("a reply was refused");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * chiffre.size()));
}
BENCHMARK(DechiffrerDecoderDispatcher64k);
}  // namespace
