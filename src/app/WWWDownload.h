#pragma once
#include <cstdint>
#include <span>
#include <string>

// A finished download handed to its receiver: the body as it came from the
// network or from the cached copy. It lives only during the completion call, so
// a receiver takes what it needs then.
struct WWWDownload {
    std::string url;
    std::string body;
    bool fromCache = false;

    const std::string& text() const { return body; }
    std::span<const std::uint8_t> bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(body.data()), body.size()};
    }
};
