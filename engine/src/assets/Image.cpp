/*
 * Decodes PNG and JPEG data into tightly packed RGBA pixels. decode reads format and size from the
 * header, checks the size against the limits and then lets SDL_image do the work, so an oversized
 * picture is turned down before memory is spent on its pixels. decodeFile loads a file and hands
 * its bytes to decode. Both log a failure and return nullopt.
 */
#include "engine/assets/Image.h"

#include "ImageHeader.h"
#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {
namespace {

void ensureImageLibrary() {
    // The initialiser of a function-local static runs once, even if several threads decode their
    // first image together.
    static const bool ready = [] {
        // Without a call here PNG support is still loaded on demand; asking once keeps it resident.
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)ready;
}

// Takes ownership of the surface and frees it whether or not the conversion works. RGBA32 means
// the bytes lie in the order R, G, B, A on little-endian and big-endian machines alike.
std::optional<DecodedImage> fromSurface(SDL_Surface* surface) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (rgba == nullptr) {
        return std::nullopt;
    }
    DecodedImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    // Rows are copied one at a time because pitch may include padding: a row of 3 pixels has 12
    // bytes of colour, yet the next row may start at byte 16.
    for (int y = 0; y < rgba->h; ++y) {
        std::copy_n(src + static_cast<std::size_t>(y) * rgba->pitch, rowBytes,
                    image.rgba.data() + y * rowBytes);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    if (image.width <= 0 || image.height <= 0) {
        return std::nullopt;
    }
    return image;
}

} // namespace

std::optional<DecodedImage> Image::decode(const std::vector<uint8_t>& bytes, const std::string& nameForLog) {
    ensureImageLibrary();
    if (bytes.empty()) {
        logWarning("image: empty file " + nameForLog);
        return std::nullopt;
    }
    const std::optional<ImageHeader> header = readImageHeader(bytes);
    if (!header) {
        logWarning("image: " + nameForLog + " is not a PNG or JPEG image");
        return std::nullopt;
    }
    if (!fitsLimits(header->size)) {
        logWarning("image: " + nameForLog + " claims " + std::to_string(header->size.width) + " x " +
                   std::to_string(header->size.height) + " pixels, beyond the decoding limits; refused");
        return std::nullopt;
    }
    // The decoder of the format that was sized, never another one SDL_image might guess.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 tells SDL_image to close rw, on failure too. The stream reads straight from bytes, so
    // that buffer has to stay unchanged during the call.
    SDL_Surface* surface = rw != nullptr ? IMG_LoadTyped_RW(rw, 1, header->type) : nullptr;
    if (surface == nullptr) {
        logWarning("image: cannot decode " + nameForLog + ": " + IMG_GetError());
        return std::nullopt;
    }
    auto image = fromSurface(surface);
    if (!image) {
        logWarning("image: cannot convert " + nameForLog + ": " + SDL_GetError());
    }
    return image;
}

std::optional<DecodedImage> Image::decodeFile(const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (rw == nullptr) {
        logWarning("image: cannot open " + path);
        return std::nullopt;
    }
    // An unknown size is negative; like zero it gives an empty buffer, which decode reports as an
    // empty file. After a short read the buffer shrinks to what arrived.
    Sint64 size = SDL_RWsize(rw);
    std::vector<uint8_t> bytes(size > 0 ? static_cast<std::size_t>(size) : 0);
    std::size_t got = bytes.empty() ? 0 : SDL_RWread(rw, bytes.data(), 1, bytes.size());
    SDL_RWclose(rw);
    bytes.resize(got);
    return decode(bytes, path);
}

std::optional<ImageSize> Image::headerSize(const std::vector<uint8_t>& bytes) {
    if (auto header = readImageHeader(bytes)) {
        return header->size;
    }
    return std::nullopt;
}

bool Image::fitsLimits(ImageSize size) {
    if (size.width <= 0 || size.height <= 0 || size.width > kMaxSide || size.height > kMaxSide) {
        return false;
    }
    // Both sides are bounded by now and the product is formed in size_t. At 4 bytes per pixel,
    // 1000 x 500 counts as 2,000,000 bytes.
    return static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4 <= kMaxBytes;
}

} // namespace engine
