/*
 * Compares screen size and orientation with the last known values after each frame's updates and
 * raises an event for each that changed. Start records the first values without raising anything.
 * The DPI is worked out on each call.
 */
#include "ui/ResolutionUtils.h"

#include <cmath>

#include "platform/AspectRatioKeeper.h"
#include "platform/ui/Screen.h"

namespace Utilities {

int ResolutionUtils::_forceDPI = 0;
bool ResolutionUtils::forceChange = false;
platform::ui::Vec2 ResolutionUtils::resolution{};
ResolutionUtils::Orientation ResolutionUtils::orientation = ResolutionUtils::Orientation::Unknown;

// Drops the listeners too, so whoever needs the events has to subscribe again afterwards.
void ResolutionUtils::ResetStatics() {
    _forceDPI = 0;
    forceChange = false;
    resolution = {};
    orientation = Orientation::Unknown;
    OnResolutionChange.Clear();
    OnOrientationChange.Clear();
    instance_ = nullptr;
}

float ResolutionUtils::DPI() {
    // A forced value of 1 or more comes before the notched case and the device's own figure, which
    // is replaced by 160 when it lies outside 25 to 1000.
    if (_forceDPI >= 1) return static_cast<float>(_forceDPI);
    if (platform::AspectRatioKeeper::instance().current().notched) return 458;
    const float dpi = platform::Device::info().dpi;
    if (dpi < 25 || dpi > 1000) return 160;
    return dpi;
}

float ResolutionUtils::DeviceDiagonalSizeInInches() {
    const float dpi = DPI();
    const float w = static_cast<float>(platform::ui::Screen::width()) / dpi;
    const float h = static_cast<float>(platform::ui::Screen::height()) / dpi;
    // At 160 DPI, 1600 by 1200 pixels are 10 by 7.5 inches, so the diagonal is 12.5.
    return std::sqrt(w * w + h * h);
}

void ResolutionUtils::Start() {
    resolution = platform::ui::Screen::size();
    orientation = platform::Device::info().orientation;
}

void ResolutionUtils::LateUpdate() {
    if (ForceDPI != _forceDPI) {
        _forceDPI = ForceDPI;
        // A new DPI changes physical sizes but not the resolution, so the size comparison alone
        // would miss it.
        forceChange = true;
    }
    CheckForChange();
}

void ResolutionUtils::CheckForChange() {
    const platform::ui::Vec2 size = platform::ui::Screen::size();
    if (forceChange || std::fabs(size.x - resolution.x) > 0.1f || std::fabs(size.y - resolution.y) > 0.1f) {
        // The flag and the stored size are updated before the event, so a listener that reads
        // `resolution` finds the new size.
        forceChange = false;
        resolution = size;
        OnResolutionChange.Raise(size);
    }
    const Orientation now = platform::Device::info().orientation;
    if (now != orientation) {
        orientation = now;
        OnOrientationChange.Raise(now);
    }
}

}  // namespace Utilities
