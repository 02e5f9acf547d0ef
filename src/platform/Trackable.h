#pragma once
#include <memory>

namespace platform {

// Anything a callback, tween or handle may point at. It carries a liveness token:
// once the object is destroyed (or told its life ended) every weak reference to
// the token expires, so pending callbacks skip it instead of dangling.
class Trackable {
public:
    Trackable() : life_(std::make_shared<char>(0)) {}
    // A copy is a new object with a life of its own.
    Trackable(const Trackable&) : life_(std::make_shared<char>(0)) {}
    Trackable& operator=(const Trackable&) { return *this; }
    virtual ~Trackable() = default;

    std::weak_ptr<const void> lifeToken() const { return life_; }
    bool lifeEnded() const { return life_ == nullptr; }

protected:
    // Called by owners that destroy the object later than they retire it
    // (scene objects destroyed at the end of the frame).
    void endLife() { life_.reset(); }

private:
    std::shared_ptr<char> life_;
};

}  // namespace platform
