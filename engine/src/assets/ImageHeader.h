// The format and size of a picture as its file header states them, read without decoding.
#pragma once

#include "engine/assets/Image.h"

#include <optional>
#include <vector>

namespace engine {

struct ImageHeader {
    ImageSize size;
    const char* type; // SDL_image's name of the format: "PNG" or "JPG"
};

// nullopt when the bytes are neither a PNG nor a JPEG header, or the header is cut short.
std::optional<ImageHeader> readImageHeader(const std::vector<uint8_t>& bytes);

} // namespace engine
