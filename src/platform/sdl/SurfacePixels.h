#pragma once
#include <SDL.h>

#include <optional>

#include "platform/PixelImage.h"

namespace platform {

// Copies any SDL surface into RGBA pixels and frees it; nothing when it is
// null or cannot be converted.
std::optional<PixelImage> takeSurfacePixels(SDL_Surface* surface);

}  // namespace platform
