// Image decoding and PNG writing through SDL2_image.
#include <SDL.h>
#include <SDL_image.h>

#include <mutex>

#include "platform/ImageCodec.h"
#include "platform/sdl/SurfacePixels.h"

namespace platform {
namespace {

// call_once lets several threads decode at the same time: one initialises SDL_image and the others
// wait for it.
void initCodecs() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

// Accepts null, so decodeImage can pass on a failed load unchecked; the message left by the
// loader, or by IMG_SetError, then reaches the caller.
std::optional<PixelImage> fromSurface(SDL_Surface* loaded, std::string* error) {
    if (!loaded) {
        if (error) *error = IMG_GetError();
        return std::nullopt;
    }
    auto out = takeSurfacePixels(loaded);
    if (!out && error) *error = SDL_GetError();
    return out;
}

// The image must outlive the surface. Rows are taken as tightly packed, 4 bytes a pixel, and
// RGBA32 means the byte order R, G, B, A in memory on any host.
SDL_Surface* toSurface(const PixelImage& image) {
    // The surface borrows the pixels; SDL only reads them while saving.
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.data()), image.width(), image.height(), 32,
                                              image.width() * 4, SDL_PIXELFORMAT_RGBA32);
}

}  // namespace

std::optional<PixelImage> decodeImage(std::span<const std::uint8_t> bytes, std::string* error) {
    initCodecs();
    if (bytes.empty()) {
        if (error) *error = "no bytes";
        return std::nullopt;
    }
    // SDL takes the size as an int, so a count above 2^31 - 1 would not fit the cast below.
    if (bytes.size() > 0x7fffffff) {
        if (error) *error = "image too large";
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        if (error) *error = SDL_GetError();
        return std::nullopt;
    }
    // Only the formats the game downloads: a stray SVG or TGA is not an image here.
    SDL_Surface* s = nullptr;
    // The format tests look at the leading bytes and then rewind the stream, so the chosen loader
    // starts from the beginning.
    if (IMG_isPNG(rw))
        s = IMG_LoadPNG_RW(rw);
    else if (IMG_isJPG(rw))
        s = IMG_LoadJPG_RW(rw);
    else
        IMG_SetError("not a PNG or JPEG image");
    // The loaders leave the stream open, so it is closed here for a good load, a failed one and an
    // unknown format alike.
    SDL_RWclose(rw);
    return fromSurface(s, error);
}

std::optional<PixelImage> loadImageFile(const std::string& path, std::string* error) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        if (error) *error = SDL_GetError();
        return std::nullopt;
    }
    Sint64 size = SDL_RWsize(rw);
    // An unknown size (negative) or an empty file leaves no bytes, which decodeImage reports as an
    // error.
    std::string bytes(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
    std::size_t got = size > 0 ? SDL_RWread(rw, bytes.data(), 1, bytes.size()) : 0;
    SDL_RWclose(rw);
    // After a short read only the bytes that arrived are decoded, not the zero padding behind
    // them.
    bytes.resize(got);
    return decodeImage({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, error);
}

bool writePng(const PixelImage& image, const std::string& path, std::string* error) {
    initCodecs();
    if (image.empty()) {
        if (error) *error = "empty image";
        return false;
    }
    SDL_Surface* s = toSurface(image);
    if (!s) {
        if (error) *error = SDL_GetError();
        return false;
    }
    int rc = IMG_SavePNG(s, path.c_str());
    // Frees the surface alone; the borrowed pixels stay with the image.
    SDL_FreeSurface(s);
    if (rc != 0) {
        if (error) *error = IMG_GetError();
        return false;
    }
    return true;
}

std::optional<std::string> encodePng(const PixelImage& image, std::string* error) {
    initCodecs();
    if (image.empty()) {
        if (error) *error = "empty image";
        return std::nullopt;
    }
    SDL_Surface* s = toSurface(image);
    if (!s) {
        if (error) *error = SDL_GetError();
        return std::nullopt;
    }
    // A growing memory stream: SDL has no such RWops, so write into a big enough
    // buffer (a PNG is never much bigger than its raw pixels).
    std::string buf(image.byteSize() + image.height() * 8 + 4096, '\0');
    SDL_RWops* rw = SDL_RWFromMem(buf.data(), static_cast<int>(buf.size()));
    // The last argument 0 keeps the stream open, because its position is still needed to tell how
    // much was written.
    int rc = IMG_SavePNG_RW(s, rw, 0);
    Sint64 used = SDL_RWtell(rw);
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    if (rc != 0 || used <= 0) {
        if (error) *error = IMG_GetError();
        return std::nullopt;
    }
    // Cuts the unused tail off the buffer, leaving just the PNG bytes.
    buf.resize(static_cast<std::size_t>(used));
    return buf;
}

}  // namespace platform
