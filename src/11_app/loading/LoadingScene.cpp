/*
 * Builds the loading screen and drives a chain of asynchronous steps: platform sign-in, server
 * login, configuration, game scene. Each step starts a request whose callback holds a reference to
 * the scene, checks isCurrent() and calls the matching ...DidFinish handler, which starts the next
 * step or brings the sign-in buttons back through resetLoginState(). User carries the account from
 * the sign-in to the server login, and Store carries the configuration. The progress bar runs on a
 * timer of its own and is forced to 100 when the configuration succeeds.
 */
#include "app/loading/LoadingScene.h"

#include "analytics/FruitReport.h"
#include "app/loading/ConfigurationStep.h"
#include "app/loading/SignInResult.h"
#include "app/main/GameScene.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/graphics/GradientLayer.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/LoadingBar.h"
#include "kit/Alert.h"
#include "kit/Button.h"
#include "kit/DarkBackdrop.h"
#include "kit/Style.h"
#include "model/JsonRead.h"
#include "model/Store.h"
#include "model/User.h"
#include "net/Server.h"
#include "prompts/NetErrorRule.h"
#include "prompts/UpdateNode.h"

namespace {

using LoginWith = qn::Bridge::LoginWith;

// The server login fails with the whole answer as its text ("null" when none arrived): the player
// reads the answer's "desc", or the failed-operation text, never the answer's JSON.
std::string loginFailureText(const std::string& message) {
    // An empty message stays empty, and serverLoginDidFinish() then shows no toast.
    if (message.empty()) {
        return "";
    }
    std::string desc;
    // The text is used only if it parses and has a "desc" that is not empty; otherwise the general
    // text below stands in.
    if (const auto answer = jsonread::parse(message);
        answer && jsonread::readString(*answer, "desc", desc) && !desc.empty()) {
        return desc;
    }
    return kp::style::kFailedOperationText;
}

// Returns null when the sprite could not be made, so callers must check before they use it.
engine::Sprite* sizedSprite(const std::string& file, engine::Size size, engine::Vec2 position) {
    engine::Sprite* sprite = engine::Sprite::createFromFile(file);
    if (sprite != nullptr) {
        sprite->setContentSize(size);
        sprite->setPosition(position);
    }
    return sprite;
}

// Null when the button could not be made; buildLayout() checks for that. The buttons are centred
// on `position`, which the spinner's placing relies on.
kp::Button* signInButton(const std::string& file, const std::string& name, engine::Vec2 position) {
    kp::Button* button = kp::Button::create(file);
    if (button != nullptr) {
        button->setAnchorPoint({0.5f, 0.5f});
        button->setUnifiedSizeEnabled(true);
        button->setLayoutComponentEnabled(true);
        button->setContentSize(LoadingScene::kSignInButtonSize);
        button->setPosition(position);
        button->setName(name);
    }
    return button;
}

} // namespace

const std::array<const char*, 2>& LoadingScene::atlases() {
    static const std::array<const char*, 2> list{"packer/fruits.plist", "packer/weapons.plist"};
    return list;
}

const std::array<const char*, 16>& LoadingScene::sounds() {
    static const std::array<const char*, 16> list{
        "great.mp3",         "amazing.mp3",       "unbelievable.mp3", "diamond.mp3",
        "coin.mp3",          "levelup.mp3",       "throw.mp3",        "miss.mp3",
        "weapon_change.mp3", "weapon_unlock.mp3", "splatter_0.mp3",   "splatter_1.mp3",
        "splatter_2.mp3",    "splatter_3.mp3",    "splatter_4.mp3",   "splatter_5.mp3"};
    return list;
}

LoadingScene* LoadingScene::create() {
    return engine::createObject<LoadingScene>();
}

// The order matters. The layout comes first because both loginWith() and resetLoginState() use the
// buttons without a null check. The error rule and the resources follow, so they are in place
// before a sign-in that may answer at once.
bool LoadingScene::init() {
    if (!ContainerScene::init() || !buildLayout()) {
        return false;
    }
    setName("LoadingScene");
    setup();
    loadResource();
    // `from` is what signInDidFinish() stored at the last successful sign-in. Facebook or Google
    // starts that sign-in again without a tap; any other value shows the two buttons.
    switch (User::getUser()->from) {
    case static_cast<int32_t>(LoginWith::Facebook):
        loginWith(LoginWith::Facebook);
        break;
    case static_cast<int32_t>(LoginWith::Google):
        loginWith(LoginWith::Google);
        break;
    default:
        resetLoginState();
        break;
    }
    return true;
}

// Creates the nodes and checks them in two groups, adding a group to the scene only when it is
// complete; false makes init() fail. The bar, its frame, the buttons and the spinner start hidden,
// and the later steps show them as needed.
bool LoadingScene::buildLayout() {
    auto& director = engine::Director::getInstance();
    const engine::Size size = director.getVisibleSize();
    const engine::Vec2 origin = director.getVisibleOrigin();
    const float centreX = origin.x + size.width * 0.5f;

    background_ = kp::DarkBackdrop::create(size);
    logo_ = sizedSprite("logo.png", kLogoSize, {centreX, origin.y + size.height - 250});
    if (background_ == nullptr || logo_ == nullptr) {
        return false;
    }
    background_->setPosition(origin);
    addChild(background_);
    logo_->setName(kLogoName);
    addChild(logo_);

    // Positions follow from the logo down. In a visible area 812 high with its origin at 0, the
    // logo's centre is at 562, its bottom at 562 - 85 = 477 and the bar at 477 - 187 = 290.
    const float logoBottom = logo_->getPositionY() - kLogoSize.height / 2;
    const engine::Vec2 barAt{centreX, logoBottom - 177 - 10};
    progressFrame_ = sizedSprite("main_progress_bg.png", {128, 20}, barAt);
    progressBar_ = engine::LoadingBar::create("main_progress.png", 0);
    googleButton_ = signInButton("loading_login_google.png", kGoogleButtonName, {centreX, origin.y + 230});
    facebookButton_ =
        signInButton("loading_login_facebook.png", kFacebookButtonName, {centreX, origin.y + 153});
    // The 0 only avoids using a null button; the check below then returns false. In the same
    // example the top is 230 + 26.5 = 256.5, so the spinner sits halfway to the logo at (477 +
    // 256.5) / 2 = 366.75.
    const float googleTop =
        googleButton_ != nullptr ? googleButton_->getPositionY() + kSignInButtonSize.height / 2 : 0;
    spinner_ = sizedSprite("loading.png", {37, 37}, {centreX, (logoBottom + googleTop) * 0.5f});
    if (progressFrame_ == nullptr || progressBar_ == nullptr || googleButton_ == nullptr ||
        facebookButton_ == nullptr || spinner_ == nullptr) {
        return false;
    }
    progressFrame_->setName(kProgressFrameName);
    progressFrame_->setVisible(false);
    addChild(progressFrame_);

    progressBar_->setContentAdaptation(false);
    // The bar shares the frame's size and position and is added after it, so that it is drawn over
    // the frame.
    progressBar_->setContentSize(progressFrame_->getContentSize());
    progressBar_->setPosition(barAt);
    progressBar_->setName(kProgressBarName);
    progressBar_->setVisible(false);
    addChild(progressBar_);

    googleButton_->setVisible(false);
    googleButton_->addClickEventListener([this](engine::Widget*) { googleLoginButtonDidTap(); });
    addChild(googleButton_);
    facebookButton_->setVisible(false);
    facebookButton_->addClickEventListener([this](engine::Widget*) { facebookLoginButtonDidTap(); });
    addChild(facebookButton_);

    spinner_->setName(kSpinnerName);
    spinner_->setVisible(false);
    // One full turn a second. The spin goes on from here; setSpinnerShown() changes only the
    // visibility.
    auto* spin = engine::RepeatForever::create(engine::RotateBy::create(1, 360));
    spin->setTag(kSpinActionTag);
    spinner_->runAction(spin);
    addChild(spinner_);
    return true;
}

void LoadingScene::onExit() {
    ContainerScene::onExit();
    // Never set back, so a scene that has left drops all later answers, even if it were shown
    // again.
    left_ = true;
}

void LoadingScene::setup() {
    NetErrorRule::install();
}

void LoadingScene::loadResource() {
    auto& frames = engine::SpriteFrameCache::shared();
    for (const char* atlas : atlases()) {
        frames.addAtlas(atlas);
    }
    auto& audio = engine::AudioEngine::shared();
    for (const char* sound : sounds()) {
        audio.preload(sound);
    }
    // Applied at every load from the saved setting: `mute` true turns the audio off.
    audio.setEnabled(!Store::getStore()->mute);
}

// Brings back sign-in mode after a failure, undoing both the disabling in loginWith() and the
// hiding in resetProgressBarState(). It hides the bar but does not stop its creep action;
// configurationDidFinish() does that before it calls this.
void LoadingScene::resetLoginState() {
    for (kp::Button* button : {googleButton_, facebookButton_}) {
        button->setEnabled(true);
        button->setVisible(true);
    }
    progressFrame_->setVisible(false);
    progressBar_->setVisible(false);
}

void LoadingScene::setSpinnerShown(bool shown) {
    spinner_->setVisible(shown);
}

void LoadingScene::loginWith(LoginWith with) {
    // Both buttons are disabled, so a second tap cannot start another sign-in while this one is
    // waiting. After a success they stay disabled until a later failure resets them.
    googleButton_->setEnabled(false);
    facebookButton_->setEnabled(false);
    setSpinnerShown(true);
    // The completion holds the scene; an answer that arrives after the scene was replaced is dropped.
    auto answered = std::make_shared<bool>(false);
    qn::Bridge* bridge = qn::Bridge::getInstance();
    // The callback may run before login() returns. `answered` records that, so the check below
    // does not report a failure for a sign-in that is already over; it is shared because the
    // callback can also outlive this call.
    bridge->login(with, [hold = engine::RefPtr<LoadingScene>(this), with, answered](bool success,
                                                                                    const std::string& text) {
        *answered = true;
        if (hold->isCurrent()) {
            hold->signInDidFinish(with, success, text);
        }
    });
    // Without a platform side the request is dropped and no answer will come: the sign-in failed.
    if (!*answered && !bridge->isLoginPending()) {
        signInDidFinish(with, false, "");
    }
}

// Handles the platform's answer. A success whose text SignInResult cannot read is treated like a
// failure from here on, so User changes only for a readable account.
void LoadingScene::signInDidFinish(LoginWith with, bool success, const std::string& text) {
    setSpinnerShown(false);
    std::optional<SignInResult> account = success ? SignInResult::parse(text) : std::nullopt;
    if (account) {
        User* user = User::getUser();
        // Stored with the account because init() reads it to repeat the sign-in, and
        // serverLoginDidFinish() to choose its report.
        user->from = static_cast<int32_t>(with);
        account->applyTo(*user);
        user->synchronize(); // the sign-in token is not among what it writes
    } else {
        resetLoginState();
    }
    const bool google = with == LoginWith::Google;
    // The choice rests on `account`, not on `success`: a Google success with unreadable text gives
    // "LoginFailureWithGoogle".
    const char* event = account ? (google ? "LoginSuccessWithGoogle" : "LoginSuccessWithFacebook")
                                : (google ? "LoginFailureWithGoogle" : "LoginFailureWithFacebook");
    // Any method other than Google would get a Facebook event name above, so only these two are
    // reported.
    if (with == LoginWith::Google || with == LoginWith::Facebook) {
        qn::Bridge::getInstance()->report(event, "");
    }
    // Comes after User is filled, since the server login is given that User.
    if (account) {
        loginToServer();
    }
}

void LoadingScene::loginToServer() {
    Server::getServer()->loginWith(User::getUser(), [hold = engine::RefPtr<LoadingScene>(this)](
                                                        bool success, const std::string& message) {
        if (hold->isCurrent()) {
            hold->serverLoginDidFinish(success, message);
        }
    });
}

// On success reports the sign-in method, shows the bar and starts the configuration step. On
// failure shows the reason, if there is one, and returns to sign-in mode, where the player can try
// again.
void LoadingScene::serverLoginDidFinish(bool success, const std::string& message) {
    if (success) {
        const int32_t from = User::getUser()->from;
        if (from == static_cast<int32_t>(LoginWith::Facebook)) {
            FruitReport::getReport()->loginFbClick.report();
        } else if (from == static_cast<int32_t>(LoginWith::Google)) {
            FruitReport::getReport()->loginGoogleClick.report();
        }
        // Called before the request is sent, because an early answer may already stop the creep
        // and set the bar.
        resetProgressBarState();
        fetchConfig([hold = engine::RefPtr<LoadingScene>(this)](bool ok, const std::string& text) {
            if (hold->isCurrent()) {
                hold->configurationDidFinish(ok, text);
            }
        });
    } else {
        if (const std::string text = loginFailureText(message); !text.empty()) {
            showToast(text);
        }
        resetLoginState();
    }
    qn::Bridge::getInstance()->report(success ? "LoginToServerSuccess" : "LoginToServerFailure", "");
}

void LoadingScene::resetProgressBarState() {
    googleButton_->setVisible(false);
    facebookButton_->setVisible(false);
    progressFrame_->setVisible(true);
    progressBar_->setVisible(true);
    // A creep left from an earlier attempt must end first; two at once would both raise the shared
    // counter and the bar would move twice as fast.
    progressBar_->stopActionByTag(kCreepActionTag);
    progressBar_->setPercent(0);
    progressCounter_ = 0;
    // A time indicator, not a measure of work: one per cent a second, up to 100.
    engine::LoadingBar* bar = progressBar_;
    // The raw `bar` pointer is enough because the action runs on that same bar. Each of the 100
    // rounds waits a second and then adds one, so after 7 seconds the bar stands at 7.
    auto* creep = engine::Repeat::create(
        engine::Sequence::create({engine::DelayTime::create(1), engine::CallFunc::create([bar] {
                                      ++progressCounter_;
                                      bar->setPercent(static_cast<float>(progressCounter_));
                                  })}),
        100);
    creep->setTag(kCreepActionTag);
    progressBar_->runAction(creep);
}

void LoadingScene::fetchConfig(std::function<void(bool success, const std::string& message)> completion) {
    // The first callback takes the place of the completion when an update is forced.
    // configurationDidFinish() then does not run, and so the game scene is not entered.
    ConfigurationStep::run([] { ContainerScene::showNode(UpdateNode::create()); }, std::move(completion));
}

void LoadingScene::configurationDidFinish(bool success, const std::string& message) {
    if (!success) {
        // ConfigurationStep reports its failures with an empty message, so for them the scene goes
        // back to the buttons without a toast.
        if (!message.empty()) {
            showToast(message);
        }
        progressBar_->stopActionByTag(kCreepActionTag);
        resetLoginState();
        return;
    }
    qn::Bridge::getInstance()->setAdUserId(User::getUser()->uid);
    // The creep is stopped before the bar is filled; its next tick would otherwise pull the bar
    // back from 100 to the counter's value.
    progressBar_->stopActionByTag(kCreepActionTag);
    progressBar_->setPercent(100);
    // The short wait leaves the full bar on screen for a moment. The action belongs to this scene,
    // which is why the callback can use plain `this`.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kEnterGameDelay), engine::CallFunc::create([this] { goGameScene(); })}));
}

void LoadingScene::goGameScene() {
    GameScene* next = GameScene::create();
    // The current scene is replaced only once the next one exists.
    if (next == nullptr) {
        engine::logError("LoadingScene: the main game scene could not be made (a resource is missing)");
        return;
    }
    engine::Director::getInstance().replaceScene(next);
}

void LoadingScene::showToast(const std::string& text) {
    kp::Alert::alert(text, this);
}
