/*
 * Hides the values of secret-named fields, in free text and in JSON trees. MaskText makes one pass
 * over the text: it copies each name, asks IsSecretName about it, and puts the mask in place of
 * the value that follows a separator. MaskJson walks objects and lists recursively, judges values
 * by their key and hands remaining strings to MaskText.
 */
#include "foundation/SecretFields.h"

namespace {

// "_" and "-" belong to a name, so "session-id" is tested as one word.
bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

bool endsPlainValue(char c) {
    return c == '&' || c == ';' || c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '"' ||
           c == '\'' || c == '}' || c == ']' || c == ')';
}

// "%3D" (=) or "%3A" (:), in either case.
bool encodedSeparator(std::string_view text, std::size_t p) {
    // All three characters of the code must lie inside the text, so a cut-off "%3" is no
    // separator.
    if (p + 2 >= text.size() || text[p] != '%' || text[p + 1] != '3') return false;
    const char c = text[p + 2];
    return c == 'D' || c == 'd' || c == 'A' || c == 'a';
}

// "%26" (&), "%3B" (;), "%2C" (,), "%20" (space), "%22" ("), "%27" ('), "%0A", "%0D".
bool encodedEnd(std::string_view text, std::size_t p) {
    if (p + 2 >= text.size() || text[p] != '%') return false;
    // Only the second hex digit can be a letter in these codes, so folding it alone makes "%3b"
    // equal "%3B".
    const char last = text[p + 2] >= 'a' && text[p + 2] <= 'z' ? static_cast<char>(text[p + 2] - 32) : text[p + 2];
    const std::string code{text[p + 1], last};
    return code == "26" || code == "3B" || code == "2C" || code == "20" || code == "22" || code == "27" ||
           code == "0A" || code == "0D";
}

}  // namespace

// The words are matched anywhere in the lowered name, so they must themselves be lower case.
bool SecretFields::IsSecretName(std::string_view name) {
    std::string lower;
    lower.reserve(name.size());
    for (char c : name) lower.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c);
    for (auto w : kWords)
        if (lower.find(w) != std::string::npos) return true;
    return false;
}

std::string SecretFields::MaskText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (!isNameChar(text[i]) || (i > 0 && isNameChar(text[i - 1]))) {
            out.push_back(text[i++]);
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && isNameChar(text[end])) ++end;
        // The name is written out now, so each early exit below only has to move i to its end; the
        // main loop then copies what follows.
        out.append(text.substr(i, end - i));
        std::size_t p = end;
        if (!IsSecretName(text.substr(i, end - i))) {
            i = end;
            continue;
        }
        // name, an optional closing quote of a JSON key, blanks, "=" or ":", blanks;
        // or, inside a URL-encoded value, an encoded "=" or ":" ("%3D", "%3A").
        if (p < text.size() && (text[p] == '"' || text[p] == '\'')) ++p;
        while (p < text.size() && text[p] == ' ') ++p;
        const bool encoded = encodedSeparator(text, p);
        if (!encoded && (p >= text.size() || (text[p] != '=' && text[p] != ':'))) {
            i = end;
            continue;
        }
        p += encoded ? 3 : 1;
        while (p < text.size() && text[p] == ' ') ++p;
        std::size_t vstart = p, vend = p;
        // A quoted value runs to the same kind of quote, with blanks and commas inside it, or to
        // the end of the text when none closes it.
        if (!encoded && p < text.size() && (text[p] == '"' || text[p] == '\'')) {
            const char q = text[p];
            vstart = p + 1;
            vend = vstart;
            while (vend < text.size() && text[vend] != q) ++vend;
        } else if (encoded) {
            // An encoded value runs to the encoded end of its pair, whatever it escapes inside.
            while (vend < text.size() && !endsPlainValue(text[vend]) && text[vend] != '+' && !encodedEnd(text, vend))
                ++vend;
        } else {
            while (vend < text.size() && !endsPlainValue(text[vend])) ++vend;
        }
        // An empty value has nothing to hide, so "token=&id=5" stays as it is.
        if (vend == vstart) {
            i = end;
            continue;
        }
        // Separator and opening quote are kept, and the ending character is left to the main loop.
        // In "token=abc&id=5" end is 5, vstart 6 and vend 9: "=" and the mask are written and the
        // scan resumes at "&id=5".
        out.append(text.substr(end, vstart - end));
        out += kMask;
        i = vend;
    }
    return out;
}

void SecretFields::MaskJson(platform::Json& value, std::string_view mask) {
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            // A secret key loses its whole value, even an object or a list, which becomes the mask
            // string. Null stays null, so a missing value can still be told from a hidden one.
            if (IsSecretName(it.key()) && !it.value().is_null())
                it.value() = std::string(mask);
            else
                MaskJson(it.value(), mask);
        }
    } else if (value.is_array()) {
        for (auto& v : value) MaskJson(v, mask);
    } else if (value.is_string()) {
        // A string under an ordinary key may itself hold name and value pairs, such as a form
        // body, so it is scanned as text.
        value = MaskText(value.get<std::string>());
    }
}
