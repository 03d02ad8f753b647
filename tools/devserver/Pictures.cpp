/*
 * Draws the server's pictures in memory and encodes them as PNG files, with zlib doing the
 * compression and checksums. The constructor calls drawCard for each picture; drawCard computes
 * the pixels from distances and colour blends and hands the buffer to encodePng, which assembles
 * the file through chunk and put32. The results go into files_, which no method changes
 * afterwards, so find and names only read.
 */
#include "Pictures.h"

#include <algorithm>
#include <cmath>
#include <zlib.h>

namespace devserver {

namespace {

// Most significant byte first, as PNG requires: 218 becomes 00 00 00 DA.
void put32(std::string& out, uint32_t v) {
    out.push_back(static_cast<char>(v >> 24));
    out.push_back(static_cast<char>(v >> 16));
    out.push_back(static_cast<char>(v >> 8));
    out.push_back(static_cast<char>(v));
}

// The length counts the data alone, while the checksum covers the four type letters as well;
// mixing these up makes the chunk invalid.
void chunk(std::string& out, const char* type, const std::string& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    out += body;
    put32(out, static_cast<uint32_t>(
                   crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

struct Rgb {
    int r, g, b;
};

// t has to stay within 0 to 1, or the result may leave the 0 to 255 that a channel can hold.
Rgb mix(Rgb a, Rgb b, double t) {
    return {static_cast<int>(a.r + (b.r - a.r) * t), static_cast<int>(a.g + (b.g - a.g) * t),
            static_cast<int>(a.b + (b.b - a.b) * t)};
}

// A rounded card with a vertical gradient, a light band and a disc: clean, bright and readable
// at the sizes the game shows.
std::string drawCard(int w, int h, Rgb top, Rgb bottom, Rgb accent) {
    std::vector<uint8_t> px(static_cast<std::size_t>(w) * h * 4, 0);
    const double radius = std::min(w, h) * 0.12;
    const double cx = w * 0.5, cy = h * 0.45, disc = std::min(w, h) * 0.22;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Distance outside the rounded rectangle, for the corners' coverage.
            double dx = std::max({radius - x - 0.5, x + 0.5 - (w - radius), 0.0});
            double dy = std::max({radius - y - 0.5, y + 0.5 - (h - radius), 0.0});
            // In the middle of the card dx and dy are 0, so outside is -radius and alpha 1. At the
            // corner pixel of a 218 × 158 card, radius is 18.96, dx and dy are 18.46 and outside
            // is about 7.15, so alpha is 0.
            double outside = std::sqrt(dx * dx + dy * dy) - radius;
            double alpha = std::clamp(0.5 - outside, 0.0, 1.0);
            // Dividing by h - 1 makes the last row exactly the bottom colour; h must be above 1.
            Rgb c = mix(top, bottom, static_cast<double>(y) / (h - 1));
            if (y > h * 0.72 && y < h * 0.80) {
                c = mix(c, {255, 255, 255}, 0.35);
            }
            double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            // The rim fades over one pixel: a pixel centre exactly on the disc's edge gets 0.5.
            double ring = std::clamp(disc - d + 0.5, 0.0, 1.0);
            c = mix(c, accent, ring);
            double inner = std::clamp(disc * 0.55 - d + 0.5, 0.0, 1.0);
            c = mix(c, {255, 255, 255}, inner * 0.9);
            std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
            px[i] = static_cast<uint8_t>(c.r);
            px[i + 1] = static_cast<uint8_t>(c.g);
            px[i + 2] = static_cast<uint8_t>(c.b);
            px[i + 3] = static_cast<uint8_t>(alpha * 255);
        }
    }
    return encodePng(w, h, px);
}

} // namespace

// rgba is read through a raw pointer, so it must hold at least width * height * 4 bytes.
std::string encodePng(int width, int height, const std::vector<uint8_t>& rgba) {
    std::string raw;
    raw.reserve(static_cast<std::size_t>(height) * (width * 4 + 1));
    for (int y = 0; y < height; ++y) {
        raw.push_back('\0'); // filter: none
        raw.append(reinterpret_cast<const char*>(rgba.data()) + static_cast<std::size_t>(y) * width * 4,
                   static_cast<std::size_t>(width) * 4);
    }
    // compressBound gives the worst case; compress2 then sets size to the bytes it wrote, and the
    // resize drops the unused tail.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(size, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
              static_cast<uLong>(raw.size()), 9);
    packed.resize(size);

    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    put32(header, static_cast<uint32_t>(width));
    put32(header, static_cast<uint32_t>(height));
    // The explicit length is needed because the literal contains zero bytes, and the string would
    // otherwise end at the first.
    header += std::string("\x08\x06\x00\x00\x00", 5); // 8-bit RGBA, deflate, no interlace
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", "");
    return out;
}

// The names are the lookup keys; promotionConfig puts the two promo/ names in its URLs, so they
// have to change together.
Pictures::Pictures() {
    files_["cards/amazon.png"] = drawCard(218, 158, {255, 196, 70}, {240, 140, 30}, {60, 60, 70});
    files_["cards/google.png"] = drawCard(218, 158, {90, 200, 120}, {40, 130, 220}, {255, 210, 60});
    files_["cards/paypal.png"] = drawCard(218, 158, {70, 150, 230}, {20, 60, 140}, {120, 200, 255});
    // The promotion's large picture fills the 275 × 360 popup; the small one is the home screen's
    // square 57 × 57 button, drawn at twice that size.
    files_["promo/promotional.png"] = drawCard(275, 360, {255, 120, 150}, {150, 60, 200}, {255, 230, 90});
    files_["promo/ad.png"] = drawCard(114, 114, {100, 220, 200}, {30, 110, 170}, {255, 150, 65});
    files_["avatar.png"] = drawCard(96, 96, {65, 199, 186}, {66, 102, 109}, {229, 210, 176});
}

// The pointer leads into files_, so it is good only while this Pictures object exists.
const std::string* Pictures::find(const std::string& name) const {
    auto it = files_.find(name);
    return it == files_.end() ? nullptr : &it->second;
}

std::vector<std::string> Pictures::names() const {
    std::vector<std::string> out;
    for (const auto& [name, bytes] : files_) {
        out.push_back(name);
    }
    return out;
}

} // namespace devserver
