// The web host: the game in a browser page. It starts what the desktop host starts (files, the client
// configuration, the bridge, sound, the view), then lets the browser drive the frames: one step of the
// director per animation frame, none while the tab is hidden. The page (host/web/shell) prepares the
// file system first: the resources packed with the program, the data folder kept in IndexedDB, and the
// client configuration fetched from the server that served the page.
#pragma once

#include "HostOptions.h"
#include "HostView.h"
#include "InputRouter.h"
#include "ScreenLog.h"
#include "TextInputAdapter.h"
#include "app/AppDelegate.h"
#include "autoplay/Autoplay.h"

#include <cstddef>
#include <memory>
#include <vector>

class WebHost {
  public:
    // Where the page puts things in the program's file system.
    static constexpr const char* kResourceRoot = "/resources";
    static constexpr const char* kDataDir = "/data";
    static constexpr const char* kConfigFile = "/config/client_config.json";

    // Non-zero when start-up failed (the page shows it). The options come from the page's address
    // (page.js turns ?verbose=1 into --verbose, and so on).
    int start(const HostOptions& options);
    // One browser animation frame.
    void frame();

    // The autoplay (--autoplay in the page's address) plays as fast as the page allows: several steps
    // of the virtual clock per animation frame while the game waits for nothing outside, none while a
    // transfer, the sign-in or a video is under way (their time is not the game's), the last one drawn.
    static constexpr double kAutoplayBudgetSeconds = 0.012;

    // The frame step's durations (the director's step and the present) since the last call, as
    // {count, p50, p90, p99} in milliseconds; the samples are dropped.
    struct StepTimes {
        std::size_t count = 0;
        double p50 = 0, p90 = 0, p99 = 0;
    };
    StepTimes takeStepTimes();

  private:
    void autoplayFrame();

    std::unique_ptr<HostView> view_;
    std::unique_ptr<AppDelegate> app_;
    std::unique_ptr<TextInputAdapter> text_;
    std::unique_ptr<InputRouter> input_;
    std::unique_ptr<ScreenLog> screens_;
    std::unique_ptr<autoplay::Autoplay> autoplay_;
    long autoplaySteps_ = 0;
    bool autoplayReported_ = false;
    double last_ = 0;
    std::vector<double> stepMs_; // this frame loop's step durations, kept up to kStepSamples
    static constexpr std::size_t kStepSamples = 20000;
    bool wasBackground_ = false;
};
