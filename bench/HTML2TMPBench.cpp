// Conversion of a megabyte of server HTML (a long mailbox message or legal text).
#include <benchmark/benchmark.h>

#include <string>

#include "foundation/HTML2TMP.h"

namespace {
std::string megabyteOfHtml() {
    std::string s;
    // The size is tested before a whole block is added, so the text passes 1,048,576 bytes by less
    // than one block and no tag or entity is cut in half.
    while (s.size() < (1u << 20))
        s += "<font color='#FF0000' size='30'>Prix&nbsp;:</font> <a href='aide'>Aide</a> caf&eacute; "
             "<span class='x'>&#x41;&#xe9;</span><br/>\n<textformat leading='4'>ligne</textformat> <b>gras</b>\n";
    return s;
}
}  // namespace

static void BM_FromHtmlToTMPMarkup(benchmark::State& state) {
    const std::string html = megabyteOfHtml();
    for (auto _ : state) benchmark::DoNotOptimize(HTML2TMP::FromHtmlToTMPMarkup(html, "#0000FC"));
    // Throughput is counted on the HTML read, not on the markup produced, whose length differs.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(html.size()));
}
BENCHMARK(BM_FromHtmlToTMPMarkup)->Unit(benchmark::kMillisecond);

static void BM_DecodeHtmlChars(benchmark::State& state) {
    // The same text as the conversion above, tags included, so the two rates can be compared.
    const std::string html = megabyteOfHtml();
    for (auto _ : state) benchmark::DoNotOptimize(HTML2TMP::DecodeHtmlChars(html));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(html.size()));
}
BENCHMARK(BM_DecodeHtmlChars)->Unit(benchmark::kMillisecond);
