// Gallery entries of the kit: each widget on the dark backdrop, the toast, the window base, the paged
// list window, the currency pair mid-burst and a remote picture.
#include "DevServer.h"
#include "Gallery.h"
#include "engine/base/MainQueue.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "kit/AdButton.h"
#include "kit/AdSimulation.h"
#include "kit/Alert.h"
#include "kit/BackHomeButton.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/Layer.h"
#include "kit/PagedListWindow.h"
#include "kit/RemotePicture.h"
#include "kit/ScaleSprite.h"
#include "kit/Scissor.h"
#include "kit/Style.h"
#include "kit/Switch.h"
#include "kit/Window.h"
#include "kit/currency/CurrencyNode.h"
#include "kit/currency/CurrencyPair.h"
#include "scene/ContainerScene.h"
#include "scene/NodeAvailable.h"

#include <string>

namespace {

using gallery::Registrar;
using gallery::Stage;

// The dark backdrop over the visible area with a caption near the bottom; returns the scene.
ContainerScene* board(Stage& stage, const std::string& caption) {
    // The board is laid first in each entry that uses it, so the samples become later children of
    // the same scene as its caption. The returned scene is what entries add their widgets to;
    // those that show a window through ContainerScene ignore it.
    stage.addDarkBackdrop();
    ContainerScene* scene = stage.scene();
    engine::Label* title = engine::Label::createWithTtf(caption, kp::style::kRoundedFont, 20);
    title->setTextColor(kp::style::kCurrencyText);
    // At the bottom, clear of what screens put at the top (back-home button, currency pair).
    title->setPosition(stage.visibleOrigin() + engine::Vec2{stage.visibleSize().width / 2, 60});
    scene->addChild(title);
    return scene;
}

// A point on the vertical middle line of the visible area. A positive dy lies above the centre and
// a negative one below it: with a visible area of 375 by 812 at origin 0, dy = 80 gives (187.5,
// 486). The origin has to be added because the visible area need not start at 0.
engine::Vec2 centre(Stage& stage, float dy = 0) {
    return stage.visibleOrigin() +
           engine::Vec2{stage.visibleSize().width / 2, stage.visibleSize().height / 2 + dy};
}

const Registrar kButton{{"kit_button", "kp::Button: a title, an icon child, and the same button held down",
                         [](Stage& stage) {
                             ContainerScene* scene = board(stage, "kp::Button");
                             for (int i = 0; i < 2; ++i) {
                                 kp::Button* button = kp::Button::create("button_bg_red.png");
                                 button->setUnifiedSizeEnabled(true);
                                 button->setContentSize({160, 56});
                                 button->setTitleText(i == 0 ? "At rest" : "Pressed");
                                 button->getTitleLabel()->setTextColor(kp::style::kWhite);
                                 button->getTitleLabel()->setFontSize(23);
                                 button->setAnchorPoint({0.5f, 0.5f});
                                 // The centres lie 80 above and 40 below the middle. At a height
                                 // of 56 the buttons span 52 to 108 and -68 to -12, which leaves
                                 // 64 points for the pressed one to zoom in without touching the
                                 // other.
                                 button->setPosition(centre(stage, i == 0 ? 80 : -40));
                                 scene->addChild(button);
                                 if (i == 1) {
                                     // Held from the first frame: the children spread and zoom.
                                     button->setHighlighted(true);
                                 }
                             }
                         },
                         0.3}};

// The two labels get their size in opposite ways: the first from its text, the second from
// setContentSize. The order of the setters below is therefore part of what the entry shows.
const Registrar kLabel{
    {"kit_label", "kp::Label: sized to its first text (A), then fixed; an owner-sized label in the TTF font",
     [](Stage& stage) {
         ContainerScene* scene = board(stage, "kp::Label");
         kp::Label* first = kp::Label::create();
         first->setTextColor(kp::style::kWhite);
         // This one-letter text has to come before the long one, since the first text is what
         // fixes the label's size.
         first->setText("A");
         // The background makes the label's box visible; without it the picture would not show
         // that the box stayed small.
         first->setBackgroundColor({200, 60, 60, 255});
         first->setText("ABCDEFGH keeps the size of A");
         first->setAnchorPoint({0.5f, 0.5f});
         first->setPosition(centre(stage, 60));
         scene->addChild(first);
         kp::Label* owned = kp::Label::create();
         // The size is given before any text, so the text set later does not decide it.
         owned->setContentSize({300, 40});
         owned->setBackgroundColor({40, 110, 170, 255});
         owned->setTextColor(kp::style::kWhite);
         owned->setFontSize(20);
         owned->setText("Arial Rounded MT Bold.ttf at 20");
         // The font is changed after the text is in place, so the entry also covers a label that
         // must redraw existing text in a new font.
         owned->setFontName(kp::style::kRoundedFont, kp::Label::LabelType::TTF);
         owned->setAnchorPoint({0.5f, 0.5f});
         owned->setPosition(centre(stage, -40));
         scene->addChild(owned);
     }}};

// Three layers of one size differ only in colour, which shows that the background follows
// setBackgroundColor and needs no picture.
const Registrar kLayer{
    {"kit_layer", "kp::Layer: a node with a solid background colour", [](Stage& stage) {
         ContainerScene* scene = board(stage, "kp::Layer");
         const engine::Color4B colours[] = {{229, 210, 176, 255}, {65, 199, 186, 255}, {255, 150, 65, 255}};
         for (int i = 0; i < 3; ++i) {
             kp::Layer* layer = kp::Layer::create();
             layer->setContentSize({220, 60});
             layer->setBackgroundColor(colours[i]);
             layer->setAnchorPoint({0.5f, 0.5f});
             // The offsets come out as 100, 0 and -100; with a height of 60 that leaves gaps of 40
             // between the layers.
             layer->setPosition(centre(stage, 100 - 100.0f * i));
             scene->addChild(layer);
         }
     }}};

// The same three pictures serve each panel and only the height changes, so any distortion of the
// top or bottom piece would show when the panels are compared.
const Registrar kScaleSprite{
    {"kit_scale_sprite", "kp::ScaleSprite: the window panel stretched to three heights", [](Stage& stage) {
         ContainerScene* scene = board(stage, "kp::ScaleSprite");
         const float heights[] = {120, 200, 320};
         // Stacking starts 80 above the bottom edge, just over the caption, whose centre is at 60.
         float y = stage.visibleOrigin().y + 80;
         for (float h : heights) {
             kp::ScaleSprite* panel =
                 kp::ScaleSprite::create("window_bg_top.png", "window_bg_scale.png", "window_bg_bottom.png");
             panel->setContentSize({300, h});
             // Anchored at the middle of its bottom edge, so that y is where the panel begins and
             // the height can be added to it directly.
             panel->setAnchorPoint({0.5f, 0});
             panel->setPosition(stage.visibleOrigin().x + stage.visibleSize().width / 2, y);
             scene->addChild(panel);
             // The next panel starts 24 points above the top of this one. From an origin of 0 the
             // panels span 80 to 200, 224 to 424 and 448 to 768, which still fits a visible height
             // of 812.
             y += h + 24;
         }
     }}};

// The row of coins is deliberately wider than the scissor's 200 points, so that clipping is seen
// at both ends.
const Registrar kScissor{
    {"kit_scissor", "kp::Scissor: a row of coins clipped to the middle rectangle", [](Stage& stage) {
         ContainerScene* scene = board(stage, "kp::Scissor");
         kp::Scissor* scissor = kp::Scissor::create();
         scissor->setContentSize({200, 60});
         scissor->setPosition(centre(stage));
         // A layer of exactly the scissor's size marks the clipped area. It is added before the
         // coins so that they are drawn over it.
         kp::Layer* frame = kp::Layer::create();
         frame->setContentSize({200, 60});
         frame->setBackgroundColor({61, 61, 69, 255});
         scissor->addChild(frame);
         for (int i = 0; i < 9; ++i) {
             engine::Sprite* coin = engine::Sprite::createFromFile("coin.png");
             coin->setContentSize({40, 40});
             // Positions are relative to the scissor and run from -60 to 300 in steps of 45. The
             // coins at -60, -15, 210, 255 and 300 lie outside the range 0 to 200, while y = 30 is
             // half the scissor's height.
             coin->setPosition(-60 + 45.0f * i, 30);
             scissor->addChild(coin);
         }
         scene->addChild(scissor);
     }}};

const Registrar kSwitch{{"kit_switch", "kp::Switch: off and on", [](Stage& stage) {
                             ContainerScene* scene = board(stage, "kp::Switch");
                             for (int i = 0; i < 2; ++i) {
                                 kp::Switch* toggle = kp::Switch::create("window_setting_switch_off.png",
                                                                         "window_setting_switch_on.png");
                                 toggle->setContentSize({64, 32});
                                 // The first switch stays off and the second is on. Each state has
                                 // its own picture, so both files passed to create appear in this
                                 // entry.
                                 toggle->setOn(i == 1);
                                 toggle->setAnchorPoint({0.5f, 0.5f});
                                 // The offsets are 40 and -40, so the 32-point-high switches stand
                                 // 48 points apart.
                                 toggle->setPosition(centre(stage, 40 - 80.0f * i));
                                 scene->addChild(toggle);
                             }
                         }}};

const Registrar kAdButton{{"kit_ad_button",
                           "AdButton: the rewarded-advertisement button with its x6 and x3 badges",
                           [](Stage& stage) {
                               ContainerScene* scene = board(stage, "AdButton");
                               for (int i = 0; i < 2; ++i) {
                                   // The argument is the multiplier on the badge: 6 for the upper
                                   // button, 3 for the lower one.
                                   AdButton* ad = AdButton::create(i == 0 ? 6 : 3);
                                   ad->setAnchorPoint({0.5f, 0.5f});
                                   ad->setPosition(centre(stage, 80 - 160.0f * i));
                                   scene->addChild(ad);
                               }
                           }}};

const Registrar kAlert{{"kit_alert", "kp::Alert: the failed-operation toast over a screen", [](Stage& stage) {
                            ContainerScene* scene = board(stage, "kp::Alert");
                            // The second argument is the node that carries the toast, here the
                            // scene itself; the next entry passes a window instead.
                            kp::Alert::alert(kp::style::kFailedOperationText, scene);
                        }}};

const Registrar kAlertLong{{"kit_alert_long",
                            "kp::Alert: a text too wide for one line wraps inside the screen, over a window",
                            [](Stage& stage) {
                                board(stage, "kp::Alert");
                                // The window is 312 points wide, narrower than the screen. The
                                // toast is put on it only after it has been shown, and its text is
                                // long enough to need a second line.
                                Window* window = Window::create({312, 353}, "Window");
                                ContainerScene::showNode(window);
                                kp::Alert::alert("You cannot use your own invitation code", window);
                            }}};

const Registrar kAdSimulation{
    {"kit_ad_simulation", "kp::AdSimulation: the desktop's stand-in for a rewarded video, after a skip",
     [](Stage& stage) {
         ContainerScene* scene = board(stage, "kp::AdSimulation");
         kp::AdSimulation* ad = kp::AdSimulation::create(
             qn::Bridge::AdMode::RewardedVideo, "wheel",
             "Outcome switch: ~/.local/share/slice-spin/game/platform/ad-outcome (success, fail, skip or "
             "unavailable)");
         // create may return null, and then the entry is left with the backdrop and the caption.
         if (ad != nullptr) {
             // Added at the class's own z-order, so it is drawn where the real flow would put it
             // instead of simply after the caption.
             scene->addChild(ad, kp::AdSimulation::kZOrder);
             // Called directly, the result state appears without waiting for the simulated video
             // to run.
             ad->showResult(false, 3);
         }
     }}};

const Registrar kWindow{
    {"kit_window", "Window: the framed dialog with its title and close button", [](Stage& stage) {
         // The window supplies its own frame and title; the caption on the board merely names the
         // class, so the returned scene is not needed.
         board(stage, "Window");
         ContainerScene::showNode(Window::create({312, 353}, "Window"));
     }}};

const Registrar kBackHome{{"kit_back_home_and_currency",
                           "The back-home button at the top-left and the currency pair at the top-right",
                           [](Stage& stage) {
                               ContainerScene* scene = board(stage, "Back home, currency pair");
                               const engine::Vec2 o = stage.visibleOrigin();
                               const engine::Size v = stage.visibleSize();
                               kp::Button* back = kp::BackHomeButton::create();
                               // With the anchor at the top-left corner, the position below is
                               // that corner: x at the left edge and y 3 points under the top
                               // edge, which is 809 for a height of 812 at origin 0.
                               back->setAnchorPoint({0, 1});
                               back->setPosition(o.x, o.y + v.height - 3);
                               scene->addChild(back);
                               CurrencyNode* pair = kp::CurrencyPair::create();
                               // place is given the top-right corner of the visible area and works
                               // out the pair's own position from it, so no anchor is set here.
                               kp::CurrencyPair::place(pair, o + engine::Vec2{v.width, v.height});
                               scene->addChild(pair);
                           }}};

const Registrar kBurst{{"kit_currency_burst",
                        "CurrencyNode: diamonds flying into the indicator (0.9 s into the burst)",
                        [](Stage& stage) {
                            ContainerScene* scene = board(stage, "Currency burst");
                            const engine::Vec2 o = stage.visibleOrigin();
                            const engine::Size v = stage.visibleSize();
                            CurrencyNode* pair = kp::CurrencyPair::create();
                            // The pair sits 80 points lower than in the previous entry.
                            kp::CurrencyPair::place(pair, o + engine::Vec2{v.width, v.height - 80});
                            // The pair is placed and on the scene before the bursts start, because
                            // the flying pieces need a settled target.
                            scene->addChild(pair);
                            // The two bursts start from different points, the diamonds at the
                            // centre and the coins 120 points below it, so that they can be told
                            // apart on their way up.
                            pair->addDiamonds(40, centre(stage));
                            pair->addCoins(200, centre(stage, -120));
                        },
                        1.05}};

// A paged list whose pages are made up here (the real windows ask the server).
class SampleListWindow : public PagedListWindow {
  public:
    static SampleListWindow* create() { return engine::createObject<SampleListWindow>(); }
    using PagedListWindow::init;
    // Declaring init() here would hide the base class's other overloads of that name, which the
    // using-declaration above keeps reachable. This one takes no arguments and hands the fixed
    // size, title, captions and empty text to initWithList.
    bool init() override {
        // Each caption has a horizontal anchor and an x. "Time" starts at 30, "Name" is centred on
        // 156, half of 312, and "Status" ends at 282, so both margins are 30 points.
        return initWithList({312, 353}, "Paged list",
                            {{"Time", 0, 30}, {"Name", 0.5f, 156}, {"Status", 1, 312 - 30}}, "No rows yet");
    }
    // Every page number gets eight rows, so this list has no last page. The second argument is
    // left unnamed because it is not used.
    void fetchPage(int32_t page, int32_t, PageReply reply) override {
        Rows rows;
        for (int i = 0; i < 8; ++i) {
            auto* row = engine::Node::create();
            row->setContentSize({312, 38});
            // The page number goes into the last column, so rows of a later page can be told from
            // those of the first. Dates run from 2026-12-10 to 2026-12-17 on each page.
            const std::string texts[] = {"2026-12-" + std::to_string(10 + i), "row " + std::to_string(i + 1),
                                         "page " + std::to_string(page)};
            // The columns are 105 points apart and symmetric about 156, the middle of the
            // 312-point row; y = 19 below is half the row's height of 38.
            const float xs[] = {51, 156, 261};
            for (int c = 0; c < 3; ++c) {
                engine::Label* label = engine::Label::createWithTtf(texts[c], kp::style::kRoundedFont, 12);
                label->setTextColor(kp::style::kListRowText);
                label->setPosition(xs[c], 19);
                row->addChild(label);
            }
            rows.emplace_back(row);
        }
        // Server answers always come on a later frame, when the window is on stage.
        engine::MainQueue::shared().post(
            [reply = std::move(reply), rows = std::move(rows)]() mutable { reply(true, std::move(rows)); });
    }
};

const Registrar kPagedList{
    {"kit_paged_list_window", "The paged list window: captions, rule, and its first page", [](Stage& stage) {
         board(stage, "Paged list window");
         // fetchPage answers through the main queue, so the rows are not there yet at the moment
         // the window is shown.
         ContainerScene::showNode(SampleListWindow::create());
     }}};

// The owner of a remote picture: it registers with NodeAvailable while on stage, as screens do.
struct PictureOwner : engine::Node {
    static PictureOwner* create() { return engine::createObject<PictureOwner>(); }
    // The base class runs first, so the node has entered the stage before NodeAvailable lists it.
    void onEnter() override {
        Node::onEnter();
        NodeAvailable::getInstance()->enter(this);
    }
    // The counterpart of onEnter. Each enter needs its exit, or NodeAvailable would go on listing
    // an owner that has left the stage.
    void onExit() override {
        Node::onExit();
        NodeAvailable::getInstance()->exit(this);
    }
};

const Registrar kRemotePicture{
    {"kit_remote_picture", "A remote picture: a gift card downloaded from the development server",
     [](Stage& stage) {
         ContainerScene* scene = board(stage, "Remote picture");
         // Without the server there is nothing to download; the entry then ends with the backdrop
         // and the caption.
         if (!stage.startServer()) {
             return;
         }
         PictureOwner* owner = PictureOwner::create();
         // Adding the owner to the running scene triggers its onEnter and so its registration,
         // which has to happen before RemotePicture::show is given the owner.
         scene->addChild(owner);
         engine::Sprite* picture = engine::Sprite::create();
         picture->setContentSize({218, 158});
         // The picture is a child of the owner, which is never moved, so a point in scene
         // coordinates can be used for it unchanged.
         picture->setPosition(centre(stage));
         owner->addChild(picture);
         kp::RemotePicture::show(owner, picture, stage.server()->apiBaseUrl() + "/static/cards/amazon.png",
                                 {218, 158});
         // The sprite was created without a picture, so a texture on it means that the download
         // has arrived.
         stage.waitFor([&] { return picture->getTexture() != nullptr; });
     }}};

} // namespace
