// The modal screens that the main game scene and its home overlay open (the lucky wheel, the daily
// check-in, the invitation prompt, the offerwall, the promotion popup, settings and profile). Each
// feature's screen is registered here by the application at start-up as that feature exists; until
// then its button is present and opens nothing. Tests register stand-ins.
#pragma once

#include <array>
#include <cstddef>
#include <functional>

namespace engine {
class Node;
}

class HomeScreens {
  public:
    enum class Screen { Wheel, Checkin, InvitePrompt, Offerwall, Promo, Settings, Profile };
    using Factory = std::function<engine::Node*()>;

    static HomeScreens& getInstance();

    void setFactory(Screen screen, Factory factory);
    bool has(Screen screen) const;
    // A new screen (autoreleased), or null when none is registered or it could not be made.
    engine::Node* create(Screen screen) const;
    // Creates the screen and shows it with ContainerScene::showNode; false when there was none.
    static bool show(Screen screen);
    // Forgets every factory (tests).
    void clear();

  private:
    static constexpr std::size_t kCount = 7;
    std::array<Factory, kCount> factories_;
};
