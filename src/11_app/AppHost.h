// What the game's start-up needs from the program that hosts it (the desktop host, a test): a view to
// draw into. The host implements it; the game core stays free of windowing code.
#pragma once

#include <string>

class AppHost {
  public:
    // The drawing surface the game asks for (bits per channel, depth and stencil bits).
    struct SurfaceAttributes {
        int red = 8, green = 8, blue = 8, alpha = 8;
        int depth = 24;
        int stencil = 8;
        int multisamples = 0;
        bool operator==(const SurfaceAttributes&) const = default;
    };

    virtual ~AppHost() = default;
    virtual bool hasView() const = 0;
    // Creates the view with this title and installs it: afterwards the director's frame size is the
    // view's size in pixels. False when it cannot.
    virtual bool createView(const std::string& title) = 0;
};
