// Image decoding (PNG and the other formats SDL_image reads) into RGBA bytes with straight alpha,
// row 0 at the top: the pixel layout engine::Texture keeps.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

class Image {
  public:
    // nullopt (with a message) when the bytes are not an image SDL_image can decode.
    static std::optional<DecodedImage> decode(const std::vector<uint8_t>& bytes,
                                              const std::string& nameForLog = "");
    // Reads the file at this exact path (no search paths) and decodes it.
    static std::optional<DecodedImage> decodeFile(const std::string& path);
};

} // namespace engine
