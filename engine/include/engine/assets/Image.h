// Image decoding (PNG and JPEG) into RGBA bytes with straight alpha, row 0 at the top: the pixel
// layout engine::Texture keeps. Pictures may come from a server, so the size a file's header claims
// is checked against fixed limits before the decoder allocates anything for it.
#pragma once

#include <cstddef>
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

struct ImageSize {
    int width = 0;
    int height = 0;
};

class Image {
  public:
    // The largest picture decoded: sides up to 8192 pixels and at most 64 MiB of RGBA (4096 x 4096).
    static constexpr int kMaxSide = 8192;
    static constexpr std::size_t kMaxBytes = std::size_t{64} << 20;

    // nullopt (with a message) when the bytes are not a PNG or JPEG image, when its header claims a
    // size beyond the limits, or when it does not decode.
    [[nodiscard]] static std::optional<DecodedImage> decode(const std::vector<uint8_t>& bytes,
                                                            const std::string& nameForLog = "");
    // Reads the file at this exact path (no search paths) and decodes it.
    [[nodiscard]] static std::optional<DecodedImage> decodeFile(const std::string& path);

    // The size a PNG or JPEG header states, read without decoding; nullopt for other formats and for
    // headers cut short.
    static std::optional<ImageSize> headerSize(const std::vector<uint8_t>& bytes);
    // Whether a picture of this size may be decoded.
    static bool fitsLimits(ImageSize size);
    // The image scaled down to fit `box` keeping its proportions (each pixel the average of those it
    // covers, weighted by their alpha); unchanged when it fits already.
    static DecodedImage shrunkToFit(DecodedImage image, ImageSize box);
};

} // namespace engine
