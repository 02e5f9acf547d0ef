// Server HTML through the rich-text conversion and the text helpers it uses:
// no crash, no hang, and well-formed UTF-8 in gives well-formed UTF-8 out.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "foundation/HTML2TMP.h"
#include "foundation/Texte.h"
#include "platform/Log.h"
#include "platform/Utf8.h"

namespace {
void mustStayUtf8(bool inputValid, const std::string& out) {
    if (inputValid && !platform::utf8::isValid(out)) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::ScopedLogCapture quiet;
    if (size == 0) return 0;
    // The first byte picks the link colour, the rest is the text.
    const std::string_view colour = (data[0] & 1) ? "#0000FC" : "";
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const bool valid = platform::utf8::isValid(text);

    const std::string markup = HTML2TMP::FromHtmlToTMPMarkup(text, colour);
    mustStayUtf8(valid, markup);
    const std::string decoded = HTML2TMP::DecodeHtmlChars(markup);
    mustStayUtf8(valid, decoded);
    mustStayUtf8(valid, HTML2TMP::DecodeHtmlChars(text));
    const std::string bare = Texte::RemoveHTMLTags(text);
    if (bare.size() > text.size()) std::abort();
    mustStayUtf8(valid, bare);
    mustStayUtf8(valid, Texte::LeaveJuste1LetterLastName(text, true));
    mustStayUtf8(valid, Texte::ToNom(text, true));
    Texte::URLEncode(text);
    return 0;
}
