#pragma once
#include <cstddef>

#include "platform/Callback.h"
#include "platform/Component.h"
#include "platform/DeviceInfo.h"
#include "platform/ListenerList.h"
#include "platform/Ref.h"
#include "platform/ui/Vector.h"

namespace Utilities {

// The screen facts the game reads: the density with its fallbacks, a forced
// density, the physical diagonal, and the size and orientation change events,
// looked for once a frame by the live instance.
class ResolutionUtils : public platform::Component {
public:
    using Orientation = platform::DeviceOrientation;

    // A list of handlers, held once per (target, method) (a handler
    // subscribed at every restart runs once), raised from a copy.
    template <class... A>
    class Event {
    public:
        void Add(const platform::Delegate<A...>& h) { handlers_.add(h); }
        void Remove(const platform::Delegate<A...>& h) { handlers_.remove(h); }
        void Clear() { handlers_.clear(); }
        std::size_t Count() const { return handlers_.count(); }
        void Raise(A... a) { handlers_.invoke(a...); }

    private:
        platform::ListenerList<A...> handlers_;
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
