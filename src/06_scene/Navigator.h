// Where a screen sends the player without naming the scene above it: the application fills one route
// per destination at start-up, so screens in kit, game and features can go home, to the armory, the
// shop or the invitations without including the scenes that live in app/ and features/.
#pragma once

#include <array>
#include <cstddef>
#include <functional>

class Navigator {
  public:
    enum class Destination { Home, Armory, Shop, Invite };
    using Route = std::function<void()>;

    static Navigator& getInstance();

    void setRoute(Destination destination, Route route);
    // Runs the route; false (with a log line) when none is set, as in a test without the application.
    bool go(Destination destination) const;
    bool hasRoute(Destination destination) const;
    // Forgets every route (tests).
    void clear();

    // Shorthands for go().
    static bool goHome() { return getInstance().go(Destination::Home); }
    static bool goArmory() { return getInstance().go(Destination::Armory); }
    static bool goShop() { return getInstance().go(Destination::Shop); }
    static bool goInvite() { return getInstance().go(Destination::Invite); }

  private:
    static constexpr std::size_t kCount = 4;
    std::array<Route, kCount> routes_;
};
