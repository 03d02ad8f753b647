/*
 * Decodes PNG and JPEG data into tightly packed RGBA pixels, four bytes each, and shrinks decoded
 * pictures. Data runs from decodeFile, which reads the whole file, through decode, which checks
 * the format and stated size in the header before SDL_image decodes the pixels, to fromSurface,
 * which copies them out. A failure on that path comes back as nullopt, with a warning logged. The
 * shrinking step works on plain pixel memory without SDL and keeps the proportions.
 */
#include "engine/assets/Image.h"

#include "ImageHeader.h"
#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>

namespace engine {
namespace {

void ensureImageLibrary() {
    // The initialiser of a local static runs once even when several threads get here together,
    // which matters because PictureCache decodes on its own thread.
    static const bool ready = [] {
        // Without a call here PNG support is still loaded on demand; asking once keeps it resident.
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)ready;
}

// Takes ownership of the surface: it is freed whether or not the conversion works, so the caller
// must not use it afterwards.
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
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are copied one at a time because SDL may pad them: pitch is the real distance
        // between rows, while the result has none. A row 3 pixels wide gives 12 bytes even if its
        // pitch is 16.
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
    // Checked before decoding, so a small file that claims enormous dimensions is refused before
    // memory for its pixels is allocated.
    if (!fitsLimits(header->size)) {
        logWarning("image: " + nameForLog + " claims " + std::to_string(header->size.width) + " x " +
                   std::to_string(header->size.height) + " pixels, beyond the decoding limits; refused");
        return std::nullopt;
    }
    // The decoder of the format that was sized, never another one SDL_image might guess.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close rw whether decoding succeeds or fails, so it must not be closed
    // again here.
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
    Sint64 size = SDL_RWsize(rw);
    // SDL_RWsize returns a negative number on error; that becomes an empty buffer, which decode
    // reports as an empty file.
    std::vector<uint8_t> bytes(size > 0 ? static_cast<std::size_t>(size) : 0);
    std::size_t got = bytes.empty() ? 0 : SDL_RWread(rw, bytes.data(), 1, bytes.size());
    SDL_RWclose(rw);
    // After a short read only the bytes that arrived are kept, so the decoder never sees the zero
    // filling behind them.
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
    return static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4 <= kMaxBytes;
}

// Averages a block of source pixels into each output pixel. It never enlarges: a picture already
// inside the box, or an empty picture or box, is returned unchanged. For 400 x 200 into 100 x 100
// the scale is min(0.25, 0.5) = 0.25, giving 100 x 50 with 4 x 4 blocks.
DecodedImage Image::shrunkToFit(DecodedImage image, ImageSize box) {
    if (image.width <= 0 || image.height <= 0 || box.width <= 0 || box.height <= 0 ||
        (image.width <= box.width && image.height <= box.height)) {
        return image;
    }
    const double scale = std::min(static_cast<double>(box.width) / image.width,
                                  static_cast<double>(box.height) / image.height);
    // The lower bound keeps thin pictures from vanishing: 1000 x 1 into 10 x 10 has scale 0.01, so
    // the height rounds to 0 and is raised to 1.
    const int width = std::clamp(static_cast<int>(std::lround(image.width * scale)), 1, box.width);
    const int height = std::clamp(static_cast<int>(std::lround(image.height * scale)), 1, box.height);
    DecodedImage out;
    out.width = width;
    out.height = height;
    out.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    const auto sourceRow = [&](int y) {
        return image.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) * 4;
    };
    for (int oy = 0; oy < height; ++oy) {
        // Neighbouring bands share their boundary, so no source row is skipped or counted twice: 5
        // rows into 2 give rows 0-1 and 2-4. The product is 64-bit so that it cannot overflow an
        // int.
        const int y0 = static_cast<int>(static_cast<int64_t>(oy) * image.height / height);
        const int y1 =
            std::max(y0 + 1, static_cast<int>(static_cast<int64_t>(oy + 1) * image.height / height));
        for (int ox = 0; ox < width; ++ox) {
            const int x0 = static_cast<int>(static_cast<int64_t>(ox) * image.width / width);
            const int x1 =
                std::max(x0 + 1, static_cast<int>(static_cast<int64_t>(ox + 1) * image.width / width));
            uint64_t r = 0, g = 0, b = 0, a = 0;
            for (int y = y0; y < y1; ++y) {
                const uint8_t* p = sourceRow(y) + static_cast<std::size_t>(x0) * 4;
                for (int x = x0; x < x1; ++x, p += 4) {
                    // Colours are weighted by alpha so that the hidden colour of transparent
                    // pixels does not bleed into edges. Opaque red beside transparent green
                    // averages to pure red with alpha 127.
                    r += static_cast<uint64_t>(p[0]) * p[3];
                    g += static_cast<uint64_t>(p[1]) * p[3];
                    b += static_cast<uint64_t>(p[2]) * p[3];
                    a += p[3];
                }
            }
            const uint64_t count = static_cast<uint64_t>(y1 - y0) * static_cast<uint64_t>(x1 - x0);
            uint8_t* q = out.rgba.data() + (static_cast<std::size_t>(oy) * width + ox) * 4;
            // Dividing by the alpha sum undoes the weighting; a wholly transparent block has a sum
            // of 0 and becomes all zeros.
            q[0] = a > 0 ? static_cast<uint8_t>(r / a) : 0;
            q[1] = a > 0 ? static_cast<uint8_t>(g / a) : 0;
            q[2] = a > 0 ? static_cast<uint8_t>(b / a) : 0;
            q[3] = static_cast<uint8_t>(a / count);
        }
    }
    return out;
}

} // namespace engine
