#include "ImageHeader.h"

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {

uint32_t bigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

int bigEndian16(const uint8_t* p) {
    return (p[0] << 8) | p[1];
}

// PNG: the signature, then the IHDR chunk, which the format requires first: length 13, "IHDR",
// width and height as 32-bit big-endian numbers.
std::optional<ImageSize> pngSize(const uint8_t* data, std::size_t size) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size < 24 || !std::equal(kSignature, kSignature + 8, data)) {
        return std::nullopt;
    }
    if (bigEndian32(data + 8) != 13 || !std::equal(data + 12, data + 16, "IHDR")) {
        return std::nullopt;
    }
    const uint32_t w = bigEndian32(data + 16);
    const uint32_t h = bigEndian32(data + 20);
    if (w > INT32_MAX || h > INT32_MAX) {
        return ImageSize{INT32_MAX, INT32_MAX}; // beyond any limit, and still refused by it
    }
    return ImageSize{static_cast<int>(w), static_cast<int>(h)};
}

bool isStartOfFrame(uint8_t marker) {
    // SOF0 to SOF15 except DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

// JPEG: the segments after SOI up to the first start-of-frame segment, which holds the height and
// width; a scan that starts before any frame header leaves the size unknown.
std::optional<ImageSize> jpegSize(const uint8_t* data, std::size_t size) {
    if (size < 4 || data[0] != 0xff || data[1] != 0xd8) {
        return std::nullopt;
    }
    std::size_t pos = 2;
    while (pos + 4 <= size) {
        if (data[pos] != 0xff) {
            return std::nullopt;
        }
        const uint8_t marker = data[pos + 1];
        if (marker == 0xff) {
            ++pos; // fill byte
            continue;
        }
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
            pos += 2; // markers without a segment
            continue;
        }
        if (marker == 0xd9 || marker == 0xda) {
            return std::nullopt; // end of image or start of scan before a frame header
        }
        const int length = bigEndian16(data + pos + 2);
        if (length < 2) {
            return std::nullopt;
        }
        if (isStartOfFrame(marker)) {
            if (length < 7 || pos + 9 > size) {
                return std::nullopt;
            }
            return ImageSize{bigEndian16(data + pos + 7), bigEndian16(data + pos + 5)};
        }
        pos += 2 + static_cast<std::size_t>(length);
    }
    return std::nullopt;
}

} // namespace

std::optional<ImageHeader> readImageHeader(const std::vector<uint8_t>& bytes) {
    if (auto png = pngSize(bytes.data(), bytes.size())) {
        return ImageHeader{*png, "PNG"};
    }
    if (auto jpeg = jpegSize(bytes.data(), bytes.size())) {
        return ImageHeader{*jpeg, "JPG"};
    }
    return std::nullopt;
}

} // namespace engine
