// Rich text from any bytes (server texts reach the labels): parsing, laying
// out with wrapping and pages, hit-testing links and rendering must never
// crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/RichTextLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::RichTextDocument doc = platform::parseRichText(text);
    static platform::FixedTextShaper shaper;
    static platform::PixelImage sprite(4, 4, {255, 0, 0, 255});
    platform::RichTextLayoutParams p;
    p.width = size % 2 ? 0 : 120;
    p.height = 60;
    p.fontSize = 8 + static_cast<float>(size % 5);
    p.paged = size % 3 == 0;
    p.page = static_cast<int>(size % 4);
    p.sprites = [](int i) { return i % 2 ? &sprite : nullptr; };
    platform::RichTextLayout layout = platform::layoutRichText(doc, p, shaper);
    layout.linkAt(10, 10);
    if (layout.items.size() < 400) platform::renderRichText(layout, p, shaper);
    platform::fontHasAllGlyphs(shaper, "BubCyrilic SDF", text);
    return 0;
}
