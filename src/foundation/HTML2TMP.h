#pragma once
#include <string>
#include <string_view>

// Rewrites the HTML subset that text authors use (links, line breaks, font,
// textformat, span and div elements) into the rich-text markup of the text
// fields, and decodes hexadecimal character references and a few named
// entities. Linear scanners, not regular expressions: server texts may be long.
class HTML2TMP {
public:
    // Six rewrites in order, each a single left-to-right pass over the previous
    // result. Tag names are matched case-insensitively; an element whose
    // content spans a line break, or that has no attributes, stays as it is.
    // Links take the colour colorizeLinks when it is not empty.
    static std::string FromHtmlToTMPMarkup(std::string_view text, std::string_view colorizeLinks = {});

    // "&#x41;" becomes "A" (any Unicode scalar value, as UTF-8); a reference that
    // is no hexadecimal number, has no ";" or names no character is logged and
    // kept without its "&#x". Then tabs are removed and the named entities of
    // HTML_ENTITIES replaced, in table order.
    static std::string DecodeHtmlChars(std::string_view source);

    static const std::string HTML_ENTITIES[10];
    static const std::string HTML_ENTITIES_REPLACEMENT[10];
};
