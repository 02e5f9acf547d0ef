/*
 * Turns a surface of whatever format into tightly packed RGBA rows, taking ownership of it.
 */
#include "platform/sdl/SurfacePixels.h"

#include <cstring>

namespace platform {

std::optional<PixelImage> takeSurfacePixels(SDL_Surface* surface) {
    if (!surface) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    // Released before the conversion is checked, so the source is freed on failure too.
    SDL_FreeSurface(surface);
    if (!rgba) return std::nullopt;
    PixelImage out(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied by row because pitch may exceed w * 4.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.data() + static_cast<std::size_t>(y) * rgba->w * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace platform
