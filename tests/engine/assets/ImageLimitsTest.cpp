// Pictures are sized from their header before decoding: a file that claims a huge size is refused
// before the decoder allocates for it, whatever follows the header.
#include "engine/assets/Image.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

const std::string kFixtures = std::string(SLICE_SOURCE_DIR) + "/tests/engine/assets/fixtures";

void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<uint8_t>(v >> shift));
    }
}

uint32_t crc32(const uint8_t* p, std::size_t n) {
    uint32_t c = 0xffffffffu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) {
            c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
        }
    }
    return c ^ 0xffffffffu;
}

// A PNG of the given size as far as its header goes: signature, a well-formed IHDR (8-bit RGBA) with
// its checksum, then a short IDAT of zlib data, as a hostile server would send.
std::vector<uint8_t> pngHeader(uint32_t width, uint32_t height) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    put32(png, 13);
    const std::size_t chunk = png.size();
    png.insert(png.end(), {'I', 'H', 'D', 'R'});
    put32(png, width);
    put32(png, height);
    png.insert(png.end(), {8, 6, 0, 0, 0});
    put32(png, crc32(png.data() + chunk, png.size() - chunk));
    put32(png, 2);
    png.insert(png.end(), {'I', 'D', 'A', 'T', 0x78, 0x9c});
    put32(png, 0);
    return png;
}

// A baseline JPEG as far as its frame header: SOI, an APP0 segment, SOF0 with height and width.
std::vector<uint8_t> jpegHeader(int width, int height) {
    const auto hi = [](int v) { return static_cast<uint8_t>(v >> 8); };
    const auto lo = [](int v) { return static_cast<uint8_t>(v); };
    // (One list: GCC 12 misreads inserts into a short vector as out of bounds.)
    return {0xff, 0xd8, 0xff, 0xe0, 0x00,       0x04,       0x00,      0x00,      0xff, 0xff,
            0xc0, 0x00, 0x11, 8,    hi(height), lo(height), hi(width), lo(width), 3,    0,
            0,    0,    0,    0,    0,          0,          0,         0};
}

class ImageLimitsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = setLogSink([this](LogLevel, std::string_view m) { messages_ += std::string(m) + "\n"; });
    }
    void TearDown() override { setLogSink(previous_); }

    std::string messages_;
    LogSink previous_;
};

TEST_F(ImageLimitsTest, HeaderSizeOfPngAndJpeg) {
    const auto png = Image::headerSize(pngHeader(60000, 60000));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, 60000);
    EXPECT_EQ(png->height, 60000);
    const auto jpg = Image::headerSize(jpegHeader(640, 480));
    ASSERT_TRUE(jpg);
    EXPECT_EQ(jpg->width, 640);
    EXPECT_EQ(jpg->height, 480);
    const auto real = FileUtils::shared().readBytes(kFixtures + "/small.png");
    ASSERT_TRUE(real);
    const auto decoded = Image::decode(*real, "small.png");
    ASSERT_TRUE(decoded);
    const auto claimed = Image::headerSize(*real);
    ASSERT_TRUE(claimed);
    EXPECT_EQ(claimed->width, decoded->width);
    EXPECT_EQ(claimed->height, decoded->height);

    std::vector<uint8_t> cut = pngHeader(10, 10);
    cut.resize(20);
    EXPECT_FALSE(Image::headerSize(cut));
    EXPECT_FALSE(Image::headerSize({'B', 'M', 0, 0, 0, 0}));
    // A scan before any frame header: no size to check.
    EXPECT_FALSE(Image::headerSize({0xff, 0xd8, 0xff, 0xda, 0x00, 0x02, 0x00, 0x00}));
}

TEST_F(ImageLimitsTest, PicturesBeyondTheLimitsAreRefusedBeforeDecoding) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"png 60000 x 60000", pngHeader(60000, 60000)},
        {"png 0xffffffff wide", pngHeader(0xffffffffu, 1)},
        {"png side over the limit", pngHeader(Image::kMaxSide + 1, 1)},
        {"png over the byte budget", pngHeader(Image::kMaxSide, Image::kMaxSide)},
        {"png of no pixels", pngHeader(0, 16)},
        {"jpeg 65535 x 65535", jpegHeader(65535, 65535)},
    };
    for (const Case& c : cases) {
        messages_.clear();
        EXPECT_FALSE(Image::decode(c.bytes, c.what)) << c.what;
        EXPECT_NE(messages_.find("beyond the decoding limits"), std::string::npos)
            << c.what << ": " << messages_;
    }
    // Inside the limits the decoder runs, and fails on the missing picture data.
    messages_.clear();
    EXPECT_FALSE(Image::decode(pngHeader(4096, 4096), "big enough"));
    EXPECT_NE(messages_.find("cannot decode big enough"), std::string::npos) << messages_;

    messages_.clear();
    EXPECT_FALSE(Image::decode({'B', 'M', 0, 0, 0, 0, 0, 0}, "bitmap"));
    EXPECT_NE(messages_.find("not a PNG or JPEG"), std::string::npos) << messages_;
}

} // namespace
