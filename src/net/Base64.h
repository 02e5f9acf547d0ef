#pragma once
#include <optional>
#include <string>
#include <string_view>

// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks) of the bytes
// of a UTF-8 text; used for the player number in page addresses.
class Base64 {
public:
    static std::string Encrypt(std::string_view value);
    // Nothing when the text is not canonical padded Base64.
    static std::optional<std::string> Decrypt(std::string_view value);
};
