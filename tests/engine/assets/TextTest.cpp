// Font names, text layout with real metrics, and text rasterising.
#include "engine/assets/FontRegistry.h"
#include "engine/assets/TextLayout.h"
#include "engine/assets/TextRasterizer.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

const std::string kFixtures = std::string(SLICE_SOURCE_DIR) + "/tests/engine/assets/fixtures";
// These are system fonts, so the tests need them installed at exactly these paths. Two faces are
// used so that a mapped name, giving Black, can be told from a fallback, giving Regular.
const std::string kBlack = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Black.ttf";
const std::string kRegular = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf";

// FontRegistry is shared, so it is cleared both before and after each test; a mapping or default
// font set by one test would otherwise change what the next one resolves.
class TextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FileUtils::shared().setResourceRoot(kFixtures);
        FileUtils::shared().setSearchPaths({});
        FontRegistry::shared().clear();
        // The sink writes into this fixture, so it must be replaced in TearDown while messages_
        // still exists.
        previous_ = setLogSink([this](LogLevel, std::string_view m) { messages_.emplace_back(m); });
    }
    void TearDown() override {
        setLogSink(previous_);
        FontRegistry::shared().clear();
    }

    // Names the font by its file path, which resolves without a mapping, so the layout tests need
    // not load fonts.json first.
    TextStyle style(float size = 16) const {
        TextStyle s;
        s.fontName = kBlack;
        s.fontSize = size;
        return s;
    }

    std::vector<std::string> messages_;
    LogSink previous_;
};

} // namespace

TEST_F(TextTest, RegistryResolvesMappedNamesFilesAndFallsBackToTheDefault) {
    ASSERT_TRUE(FontRegistry::shared().loadMapping("fonts.json"));
    auto& fonts = FontRegistry::shared();
    EXPECT_EQ(fonts.resolve("Rounded Face.ttf"), kBlack);
    EXPECT_EQ(fonts.resolve(kBlack), kBlack); // a real file is used as it is
    EXPECT_TRUE(fonts.isKnown("Rounded Face.ttf"));
    EXPECT_FALSE(fonts.isKnown("Nowhere.ttf"));
    EXPECT_EQ(fonts.resolve("Nowhere.ttf"), kRegular);
    // Calling back() on an empty vector is undefined, so the test stops here if nothing was
    // logged.
    ASSERT_FALSE(messages_.empty());
    EXPECT_NE(messages_.back().find("Nowhere.ttf"), std::string::npos);
    EXPECT_EQ(fonts.resolve("bad"), kRegular); // a non-string mapping entry is ignored
    // The fallback message is given once per name.
    std::size_t count = messages_.size();
    // Only the side effect matters: this name was already reported above, so the message count
    // must stay as it was.
    fonts.resolve("Nowhere.ttf");
    EXPECT_EQ(messages_.size(), count);

    EXPECT_FALSE(fonts.loadMapping("absent.json"));
    EXPECT_FALSE(fonts.loadMapping("atlas.plist")); // not JSON
}

TEST_F(TextTest, AMissingFontStillLaysOutInTheDefaultFont) {
    // No mapping is loaded in this test, so the default is set by hand to make the expected
    // fallback certain.
    FontRegistry::shared().setDefaultFont(kRegular);
    TextStyle s = style();
    s.fontName = "Missing Face.ttf";
    TextLayout layout = TextLayout::compute("Hello", s);
    EXPECT_EQ(layout.fontPath(), kRegular);
    EXPECT_GT(layout.textSize().width, 0);
    // A file that exists but is no font falls back too.
    s.fontName = kFixtures + "/atlas.plist";
    EXPECT_EQ(TextLayout::compute("Hello", s).fontPath(), kRegular);
}

TEST_F(TextTest, SizeFollowsTheTextAndTheFontSize) {
    Size one = TextLayout::compute("A", style()).textSize();
    Size many = TextLayout::compute("ABCDEFGH", style()).textSize();
    Size big = TextLayout::compute("A", style(32)).textSize();
    EXPECT_GT(one.width, 0);
    EXPECT_GT(one.height, 0);
    // Letters differ in width, so eight of them are only required to be wider than four times the
    // "A", not exactly eight times.
    EXPECT_GT(many.width, one.width * 4);
    // Height comes from the font and not from the letters, so it must match exactly.
    EXPECT_EQ(many.height, one.height);
    // Twice the font size need only give more than 1.5 times the height, which leaves room for
    // rounding in the metrics.
    EXPECT_GT(big.height, one.height * 1.5f);
    // Empty text has no lines at all, rather than one blank line with the height of the font.
    EXPECT_EQ(TextLayout::compute("", style()).textSize(), Size(0, 0));
    EXPECT_EQ(TextLayout::compute("", style()).lineCount(), 0u);
    // Stable: the same text measures the same.
    EXPECT_EQ(TextLayout::compute("ABCDEFGH", style()).textSize(), many);
}

TEST_F(TextTest, LinesBreakAtNewlinesAndWrapAtTheMaximumWidth) {
    TextStyle s = style();
    TextLayout two = TextLayout::compute("Input the invitation Code\n+500", s);
    // Fatal on purpose, since lines()[1] is read next.
    ASSERT_EQ(two.lineCount(), 2u);
    EXPECT_EQ(two.lines()[1].text, "+500");
    // The step from line to line counts only between lines: the block is one font height plus one
    // line height for two lines.
    EXPECT_EQ(two.textSize().height, two.fontHeight() + two.lineHeight());

    const std::string prompt = "Please enter your real email and phone number";
    // Measured while maxLineWidth is still unset, so this is the unwrapped width from which the
    // limits below are derived.
    float oneLine = TextLayout::compute(prompt, s).textSize().width;
    // Lines can break only at spaces, so the two halves are not equally long. The 10 extra units
    // keep the longer one from spilling onto a third line.
    s.maxLineWidth = oneLine / 2 + 10;
    TextLayout wrapped = TextLayout::compute(prompt, s);
    EXPECT_EQ(wrapped.lineCount(), 2u);
    EXPECT_LE(wrapped.textSize().width, s.maxLineWidth);
    std::string rejoined = wrapped.lines()[0].text + " " + wrapped.lines()[1].text;
    EXPECT_EQ(rejoined, prompt); // breaks fall on spaces, which are dropped

    s.maxLineWidth = oneLine / 4;
    // No line may pass a quarter of the full width, so fewer than four cannot hold the text;
    // breaking at spaces may take more.
    EXPECT_GE(TextLayout::compute(prompt, s).lineCount(), 4u);

    // A word longer than a line is split between characters, never lost.
    s.maxLineWidth = 40;
    TextLayout split = TextLayout::compute("Unbelievable", s);
    EXPECT_GT(split.lineCount(), 1u);
    std::string all;
    for (const auto& line : split.lines()) {
        // Checks both sides of the split: each piece stays within the limit, and joining the
        // pieces with nothing between them must give the word back, so no hyphen may be added.
        EXPECT_LE(line.width, 40);
        all += line.text;
    }
    EXPECT_EQ(all, "Unbelievable");

    // Multi-byte characters are never cut in half.
    TextLayout utf8 = TextLayout::compute("ééééééééééé", s);
    for (const auto& line : utf8.lines()) {
        // é takes two bytes in UTF-8, so an odd byte count means a line ended in the middle of
        // one. The limit of 40 set above still applies.
        EXPECT_EQ(line.text.size() % 2, 0u) << line.text;
    }
}

TEST_F(TextTest, DimensionsFixTheBoxAndAlignmentPlacesLines) {
    TextStyle s = style();
    s.dimensions = {200, 100};
    TextLayout layout = TextLayout::compute("Hi\nthere", s);
    EXPECT_EQ(layout.boxSize(), Size(200, 100));
    float w0 = layout.lines()[0].width;
    EXPECT_EQ(layout.lineOrigin(0, TextHAlignment::Left, TextVAlignment::Top), Vec2(0, 0));
    EXPECT_EQ(layout.lineOrigin(0, TextHAlignment::Right, TextVAlignment::Top).x, std::floor(200 - w0));
    EXPECT_EQ(layout.lineOrigin(0, TextHAlignment::Center, TextVAlignment::Top).x,
              std::floor((200 - w0) / 2));
    float textH = layout.textSize().height;
    // y runs downwards from the top of the box, so bottom alignment starts the block at the height
    // left over.
    EXPECT_EQ(layout.lineOrigin(0, TextHAlignment::Left, TextVAlignment::Bottom).y, std::floor(100 - textH));
    // The sum is rounded once. With a gap of 30.6 and a line height of 19.6 it is 50.2, so 50;
    // rounding each part first would give 49.
    EXPECT_EQ(layout.lineOrigin(1, TextHAlignment::Left, TextVAlignment::Center).y,
              std::floor((100 - textH) / 2 + layout.lineHeight()));
}

TEST_F(TextTest, OutlineGrowsTheTextAndIsDrawnInItsColour) {
    TextStyle plain = style(20);
    plain.color = {255, 255, 255, 255};
    TextStyle outlined = plain;
    outlined.outlineWidth = 3;
    outlined.outlineColor = {64, 77, 82, 255};
    Size a = TextLayout::compute("+3", plain).textSize();
    Size b = TextLayout::compute("+3", outlined).textSize();
    // An outline of 3 is added on both sides, 2 * 3 = 6 in each direction. It goes round the text
    // as a whole, so two letters do not add it twice.
    EXPECT_EQ(b.width, a.width + 6);
    EXPECT_EQ(b.height, a.height + 6);

    TextLayout layout = TextLayout::compute("+3", outlined);
    auto image = TextRasterizer::render(layout, outlined);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, static_cast<int>(b.width));
    EXPECT_EQ(image->height, static_cast<int>(b.height));
    int outlinePixels = 0, fillPixels = 0;
    for (std::size_t i = 0; i < image->rgba.size(); i += 4) {
        const uint8_t* p = &image->rgba[i];
        // Only opaque pixels of the exact colour count. Smoothed edge pixels, where colours mix,
        // match neither test and are passed over.
        if (p[3] == 255 && p[0] == 64 && p[1] == 77 && p[2] == 82) {
            ++outlinePixels;
        }
        if (p[3] == 255 && p[0] == 255 && p[1] == 255 && p[2] == 255) {
            ++fillPixels;
        }
    }
    // A low bound proves that both colours were drawn without tying the test to the exact glyph
    // shapes.
    EXPECT_GT(outlinePixels, 20);
    EXPECT_GT(fillPixels, 20);

    // Rendering at twice the scale doubles the pixels but not the layout.
    auto sharp = TextRasterizer::render(layout, outlined, 2);
    ASSERT_TRUE(sharp);
    EXPECT_EQ(sharp->width, image->width * 2);
    // An empty layout gives no image at all, rather than one of zero size.
    EXPECT_FALSE(TextRasterizer::render(TextLayout::compute("", outlined), outlined));
}
