/*
 * Fits a screen into the allowed range of width-to-height ratios by trimming one dimension,
 * centring what is left and working out the notch inset.
 */
#include "platform/AspectRatioKeeper.h"

#include <cmath>

#include "platform/DeviceInfo.h"

namespace platform {

AspectRatioKeeper& AspectRatioKeeper::instance() {
    static AspectRatioKeeper k;
    return k;
}

AspectRatioKeeper::Fit AspectRatioKeeper::fit(int w, int h, int safeAreaTop) const {
    Fit f;
    if (w <= 0 || h <= 0) return f;
    float ratio = static_cast<float>(w) / h;
    int uw = w, uh = h;
    // A 1000 x 1000 screen has ratio 1, above 0.75, so 750 columns are used and the viewport
    // starts at x = 125.
    if (ratio > widestRatio) uw = static_cast<int>(std::lround(h * widestRatio));      // pillarbox
    else if (ratio < narrowestRatio) uh = static_cast<int>(std::lround(w / narrowestRatio));  // letterbox
    f.viewport = {(w - uw) / 2, (h - uh) / 2, uw, uh};
    f.usableWidth = uw;
    f.usableHeight = uh;
    f.usableRatio = static_cast<float>(uw) / uh;
    if (safeAreaTop > 0) {
        f.notched = true;
        f.notchInset = safeAreaTop;
    } else if (ratio < 9.0f / 18.0f - 1e-4f) {
        f.notched = true;
        // Taken from the full height, not the letterboxed one: 400 x 1000 gives 54.
        f.notchInset = static_cast<int>(std::lround(h * 0.054));
    }
    return f;
}

AspectRatioKeeper::Fit AspectRatioKeeper::current() const {
    const DeviceInfo& d = Device::info();
    return fit(d.screenWidth, d.screenHeight, d.safeAreaTop);
}

}  // namespace platform
