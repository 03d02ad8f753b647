// Where a screen sends the player without naming the screen it opens. The application fills it at
// start-up: one route per destination scene, so screens in kit, game and features can go home, to the
// armory, the shop or the invitations without including the scenes above them; and one factory per
// modal screen the home screen opens over itself, which tests replace with stand-ins.
#pragma once

#include <array>
#include <cstddef>
#include <functional>

namespace engine {
class Node;
}

class Navigator {
  public:
    enum class Destination { Home, Armory, Shop, Invite };
    enum class Screen { Wheel, Checkin, InvitePrompt, Offerwall, Promo, Settings, Profile };
    using Route = std::function<void()>;
    using Factory = std::function<engine::Node*()>;

    static Navigator& getInstance();

    void setRoute(Destination destination, Route route);
    // Runs the route; false (with a log line) when none is set, as in a test without the application.
    bool go(Destination destination) const;
    bool hasRoute(Destination destination) const;

    void setScreen(Screen screen, Factory factory);
    // Makes the screen (an autoreleased node) and shows it with ContainerScene::showNode; false when
    // none is registered or it could not be made.
    bool open(Screen screen) const;

    // Forgets every route and screen, or only the screens (tests that keep the application's routes).
    void clear();
    void clearScreens();

    // Shorthands for go() and open().
    static bool goHome() { return getInstance().go(Destination::Home); }
    static bool goArmory() { return getInstance().go(Destination::Armory); }
    static bool goShop() { return getInstance().go(Destination::Shop); }
    static bool goInvite() { return getInstance().go(Destination::Invite); }
    static bool show(Screen screen) { return getInstance().open(screen); }

  private:
    std::array<Route, 4> routes_;
    std::array<Factory, 7> screens_;
};
