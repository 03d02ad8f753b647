// What the web host and its page tell each other beyond the platform object: the game has started
// (the page hides its loading screen), a text control started or stopped editing (the page focuses
// or blurs a hidden input so that a phone shows its keyboard), and the keys that input receives.
#pragma once

class PageBridge {
  public:
    static void started();
    static void editingChanged(bool editing);
    // The autoplay has reported and ended (the browser journey waits for it).
    static void autoplayFinished();
};
