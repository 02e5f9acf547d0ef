#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/PixelImage.h"

namespace platform {

// PNG and JPEG bytes (downloaded images, files) to pixels. Returns nothing and
// says why in error when the bytes are not an image it can read.
std::optional<PixelImage> decodeImage(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
std::optional<PixelImage> loadImageFile(const std::string& path, std::string* error = nullptr);

// Writes pixels as a PNG file (screenshots). False, with the reason, on failure.
bool writePng(const PixelImage& image, const std::string& path, std::string* error = nullptr);
// The PNG file's bytes, in memory.
std::optional<std::string> encodePng(const PixelImage& image, std::string* error = nullptr);

}  // namespace platform
