#pragma once
#include <functional>
#include <vector>

namespace platform {

class Engine;

// Work the quit notice starts (a save on its way to the server): after a quit
// the player keeps stepping the engine's frames, within a short bound, while
// any hold of that engine is busy. An engine extension: one set per engine.
class QuitHolds {
public:
    explicit QuitHolds(Engine&) {}
    static QuitHolds& of(Engine& engine);

    void add(std::function<bool()> busy) { holds_.push_back(std::move(busy)); }
    bool busy() const {
        for (const auto& h : holds_)
            if (h && h()) return true;
        return false;
    }

private:
    std::vector<std::function<bool()>> holds_;
};

}  // namespace platform
