#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Counters a memory editor would look for (moves left, score) are kept masked:
// the plain value exists only inside get()/set(). Each write draws a fresh key,
// so the stored bytes change even when the value does not. This is an obstacle
// to casual memory scanning, not a secret.
class MaskedInt {
public:
    MaskedInt() { set(0); }
    explicit MaskedInt(int v) { set(v); }

    int get() const;
    void set(int v);

    MaskedInt& operator=(int v) {
        set(v);
        return *this;
    }

private:
    std::uint32_t key_ = 0;
    std::uint32_t stored_ = 0;
};

class MaskedText {
public:
    MaskedText() = default;
    explicit MaskedText(std::string_view v) { set(v); }

    std::string get() const;
    void set(std::string_view v);

    MaskedText& operator=(std::string_view v) {
        set(v);
        return *this;
    }

private:
    std::uint64_t key_ = 0;
    std::string stored_;
};

namespace masking {
// The next mask key. Drawn from a generator of its own, so masking never
// disturbs the sequence of the game's shared generator.
std::uint64_t nextKey();
}  // namespace masking

}  // namespace platform
