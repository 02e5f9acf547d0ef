#pragma once
#include <vector>

#include "platform/Callback.h"
#include "platform/Component.h"
#include "platform/DeviceInfo.h"
#include "platform/Ref.h"
#include "platform/ui/Vector.h"

namespace Utilities {

// The screen facts the game reads: the density with its fallbacks, a forced
// density, the physical diagonal, and the size and orientation change events,
// looked for once a frame by the live instance.
class ResolutionUtils : public platform::Component {
public:
    using Orientation = platform::DeviceOrientation;

    // A list of handlers: adding appends (twice added runs twice); removing
    // takes out the last matching one.
    template <class... A>
    class Event {
    public:
        void Add(const platform::Delegate<A...>& h) {
            if (h) handlers_.push_back(h);
        }
        void Remove(const platform::Delegate<A...>& h) {
            for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it)
                if (*it == h) {
                    handlers_.erase(std::next(it).base());
                    return;
                }
        }
        void Clear() { handlers_.clear(); }
        std::size_t Count() const { return handlers_.size(); }
        void Raise(A... a) {
            auto copy = handlers_;
            for (auto& h : copy) h(a...);
            std::erase_if(handlers_, [](const auto& h) { return !h.alive(); });
        }

    private:
        std::vector<platform::Delegate<A...>> handlers_;
    };

    // The density to force on this instance; none when below 1.
    int ForceDPI = -1;

    static float DPI();
    static float DeviceDiagonalSizeInInches();
    static void CheckForChange();

    static inline Event<platform::ui::Vec2> OnResolutionChange;
    static inline Event<Orientation> OnOrientationChange;

    static ResolutionUtils* Instance() { return instance_.get(); }
    // Process-wide state back to its start values (tests, a full reset).
    static void ResetStatics();

    static int _forceDPI;
    static bool forceChange;
    static platform::ui::Vec2 resolution;
    static Orientation orientation;

protected:
    void Awake() override { instance_ = this; }
    void Start() override;
    void LateUpdate() override;

private:
    static inline platform::Ref<ResolutionUtils> instance_;
};

}  // namespace Utilities
