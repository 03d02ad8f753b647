/*
 * Keeps the list of gallery entries and gives each entry's build function a stage to work on.
 * Registrars fill the list during static initialization, and entries() hands out a sorted copy. A
 * Stage drives the shared Director in fixed frames and can bring up a development server of its
 * own, with a temporary folder that it deletes when it is destroyed. Signing in starts that server
 * first, then steps frames until the answer arrives.
 */
#include "Gallery.h"

#include "DevServer.h"
#include "engine/core/Director.h"
#include "engine/graphics/GradientLayer.h"
#include "kit/DarkBackdrop.h"
#include "model/User.h"
#include "net/ClientConfig.h"
#include "net/Server.h"
#include "scene/ContainerScene.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace gallery {

namespace {

// A local static is built on first use, so a Registrar in another source file can add to it
// whatever order the files are initialized in.
std::vector<Entry>& registry() {
    static std::vector<Entry> all;
    return all;
}

std::ostringstream& serverLog() {
    static std::ostringstream log;
    return log;
}

} // namespace

Registrar::Registrar(Entry entry) {
    registry().push_back(std::move(entry));
}

std::vector<Entry> entries() {
    std::vector<Entry> sorted = registry();
    std::sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return sorted;
}

Stage::Stage() = default;

// The client's transport is reset while the server still exists, and the folder goes last, once
// the server that used it is destroyed. The error code keeps a failed removal from throwing out of
// the destructor.
Stage::~Stage() {
    if (server_ != nullptr) {
        Server::getServer()->setTransportForTesting(nullptr);
        server_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
}

// Null when no scene is running or the running one is not a ContainerScene.
ContainerScene* Stage::scene() const {
    return dynamic_cast<ContainerScene*>(engine::Director::getInstance().getRunningScene());
}

void Stage::runScene(ContainerScene* scene) {
    engine::Director::getInstance().replaceScene(scene);
}

void Stage::advance(double seconds) {
    // Rounds up to whole frames. The small subtraction absorbs floating-point error: a product a
    // hair above 30 would otherwise become 31 frames.
    const int frames = static_cast<int>(std::ceil(seconds * 60 - 1e-4));
    for (int i = 0; i < frames; ++i) {
        engine::Director::getInstance().step(1.0f / 60.0f);
    }
}

bool Stage::waitFor(const std::function<bool()>& done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the clock, so one that already holds costs no frame, and one
    // that came true during the last sleep still counts.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        advance(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

engine::Vec2 Stage::visibleOrigin() const {
    return engine::Director::getInstance().getVisibleOrigin();
}

engine::Size Stage::visibleSize() const {
    return engine::Director::getInstance().getVisibleSize();
}

void Stage::addDarkBackdrop() {
    if (engine::GradientLayer* layer = kp::DarkBackdrop::create(visibleSize())) {
        layer->setPosition(visibleOrigin());
        scene()->addChild(layer, -1);
    }
}

bool Stage::startServer() {
    if (server_ != nullptr) {
        return true;
    }
    dir_ =
        (std::filesystem::temp_directory_path() / ("gallery-server-" + std::to_string(::getpid()))).string();
    const devserver::Options options = devserver::loopbackOptions(dir_);
    server_ = std::make_unique<devserver::DevServer>(options, serverLog());
    std::string error;
    // A server whose client configuration does not load is dropped as well, so a non-null server_
    // means both steps succeeded. The early return above and the destructor depend on that.
    if (!server_->start(error) || !::ClientConfig::shared().load(options.clientConfigPath, &error)) {
        server_.reset();
        return false;
    }
    return true;
}

bool Stage::signInGuest() {
    if (!startServer()) {
        return false;
    }
    User* user = User::getUser();
    user->from = 0; // a guest of the development server
    user->idToken.clear();
    user->uid.clear();
    user->publicKey.clear();
    // Shared with the callback, which may still come after a wait that gave up.
    auto signedIn = std::make_shared<std::optional<bool>>();
    Server::getServer()->loginWith(user,
                                   [signedIn](bool success, const std::string&) { *signedIn = success; });
    // An empty optional means no answer yet, while false means the sign-in was refused. The value
    // is read only after waitFor() has confirmed that there is one.
    return waitFor([&] { return signedIn->has_value(); }) && **signedIn;
}

} // namespace gallery
