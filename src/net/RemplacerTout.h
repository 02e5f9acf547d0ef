#pragma once
#include <string>
#include <string_view>

// Replaces every occurrence of `quoi` in `s`, left to right; the replacement is
// not searched again. An empty `quoi` does nothing.
inline void RemplacerTout(std::string& s, std::string_view quoi, std::string_view par) {
    if (quoi.empty()) return;
    for (std::size_t pos = s.find(quoi); pos != std::string::npos; pos = s.find(quoi, pos + par.size()))
        s.replace(pos, quoi.size(), par);
}
