/*
 * Builds URL-encoded form bodies: encodeForm() joins the fields in order, and
 * encodeFormComponent() escapes their names and values byte by byte.
 */
#include "platform/HttpClient.h"

namespace platform {

std::string encodeFormComponent(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Unsigned, so that bytes above 0x7F still give hex indexes from 0 to 15: 0xC3 becomes
        // %C3.
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else if (c == ' ') {
            out.push_back('+');
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

std::string encodeForm(const std::vector<HttpField>& fields) {
    std::string out;
    for (const auto& f : fields) {
        // A field writes at least "=", so the output is empty only before the first one.
        if (!out.empty()) out.push_back('&');
        out += encodeFormComponent(f.name);
        out.push_back('=');
        out += encodeFormComponent(f.value);
    }
    return out;
}

}  // namespace platform
