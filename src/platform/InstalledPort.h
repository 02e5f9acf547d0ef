#pragma once

namespace platform {

// The implementation of a port that a higher layer installs, or the port's own
// do-nothing answers until it does. The installed one must outlive the program.
template <class Port>
class InstalledPort {
public:
    static Port& Get() { return installed_ ? *installed_ : none(); }
    static void Install(Port* port) { installed_ = port; }
    static bool Installed() { return installed_ != nullptr; }

private:
    static Port& none() {
        static Port nothing;
        return nothing;
    }
    static inline Port* installed_ = nullptr;
};

}  // namespace platform
