/*
 * Turns a form-encoded body into a list of decoded name and value pairs, looks values up by name,
 * and writes the list back as text with the secret values hidden. parse splits the body on its
 * separators before it decodes each part, so an escaped "&" or "=" stays part of a name or value.
 */
#include "FormData.h"

#include <array>

namespace localserver {

namespace {
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::string FormData::decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%' && i + 2 < text.size()) {
            int hi = hexValue(text[i + 1]);
            int lo = hexValue(text[i + 2]);
            // Only the "%" is copied, and the two characters after it go through the loop as
            // usual: "%41%zz" becomes "A%zz".
            if (hi < 0 || lo < 0) {
                out.push_back(c);  // a stray "%" stays as it came
                continue;
            }
            out.push_back(static_cast<char>(hi * 16 + lo));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

FormData FormData::parse(std::string_view body) {
    FormData form;
    std::size_t pos = 0;
    // pos ends one past the body's size, which stops the loop, also for an empty body. Empty
    // pieces are skipped, so "a=1&&b=2" gives two fields.
    while (pos <= body.size()) {
        std::size_t end = body.find('&', pos);
        if (end == std::string_view::npos) end = body.size();
        std::string_view pair = body.substr(pos, end - pos);
        if (!pair.empty()) {
            // Only the first "=" splits, so "a=b=c" gives the name "a" and the value "b=c".
            // Without one, the whole piece is a name with an empty value.
            std::size_t eq = pair.find('=');
            if (eq == std::string_view::npos)
                form.add(decode(pair), "");
            else
                form.add(decode(pair.substr(0, eq)), decode(pair.substr(eq + 1)));
        }
        pos = end + 1;
    }
    return form;
}

// A repeated name gives its first stored value. A field that is present but empty returns an empty
// string, not nullopt.
std::optional<std::string> FormData::get(std::string_view name) const {
    for (const auto& [k, v] : fields_)
        if (k == name) return v;
    return std::nullopt;
}

std::string FormData::getOr(std::string_view name, std::string fallback) const {
    auto v = get(name);
    return v ? *v : std::move(fallback);
}

std::vector<std::string> FormData::names() const {
    std::vector<std::string> out;
    out.reserve(fields_.size());
    for (const auto& f : fields_) out.push_back(f.first);
    return out;
}

// The comparison is exact and case-sensitive, so a new secret field must be listed here under the
// name the form uses.
bool FormData::isSecretField(std::string_view name) {
    static constexpr std::array<std::string_view, 7> secret{"token", "pass", "mdp", "receipt", "session",
                                                            "cr_datas", "no_joueur_a_decoder"};
    for (auto s : secret)
        if (name == s) return true;
    return false;
}

// Names and values are written decoded, so a value containing "&" looks like two fields: the text
// is for reading, not for parsing again.
std::string FormData::toRedactedText() const {
    std::string out;
    for (const auto& [k, v] : fields_) {
        if (!out.empty()) out.push_back('&');
        out += k;
        out.push_back('=');
        out += isSecretField(k) ? std::string("<hidden>") : v;
    }
    return out;
}

}  // namespace localserver
