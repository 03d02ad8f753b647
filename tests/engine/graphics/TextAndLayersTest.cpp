// Labels, colour and gradient layers, and the clipping node's commands.
#include "GraphicsFixture.h"
#include "engine/assets/TextRasterizer.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/graphics/ClipNode.h"
#include "engine/graphics/ColorLayer.h"
#include "engine/graphics/GradientLayer.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"

using namespace engine;
using graphics_test::GraphicsTest;
using graphics_test::kFont;

// The bounds are loose because glyph widths come from the font: eight letters must be over four
// times as wide as one, while the height stays that of a single line. An empty string gives size
// zero and submits no triangles, rather than an empty quad.
TEST_F(GraphicsTest, LabelSizeIsTheRealTextSizeAndFollowsTheText) {
    Label* label = Label::createWithTtf("A", kFont, 20);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    Size one = label->getContentSize();
    EXPECT_GT(one.width, 5);
    EXPECT_GT(one.height, 15);
    label->setString("ABCDEFGH");
    EXPECT_GT(label->getContentSize().width, one.width * 4);
    EXPECT_EQ(label->getContentSize().height, one.height);
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    EXPECT_TRUE(draw(label).triangles().empty());

    // Fixed dimensions are the size whatever the text.
    Label* boxed =
        Label::createWithTtf("Hi", kFont, 16, {120, 40}, TextHAlignment::Center, TextVAlignment::Center);
    EXPECT_EQ(boxed->getContentSize(), Size(120, 40));
}

TEST_F(GraphicsTest, WrappedPromptCountsItsLinesAndKeepsExplicitBreaks) {
    Label* prompt = Label::createWithTtf("Please enter your real email and phone number", kFont, 16);
    float oneLine = prompt->getContentSize().width;
    EXPECT_EQ(prompt->getLineCount(), 1u);
    // The limit is taken from the measured width, so the test doesn't depend on exact font
    // metrics. At 0.6 of that width the text can't fit on one line, while two lines offer 1.2 of
    // it, which leaves room to break between words.
    prompt->setMaxLineWidth(oneLine * 0.6f);
    prompt->setAlignment(TextHAlignment::Center);
    EXPECT_EQ(prompt->getLineCount(), 2u);
    EXPECT_LE(prompt->getContentSize().width, oneLine * 0.6f);
    EXPECT_GT(prompt->getContentSize().height, 30);

    // No maximum width is set here, so the second line comes from the newline alone.
    Label* code = Label::createWithTtf("Input the invitation Code\n+500", kFont, 16);
    EXPECT_EQ(code->getLineCount(), 2u);
}

TEST_F(GraphicsTest, LabelDrawsItsTextImageTintedByTheNode) {
    Label* label = Label::createWithSystemFont("+3", "", 20);
    label->setTextColor({255, 255, 255, 255});
    label->enableOutline({64, 77, 82, 255}, 3);
    label->setOpacity(128);
    label->setPosition(50, 50);
    Size size = label->getContentSize();
    auto tris = draw(label).triangles();
    ASSERT_EQ(tris.size(), 1u);
    const TrianglesCommand& cmd = *tris[0];
    ASSERT_NE(cmd.texture, nullptr);
    // The image has one pixel per point here, so its width is the label's width with any fraction
    // cut off.
    EXPECT_EQ(cmd.texture->pixelsWide(), static_cast<int>(size.width));
    // The anchor is the middle, so the lower-left vertex lies half the size below and to the left
    // of (50, 50). The node's opacity arrives as the vertex alpha and is not part of the image.
    EXPECT_EQ(cmd.vertices[0].position, Vec2(50 - size.width / 2, 50 - size.height / 2));
    EXPECT_EQ(cmd.vertices[0].color.a, 128);
    // A new text is another image.
    const Texture* texture = cmd.texture;
    // The pointer is copied out first because the next draw starts a new frame in the same
    // recorder, after which cmd must not be read.
    label->setString("+30");
    const TrianglesCommand& again = *draw(label).triangles()[0];
    EXPECT_NE(again.texture, texture);
}

// Text is rasterised when a label's text or style changes, never again for a setter that changes
// nothing, and once for every label showing the same text in the same style.
TEST_F(GraphicsTest, TextIsRasterisedOnlyWhenWhatItShowsChanges) {
    auto renders = [] { return TextRasterizer::renderCount(); };
    Label* label = Label::createWithSystemFont("+7", kFont, 20);
    label->enableOutline({64, 77, 82, 255}, 3);
    Texture* first = label->getTexture();
    ASSERT_NE(first, nullptr);
    // Read after getTexture, so the label's own first image is already in the count. The checks
    // compare differences because the counter also includes renders made by earlier tests.
    const auto before = renders();
    // The text and style setters pass the values already in force. Position and opacity do change
    // on each pass, but they only affect the quad, so the texture must stay the same object.
    for (int frame = 0; frame < 3; ++frame) {
        label->setString("+7");
        label->enableOutline({64, 77, 82, 255}, 3);
        label->setTextColor(label->getTextColor());
        label->setAlignment(label->getHorizontalAlignment(), label->getVerticalAlignment());
        label->setDimensions(0, 0);
        label->setMaxLineWidth(0);
        label->setSystemFontName(kFont);
        label->setSystemFontSize(20);
        label->setPosition(frame * 10.0f, 0);
        label->setOpacity(static_cast<uint8_t>(100 + frame));
        EXPECT_EQ(label->getTexture(), first);
    }
    EXPECT_EQ(renders(), before) << "nothing the image shows changed";

    Label* twin = Label::createWithSystemFont("+7", kFont, 20);
    twin->enableOutline({64, 77, 82, 255}, 3);
    EXPECT_EQ(twin->getTexture(), first) << "the same text in the same style shares the image";
    EXPECT_EQ(renders(), before);

    // One case of the table: the change is applied to a new label, and the text names the case
    // when a check fails.
    struct Change {
        const char* what;
        std::function<void(Label*)> change;
    };
    const std::vector<Change> changes{
        {"the text", [](Label* l) { l->setString("+8"); }},
        {"the colour",
         [](Label* l) {
             l->setTextColor({255, 0, 0, 255});
         }},
        {"the outline",
         [](Label* l) {
             l->enableOutline({64, 77, 82, 255}, 2);
         }},
        {"the size", [](Label* l) { l->setSystemFontSize(24); }},
        {"the font",
         [](Label* l) { l->setTtfFont(kFont.substr(0, kFont.rfind('/')) + "/Roboto-Bold.ttf", 20); }},
    };
    // Each case starts from a new label equal to the first, so the changes don't add up and each
    // one alone must lead to another image.
    for (const Change& c : changes) {
        Label* changed = Label::createWithSystemFont("+7", kFont, 20);
        changed->enableOutline({64, 77, 82, 255}, 3);
        ASSERT_EQ(changed->getTexture(), first);
        const auto start = renders();
        c.change(changed);
        Texture* now = changed->getTexture();
        EXPECT_NE(now, first) << c.what;
        // The bound is an upper one: a change may cost one render, or none if a matching image
        // already exists, but never a second for an intermediate state.
        EXPECT_LE(renders(), start + 1) << c.what;
        EXPECT_EQ(label->getTexture(), first) << c.what << ": the other labels keep theirs";
    }
}

TEST_F(GraphicsTest, VeryLongTextIsRenderedWholeAtALowerScale) {
    Label* ticker = Label::createWithSystemFont(std::string(700, 'W'), kFont, 20);
    const float width = ticker->getContentSize().width;
    // Stops the test if the text would fit at full scale, since the checks below would then prove
    // nothing about scaling down.
    ASSERT_GT(width, TextRasterizer::kMaxPixels); // wider than any texture may be
    Texture* t = ticker->getTexture();
    ASSERT_NE(t, nullptr);
    EXPECT_LE(t->pixelsWide(), TextRasterizer::kMaxPixels);
    // The whole text is in the image: its last column still has ink, and the quad maps all of it.
    bool inkAtEnd = false;
    for (int y = 0; y < t->pixelsHigh(); ++y) {
        // Looks at the last twelve columns, so a little empty space beside the final glyph doesn't
        // count as missing text.
        for (int x = t->pixelsWide() - 12; x < t->pixelsWide(); ++x) {
            // Pixels are four bytes each with alpha last. In an image 100 wide, the alpha of x =
            // 5, y = 2 is at (2 * 100 + 5) * 4 + 3 = 823.
            inkAtEnd |= t->pixels()[(static_cast<std::size_t>(y) * t->pixelsWide() + x) * 4 + 3] > 0;
        }
    }
    EXPECT_TRUE(inkAtEnd);
    // The vertices belong to the fixture's recorder, not to the temporary list of triangles, so
    // the reference holds until the next draw.
    const auto& v = draw(ticker).triangles()[0]->vertices;
    // The quad covers the text box (and any glyph reaching a hair past it) and maps the whole image.
    EXPECT_GE(v[2].position.x - v[0].position.x, width);
    EXPECT_LE(v[2].position.x - v[0].position.x, width * 1.01f);
    EXPECT_NEAR(v[2].texCoord.x, 1, 0.001);
}

TEST_F(GraphicsTest, GlyphsAreNeverCutAtTheImageEdgeAtLargerRasterScales) {
    // Rasterised at a larger pixel size than the point-size layout, glyphs can come out wider than the
    // box scaled up; the image must still hold them whole, so ink in its last column means a glyph
    // was cut. (At scale 1 the text fills its box exactly and may touch the edge.)
    for (float scale : {1.5f, 1.8916f, 2.0f, 3.0f, 4.0f}) {
        // The scale is set on the class, not on one label, so it has to be in place before the
        // labels of this round are made.
        Label::setRasterScale(scale);
        for (const char* text : {"Row 6", "Row 3", "Slice Spin engine", "+28", "Tap me"}) {
            Label* label = Label::createWithTtf(text, kFont, 17);
            label->enableOutline({64, 77, 82, 255}, 3);
            Texture* t = label->getTexture();
            ASSERT_NE(t, nullptr);
            bool inkInLastColumn = false;
            for (int y = 0; y < t->pixelsHigh(); ++y) {
                // The index picks the alpha of the row's last pixel: for a width of 10, row 0
                // gives (0 + 9) * 4 + 3 = 39, the final byte of that row. Even the faintest alpha
                // counts as ink.
                inkInLastColumn |=
                    t->pixels()[(static_cast<std::size_t>(y) * t->pixelsWide() + t->pixelsWide() - 1) * 4 +
                                3] > 0;
            }
            EXPECT_FALSE(inkInLastColumn) << text << " at raster scale " << scale;
        }
    }
    // The setting outlives the test; the loop's last value, 4, would otherwise carry over to
    // labels made by later tests in the same process.
    Label::setRasterScale(0);
}

TEST_F(GraphicsTest, UnderlinedTitlesDrawALineUnderTheText) {
    // Counts the rows in which more than nine tenths of the pixels are over half opaque.
    // Multiplying before dividing keeps the integer limit close: a width of 84 gives 756 / 10 =
    // 75, so 76 pixels are needed.
    auto inkedRows = [](Label* label) {
        Texture* t = label->getTexture();
        int rows = 0;
        for (int y = 0; y < t->pixelsHigh(); ++y) {
            int inked = 0;
            for (int x = 0; x < t->pixelsWide(); ++x) {
                inked +=
                    t->pixels()[(static_cast<std::size_t>(y) * t->pixelsWide() + x) * 4 + 3] > 128 ? 1 : 0;
            }
            rows += inked > t->pixelsWide() * 9 / 10 ? 1 : 0;
        }
        return rows;
    };
    Label* label = Label::createWithTtf("No Thanks", kFont, 16);
    // Plain text must give zero first; the gaps between letters keep its rows under the limit, so
    // a row found later can only be the underline.
    EXPECT_EQ(inkedRows(label), 0);
    Size size = label->getContentSize();
    label->enableUnderline();
    EXPECT_GT(inkedRows(label), 0); // a row inked across the whole width
    EXPECT_EQ(label->getContentSize(), size);
}

TEST_F(GraphicsTest, SystemFontLabelsByPathOrDefaultAndMissingFontsFallBack) {
    std::vector<std::string> messages;
    // Each message is copied into a string, because a view need not stay valid after the sink
    // returns.
    LogSink previous = setLogSink([&](LogLevel, std::string_view m) { messages.emplace_back(m); });
    Label* byPath = Label::createWithSystemFont("Hello", kFont, 16);
    // An empty name selects the registry's default font, which the fixture's SetUp sets to kFont.
    Label* byDefault = Label::createWithSystemFont("Hello", "", 16);
    Label* missing = Label::createWithTtf("Hello", "Not Installed.ttf", 16);
    // Restored before the first ASSERT, which may leave the test early: the sink refers to the
    // local messages and must not stay installed after they are gone.
    setLogSink(previous);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(byPath->getResolvedFontPath(), kFont);
    EXPECT_EQ(byDefault->getResolvedFontPath(), kFont);
    EXPECT_EQ(missing->getResolvedFontPath(), kFont);
    EXPECT_EQ(missing->getContentSize(), byPath->getContentSize());
    // The label keeps the name it was asked for; only the resolved path shows which font was used
    // instead.
    EXPECT_EQ(missing->getFontName(), "Not Installed.ttf");
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages.back().find("Not Installed.ttf"), std::string::npos);
    // Switching kinds keeps the text and takes the new size.
    byDefault->setTtfFont(kFont, 32);
    EXPECT_EQ(byDefault->getFontKind(), Label::FontKind::Ttf);
    // Doubling the size from 16 to 32 should about double the height; the factor 1.5 leaves room
    // for rounding in the font metrics.
    EXPECT_GT(byDefault->getContentSize().height, byPath->getContentSize().height * 1.5f);
}

TEST_F(GraphicsTest, ColorLayerFillsItsSizeWithItsColourAndOpacity) {
    ColorLayer* layer = ColorLayer::create({0, 0, 0, 204}, 375, 812);
    EXPECT_EQ(layer->getContentSize(), Size(375, 812));
    // The colour's alpha becomes the node's opacity and is applied once: the vertices below carry
    // 204, not 204 * 204 / 255 = 163.
    EXPECT_EQ(layer->getOpacity(), 204);
    layer->setPosition(10, 20);
    auto tris = draw(layer).triangles();
    ASSERT_EQ(tris.size(), 1u);
    EXPECT_EQ(tris[0]->texture, nullptr);
    // The position is the layer's lower-left corner, not its middle as with sprites, so the
    // opposite corner is (10 + 375, 20 + 812).
    EXPECT_EQ(tris[0]->vertices[0].position, Vec2(10, 20));
    EXPECT_EQ(tris[0]->vertices[2].position, Vec2(385, 832));
    EXPECT_EQ(tris[0]->vertices[1].color, Color4B(0, 0, 0, 204));
}

TEST_F(GraphicsTest, GradientRunsFromStartToEndAlongItsVector) {
    const Color4B start(33, 33, 36, 255), end(61, 61, 69, 255);
    GradientLayer* down = GradientLayer::create(start, end, {0, -1});
    down->setContentSize({100, 200});
    const auto& v = draw(down).triangles()[0]->vertices; // bottom-left, bottom-right, top-right, top-left
    // The vector (0, -1) points down, so the start colour is on the two top vertices and the end
    // colour on the two bottom ones.
    EXPECT_EQ(v[3].color, start);
    EXPECT_EQ(v[2].color, start);
    EXPECT_EQ(v[0].color, end);
    EXPECT_EQ(v[1].color, end);

    GradientLayer* right = GradientLayer::create(start, end, {1, 0});
    right->setContentSize({100, 200});
    // This draw replaces the recorded frame, so v must not be read from here on.
    const auto& h = draw(right).triangles()[0]->vertices;
    EXPECT_EQ(h[0].color, start);
    EXPECT_EQ(h[1].color, end);
    // A zero vector gives no direction to run along, so the previous one stays.
    right->setVector({0, 0}); // ignored
    EXPECT_EQ(right->getVector(), Vec2(1, 0));
}

TEST_F(GraphicsTest, ClipNodeBracketsItsSubtreeWithItsRectangleInWorldSpace) {
    Node* parent = Node::create();
    parent->setPosition(100, 200);
    parent->setScale(2);
    ClipNode* clip = ClipNode::create();
    clip->setContentSize({50, 30});
    clip->setAnchorPoint({0.5f, 0.5f});
    clip->setPosition(40, 20);
    clip->setScale(3); // not applied to the rectangle
    clip->addChild(Sprite::createFromFrame("plain.png"));
    parent->addChild(clip);
    parent->addChild(Sprite::createFromFrame("plain.png")); // drawn after, outside the clip

    // The second pass draws the unchanged tree again and must give the same four commands.
    for (int frame = 0; frame < 2; ++frame) {
        const auto& cmds = draw(parent).commands();
        ASSERT_EQ(cmds.size(), 4u);
        const auto* begin = std::get_if<ClipBeginCommand>(&cmds[0]);
        ASSERT_NE(begin, nullptr);
        // Lower-left corner (40 − 25, 20 − 15) in the parent, through the parent's transform.
        EXPECT_EQ(begin->worldRect, Rect(100 + 15 * 2, 200 + 5 * 2, 50, 30));
        EXPECT_TRUE(std::holds_alternative<TrianglesCommand>(cmds[1]));
        EXPECT_TRUE(std::holds_alternative<ClipEndCommand>(cmds[2]));
        EXPECT_TRUE(std::holds_alternative<TrianglesCommand>(cmds[3]));
    }
    clip->setVisible(false);
    // Hiding the node drops its begin, its child and its end together, leaving only the sibling's
    // triangles.
    EXPECT_EQ(draw(parent).commands().size(), 1u);
}

TEST_F(GraphicsTest, TheDirectorsFrameDrawsTheSceneInGlobalZOrder) {
    Director& director = Director::getInstance();
    director.reset();
    RecordingRenderer recorder;
    director.setRenderer(&recorder);
    Scene* scene = Scene::create();
    ColorLayer* back = ColorLayer::create({10, 20, 30, 255}, 375, 812);
    back->setGlobalZOrder(-1);
    Sprite* sprite = Sprite::createFromFrame("plain.png");
    Label* label = Label::createWithTtf("Score", kFont, 16);
    scene->addChild(label);
    scene->addChild(sprite);
    scene->addChild(back); // added last, drawn first by its global z
    director.runWithScene(scene);
    director.step(1.0f / 60);
    // The layer at global z -1 comes first; the label and the sprite share the default global z
    // and keep the order in which they were added.
    auto tris = recorder.triangles();
    ASSERT_EQ(tris.size(), 3u);
    EXPECT_EQ(tris[0]->texture, nullptr);
    EXPECT_EQ(tris[1]->texture, label->getTexture());
    EXPECT_EQ(tris[2]->texture, sprite->getTexture());
    // The recorder is a local of this test, so the director must let go of it before it is
    // destroyed.
    director.setRenderer(nullptr);
    director.reset();
}
