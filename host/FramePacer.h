// Paces the window's frames at the interval the game asks for (60 a second by default) without drift:
// each frame has an absolute deadline one interval after the previous one's, and the loop sleeps until
// it to the microsecond. Where the display's vertical sync paces presenting (checked by measuring, since
// some drivers accept it and then do not wait) the presents set the pace instead and nothing sleeps. It
// also keeps the frame intervals and the CPU time of a measured stretch for the pacing report.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class FramePacer {
  public:
    // `displayInterval`: seconds per refresh of the display, 0 when unknown; `vsync`: the renderer
    // was asked to wait for the display's vertical sync when presenting.
    FramePacer(double displayInterval, bool vsync);

    // Ends a frame: `presented` says whether it was presented (a still frame is not). Sleeps until
    // the next frame is due, unless vertical sync paced this present.
    void endFrame(double wantedInterval, bool presented);
    // The next frame starts a fresh schedule (after the loop stood still in the background).
    void restart();
    // Whether presents are trusted to follow the display's vertical sync (decided after a few dozen
    // presented frames; false until then, and for good when they came faster than the display).
    bool vsyncPaces() const { return vsync_ == Vsync::Trusted; }
    // False when measuring showed that presents do not wait for the display: the caller turns the
    // renderer's vertical sync off.
    bool vsyncRejected() const { return vsync_ == Vsync::Rejected; }

    // Frame intervals and CPU time are kept from this moment on (seconds of the monotonic clock).
    void measureFrom(double monotonicSeconds) { measureFrom_ = monotonicSeconds; }
    // One line: frames, mean and percentiles of the interval, the display's rate, frames presented
    // and still, and the share of a core used, over the measured stretch.
    std::string report() const;

    static double now(); // seconds of the monotonic clock
    // Sleeps until `monotonicSeconds` (absolute, so a late wake-up does not push later frames back).
    static void sleepUntil(double monotonicSeconds);
    static double cpuSeconds(); // user and system time of this process

  private:
    enum class Vsync { Off, Probing, Trusted, Rejected };
    void probe(double interval);

    double display_;
    Vsync vsync_;
    double deadline_ = 0; // when the next frame is due; 0: not scheduled yet
    double lastEnd_ = 0;
    std::vector<double> probes_;

    double measureFrom_ = -1;
    double measureStart_ = 0, cpuStart_ = 0, measureEnd_ = 0, cpuEnd_ = 0;
    std::vector<double> intervals_;
    std::uint64_t presented_ = 0;
    std::uint64_t still_ = 0;
    bool measuring_ = false;
};
