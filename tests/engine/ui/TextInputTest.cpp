// Text entry: focus by tap, typed UTF-8 and backspace routed to the focused control only, Return,
// taps elsewhere, length limits, input cleaning, sizing, and the multi-line box.
#include "engine/ui/TextInput.h"

#include "UiFixture.h"
#include "engine/core/Director.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/TextBox.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Utf8Text.h"

#include <string>
#include <variant>
#include <vector>

using namespace engine;
using Event = TextEntry::EditEvent;

namespace {

const std::string kEAcute = "\xC3\xA9";           // é, two bytes
const std::string kGrinning = "\xF0\x9F\x98\x80"; // U+1F600, four bytes

class TextInputTest : public ui_test::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        input().setFocusObserver([this](bool editing) { observed.push_back(editing); });
    }
    void TearDown() override {
        input().finishEditing();
        input().setFocusObserver(nullptr);
        UiTest::TearDown();
    }
    static TextInput& input() { return TextInput::shared(); }

    // A 100 × 30 one-line field with its lower-left corner at `at`, whose reports go to `log`.
    TextField* field(Vec2 at, std::vector<Event>* log = nullptr) {
        TextField* f = TextField::create("", "", 16);
        f->setContentSize({100, 30});
        f->setPosition(at);
        if (log != nullptr) {
            f->addEventListener([log](TextEntry*, Event e) { log->push_back(e); });
        }
        scene_->addChild(f);
        return f;
    }
    static Rect labelRect(const Label* label) {
        const Size s = label->getContentSize();
        const Vec2 a = label->getAnchorPoint();
        return {label->getPosition() - Vec2{a.x * s.width, a.y * s.height}, s};
    }

    // Members, so that reports made while tearing down still have somewhere to go.
    std::vector<bool> observed;
    std::vector<Event> logA, logB;
};

} // namespace

TEST_F(TextInputTest, TypedTextAndBackspaceReachOnlyTheFocusedField) {
    TextField* a = field({0, 0}, &logA);
    TextField* b = field({0, 100}, &logB);

    input().insertText("lost"); // nothing focused yet
    EXPECT_TRUE(a->isEmpty());
    EXPECT_TRUE(b->isEmpty());

    tap({10, 10});
    ASSERT_TRUE(a->isFocused());
    input().insertText("h" + kEAcute);
    input().insertText(" " + kGrinning);
    EXPECT_EQ(a->getText(), "h" + kEAcute + " " + kGrinning);
    EXPECT_EQ(a->getLength(), 4u);
    input().deleteBackward(); // the four-byte character goes at once
    input().deleteBackward();
    EXPECT_EQ(a->getText(), "h" + kEAcute);
    input().deleteBackward(); // and a two-byte one
    EXPECT_EQ(a->getText(), "h");
    EXPECT_TRUE(b->isEmpty());

    tap({10, 110}); // moving to the other field ends the first one's editing
    EXPECT_FALSE(a->isFocused());
    EXPECT_TRUE(b->isFocused());
    input().insertText("ok");
    input().deleteBackward();
    EXPECT_EQ(b->getText(), "o");
    EXPECT_EQ(a->getText(), "h");

    input().finishEditing();
    input().insertText("late");
    input().deleteBackward();
    EXPECT_EQ(b->getText(), "o");
    EXPECT_EQ(logA, (std::vector<Event>{Event::Began, Event::Changed, Event::Changed, Event::Changed,
                                        Event::Changed, Event::Changed, Event::Ended}));
    EXPECT_EQ(logB, (std::vector<Event>{Event::Began, Event::Changed, Event::Changed, Event::Ended}));
    // A tap on another field ends editing as it lands, then starts it again on the other field.
    EXPECT_EQ(observed, (std::vector<bool>{true, false, true, false}));
    // Moving the focus from code is one stretch of editing for the host.
    ASSERT_TRUE(a->focus());
    ASSERT_TRUE(b->focus());
    EXPECT_FALSE(a->isFocused());
    EXPECT_EQ(input().focusedEntry(), b);
    EXPECT_EQ(observed, (std::vector<bool>{true, false, true, false, true}));
}

TEST_F(TextInputTest, EditingEndsOnReturnATapElsewhereOrDisablingAndBackspaceOnEmptyChangesNothing) {
    std::vector<Event>& log = logA;
    TextField* f = field({0, 0}, &log);
    Widget* elsewhere = Widget::create();
    elsewhere->setContentSize({50, 50});
    elsewhere->setPosition(200, 200);
    int clicks = 0;
    elsewhere->addClickEventListener([&](Widget*) { ++clicks; });
    scene_->addChild(elsewhere);

    tap({10, 10});
    input().deleteBackward();
    input().pressReturn();
    EXPECT_FALSE(f->isFocused());

    tap({10, 10});
    tap({210, 210}); // ends editing, and the tap still reaches what it lands on
    EXPECT_FALSE(f->isFocused());
    EXPECT_EQ(clicks, 1);

    tap({10, 10});
    tap({20, 20}); // a tap on the focused field keeps it editing
    EXPECT_TRUE(f->isFocused());
    f->setEnabled(false);
    EXPECT_FALSE(f->isFocused());
    tap({10, 10});
    EXPECT_FALSE(f->isFocused());
    EXPECT_FALSE(f->focus());

    f->setEnabled(true);
    events().touchBegan(1, {10, 10}); // a drag that ends outside is no tap
    events().touchEnded(1, {150, 10});
    EXPECT_FALSE(f->isFocused());

    ASSERT_TRUE(f->focus());
    f->setVisible(false); // hidden while editing: any touch ends it, even one on its old place
    tap({10, 10});
    EXPECT_FALSE(f->isFocused());

    EXPECT_EQ(log, (std::vector<Event>{Event::Began, Event::Ended, Event::Began, Event::Ended, Event::Began,
                                       Event::Ended, Event::Began, Event::Ended}));
    EXPECT_EQ(observed, (std::vector<bool>{true, false, true, false, true, false, true, false}));
}

TEST_F(TextInputTest, LeavingTheStageDropsTheFocusWithoutAReport) {
    std::vector<Event>& log = logA;
    TextField* f = field({0, 0}, &log);
    ASSERT_TRUE(f->focus());
    f->removeFromParent();
    AutoreleasePool::current().drain(); // the field is gone; the input must not point at it
    EXPECT_FALSE(input().hasFocus());
    input().insertText("x");
    input().deleteBackward();
    EXPECT_EQ(log, (std::vector<Event>{Event::Began}));
    EXPECT_EQ(observed, (std::vector<bool>{true, false}));

    TextField* off = TextField::create(); // not on stage
    EXPECT_FALSE(off->focus());
}

TEST_F(TextInputTest, InputIsCleanedAndLimitedByCodePoints) {
    struct Case {
        const char* what;
        std::string in;
        std::string oneLine, multiLine;
    };
    const Case cases[] = {
        {"plain", "abc", "abc", "abc"},
        {"line breaks", "a\nb\r\nc\rd", "a b c d", "a\nb\nc\nd"},
        {"tab and controls",
         "a\tb\x01\x7F"
         "c",
         "a bc", "a bc"},
        {"stray continuation and truncated sequence",
         "a\x80"
         "b\xE2\x82",
         "ab", "ab"},
        {"overlong and surrogate",
         "\xC0\xAF"
         "x\xED\xA0\x80",
         "x", "x"},
        {"valid multibyte kept", kEAcute + "\xE2\x82\xAC" + kGrinning, kEAcute + "\xE2\x82\xAC" + kGrinning,
         kEAcute + "\xE2\x82\xAC" + kGrinning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(utf8::cleanInput(c.in, false), c.oneLine);
        EXPECT_EQ(utf8::cleanInput(c.in, true), c.multiLine);
    }

    std::vector<Event>& log = logA;
    TextField* f = field({0, 0}, &log);
    f->setMaxLength(3);
    ASSERT_TRUE(f->focus());
    input().insertText("a" + kEAcute + kGrinning + "b"); // cut at a character boundary
    EXPECT_EQ(f->getText(), "a" + kEAcute + kGrinning);
    input().insertText("c"); // full: nothing happens, nothing is reported
    EXPECT_EQ(log, (std::vector<Event>{Event::Began, Event::Changed}));
    f->setText("abcdef");
    EXPECT_EQ(f->getText(), "abc");
    f->setMaxLength(2);
    EXPECT_EQ(f->getText(), "ab");
    f->setMaxLength(0);
    f->setText("line\nbreak");
    EXPECT_EQ(f->getText(), "line break");
}

TEST_F(TextInputTest, FieldsFitTheirTextUntilSizedAndALongTextShowsItsEndWhileEditing) {
    TextField* fit = TextField::create("  Input your Email", "", 16);
    scene_->addChild(fit);
    const float hintWidth = fit->getContentSize().width;
    EXPECT_GT(hintWidth, fit->getPlaceholderLabel()->getContentSize().width); // room for the caret
    EXPECT_TRUE(fit->getPlaceholderLabel()->isVisible());
    fit->setText("Al");
    EXPECT_FALSE(fit->getPlaceholderLabel()->isVisible());
    EXPECT_LT(fit->getContentSize().width, hintWidth);
    const float shortWidth = fit->getContentSize().width;
    fit->setText("Alexandra Longname");
    EXPECT_GT(fit->getContentSize().width, shortWidth);
    const float height = fit->getContentSize().height;
    EXPECT_GT(height, 0);
    fit->setText("");
    EXPECT_FLOAT_EQ(fit->getContentSize().height, height); // one line high, empty or not

    TextField* sized = field({0, 100});
    sized->setContentSize({60, 30});
    sized->setText("a text far longer than sixty points");
    EXPECT_EQ(sized->getContentSize(), Size(60, 30));
    EXPECT_FLOAT_EQ(labelRect(sized->getTextLabel()).minX(), 0); // the start when idle
    ASSERT_TRUE(sized->focus());
    const Rect shown = labelRect(sized->getTextLabel());
    EXPECT_LT(shown.minX(), 0);
    EXPECT_FLOAT_EQ(shown.maxX(), 60 - TextEntry::kCaretWidth); // the end, with the caret after it
    EXPECT_FLOAT_EQ(sized->getCaret()->getPosition().x, shown.maxX());
    EXPECT_TRUE(sized->getCaret()->isVisible());
    // What does not fit is clipped to the field.
    fit->removeFromParent();
    const auto& commands = draw().commands();
    ASSERT_FALSE(commands.empty());
    ASSERT_TRUE(std::holds_alternative<ClipBeginCommand>(commands.front()));
    EXPECT_EQ(std::get<ClipBeginCommand>(commands.front()).worldRect, Rect(0, 100, 60, 30));
    EXPECT_TRUE(std::holds_alternative<ClipEndCommand>(commands.back()));
    for (int i = 0; i < 3; ++i) { // it blinks every half second while editing
        Director::getInstance().step(0.26f);
    }
    EXPECT_FALSE(sized->getCaret()->isVisible());
    sized->endEditing();
    EXPECT_FLOAT_EQ(labelRect(sized->getTextLabel()).minX(), 0);
    EXPECT_FALSE(sized->getCaret()->isVisible());
}

TEST_F(TextInputTest, EditBoxSitsOnItsNineSliceBackgroundWithThePlaceholderStyle) {
    EditBox* box = EditBox::create({217, 29}, "atlas.png", Insets{10, 10, 10, 10});
    ASSERT_NE(box, nullptr);
    box->setAnchorPoint({0, 0.5f});
    box->setPosition(0, 200);
    box->setFontSize(16);
    box->setTextColor({66, 102, 109, 255});
    box->setPlaceholder("  Input invitation code");
    box->setPlaceholderColor({193, 212, 182, 255});
    scene_->addChild(box);
    ASSERT_NE(box->getBackground(), nullptr);
    EXPECT_EQ(box->getBackground()->getContentSize(), Size(217, 29));
    EXPECT_EQ(box->getBackground()->getInsets(), (Insets{10, 10, 10, 10}));
    // The placeholder follows the text's size until it is given its own.
    EXPECT_FLOAT_EQ(box->getPlaceholderLabel()->getSystemFontSize(), 16);
    const std::string font = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf";
    box->setPlaceholderFont(font, 14);
    box->setFontSize(20);
    EXPECT_FLOAT_EQ(box->getPlaceholderLabel()->getSystemFontSize(), 14);
    EXPECT_EQ(box->getPlaceholderLabel()->getResolvedFontPath(), font);
    EXPECT_EQ(box->getPlaceholderLabel()->getTextColor(), Color4B(193, 212, 182, 255));
    EXPECT_FLOAT_EQ(labelRect(box->getPlaceholderLabel()).minX(), EditBox::kDefaultPadding);

    tap({50, 200}); // the anchor is honoured when hit-testing and focusing
    ASSERT_TRUE(box->isFocused());
    input().insertText("ABC123");
    EXPECT_EQ(box->getText(), "ABC123");
    EXPECT_FALSE(box->getPlaceholderLabel()->isVisible());
    EXPECT_EQ(box->getTextLabel()->getTextColor(), Color4B(66, 102, 109, 255));

    EXPECT_EQ(EditBox::create({100, 30}, "no_such_image.png"), nullptr);
    EXPECT_FALSE(box->setBackgroundImage("no_such_image.png"));
    EXPECT_NE(box->getBackground(), nullptr);
}

TEST_F(TextInputTest, TextBoxBreaksLinesOnReturnWrapsAtItsWidthAndFollowsTheLastLine) {
    TextBox* box = TextBox::create({120, 80}, "small.png");
    ASSERT_NE(box, nullptr);
    box->setFontSize(16);
    scene_->addChild(box);
    ASSERT_TRUE(box->focus());
    input().insertText("one");
    const float firstLineCaretY = box->getCaret()->getPosition().y;
    input().pressReturn(); // a line break, not the end of editing
    EXPECT_TRUE(box->isFocused());
    input().insertText("two");
    EXPECT_EQ(box->getText(), "one\ntwo");
    EXPECT_EQ(box->getTextLabel()->getLineCount(), 2u);
    EXPECT_LT(box->getCaret()->getPosition().y, firstLineCaretY);
    input().pressReturn();
    input().deleteBackward();
    EXPECT_EQ(box->getText(), "one\ntwo");

    const float inner = 120 - 2 * TextBox::kDefaultPadding;
    input().insertText(" words enough to wrap across several lines of this narrow box");
    EXPECT_GT(box->getTextLabel()->getLineCount(), 4u);
    Rect text = labelRect(box->getTextLabel());
    EXPECT_LE(text.size.width, inner);
    ASSERT_GT(text.size.height, 80 - 2 * TextBox::kDefaultPadding);
    // Taller than the box: the last lines while editing, the first ones afterwards.
    EXPECT_FLOAT_EQ(text.minY(), TextBox::kDefaultPadding);
    EXPECT_GE(box->getCaret()->getPosition().y, TextBox::kDefaultPadding - 1);
    EXPECT_LE(box->getCaret()->getPosition().x, 120 - TextBox::kDefaultPadding);
    box->endEditing();
    EXPECT_FLOAT_EQ(labelRect(box->getTextLabel()).maxY(), 80 - TextBox::kDefaultPadding);
    EXPECT_EQ(box->getContentSize(), Size(120, 80));
}
