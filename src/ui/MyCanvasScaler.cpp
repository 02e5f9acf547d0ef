/*
 * Compares the screen's aspect ratio with the last one applied and, when it has moved by 0.01 or
 * more, sets the scaler's reference resolution and match value for the matching range.
 */
#include "ui/MyCanvasScaler.h"

#include <cmath>

#include "platform/AspectRatioKeeper.h"
#include "platform/DeviceInfo.h"
#include "platform/ui/Screen.h"

namespace Layout {

void MyCanvasScaler::Update() {
    platform::ui::CanvasScaler* scaler = canvasScaler.get();
    if (!scaler) return;
    const int w = platform::ui::Screen::width(), h = platform::ui::Screen::height();
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    // lastAspect starts at 0, so the first ordinary screen size gets through.
    if (std::fabs(lastAspect - aspect) < 0.01f) return;
    lastAspect = aspect;
    const auto& keeper = platform::AspectRatioKeeper::instance();
    const platform::ui::Vec2 reference{768, 1024};
    if (aspect > keeper.widestRatio) {
        scaler->setReferenceResolution(reference);
        scaler->setMatchWidthOrHeight(matchWidthPillar);
    } else if (aspect < keeper.narrowestRatio) {
        // A negative matchWidthLetter selects a taller reference instead of a match value.
        if (matchWidthLetter < 0) {
            const int usable = keeper.fit(w, h, platform::Device::info().safeAreaTop).usableHeight;
            // With h 2400 and 2048 usable, extra is 352 * 1024 / 2048 = 176. The reference height
            // becomes 1200, of which the usable part still covers 1024.
            const float extra = usable > 0 ? static_cast<float>(h - usable) * 1024.0f / static_cast<float>(usable) : 0;
            scaler->setReferenceResolution({768, 1024 + extra});
            scaler->setMatchWidthOrHeight(1);
        } else {
            scaler->setReferenceResolution(reference);
            scaler->setMatchWidthOrHeight(matchWidthLetter);
        }
    } else {
        scaler->setReferenceResolution(reference);
        scaler->setMatchWidthOrHeight(matchWidthSTD);
    }
}

}  // namespace Layout
