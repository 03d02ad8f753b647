// The desktop's stand-in for an advertisement's own screen: while the platform side "plays" a rewarded
// video, an interstitial or an offerwall, a dark screen over the game says which one, then what the
// outcome switch made of it (watched, failed, skipped, none available) with a close button, and goes by
// itself a few seconds later. It only shows what happened: the game's completion runs as before.
// install() lets the bridge's advertisement observer raise it over whatever scene is running.
#pragma once

#include "bridge/Bridge.h"
#include "modal/Mask.h"

#include <string>

namespace engine {
class Label;
}

namespace kp {

class Button;

class AdSimulation : public Mask {
  public:
    static constexpr const char* kName = "adSimulation";
    static constexpr const char* kCloseName = "adSimulationClose";
    // Above the modal stack (and the toasts shown in it).
    static constexpr int kZOrder = 20000;
    // How long the result stays up before the screen goes by itself.
    static constexpr float kResultSeconds = 3.0f;

    // Every advertisement asked for from now on shows this screen; `switchHint` is a line that says
    // where the outcome switch is ("" for none).
    static void install(const std::string& switchHint);
    // Stops showing it.
    static void uninstall();
    // The screen in front, or null.
    static AdSimulation* current();
    // The back button, asked first: an advertisement's screen takes it as a phone's does, so it never
    // reaches the game beneath; once the result shows, it closes the screen as the close button does.
    // False when no screen is in front.
    static bool takeBackButton();

    static AdSimulation* create(qn::Bridge::AdMode mode, const std::string& placement,
                                const std::string& switchHint);
    using Mask::init;
    bool init(qn::Bridge::AdMode mode, const std::string& placement, const std::string& switchHint);

    // The platform side's answer: the result line, the close button, the timer.
    void showResult(bool success, int32_t reason);
    void close();

    // What a player reads for an advertisement of this mode, and for its result.
    static std::string titleFor(qn::Bridge::AdMode mode);
    static std::string resultFor(qn::Bridge::AdMode mode, bool success, int32_t reason);

    engine::Label* getStatusLabel() const { return status_; }
    Button* getCloseButton() const { return close_; }

  private:
    qn::Bridge::AdMode mode_ = qn::Bridge::AdMode::RewardedVideo;
    engine::Label* status_ = nullptr;
    Button* close_ = nullptr;
    bool answered_ = false;
};

} // namespace kp
