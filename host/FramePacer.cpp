#include "FramePacer.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <time.h>

namespace {

// Presented frames measured before vertical sync is trusted or rejected; the first few are left out
// (a swap chain may take them without waiting).
constexpr std::size_t kProbeSkip = 10;
constexpr std::size_t kProbeFrames = 30;

double seconds(const timespec& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const auto i = static_cast<std::size_t>(std::lround(p * static_cast<double>(values.size() - 1)));
    return values[std::min(i, values.size() - 1)];
}

} // namespace

FramePacer::FramePacer(double displayInterval, bool vsync)
    : display_(displayInterval > 0 ? displayInterval : 0), vsync_(vsync ? Vsync::Probing : Vsync::Off) {
    // The kernel may otherwise end a sleep up to 50 µs late to batch wake-ups.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
}

double FramePacer::now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return seconds(t);
}

void FramePacer::sleepUntil(double monotonicSeconds) {
    timespec t{};
    t.tv_sec = static_cast<time_t>(monotonicSeconds);
    t.tv_nsec = static_cast<long>((monotonicSeconds - static_cast<double>(t.tv_sec)) * 1e9);
    if (t.tv_nsec >= 1000000000L) {
        ++t.tv_sec;
        t.tv_nsec -= 1000000000L;
    }
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
    }
}

double FramePacer::cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

void FramePacer::restart() {
    deadline_ = 0;
    lastEnd_ = 0;
}

void FramePacer::probe(double interval) {
    probes_.push_back(interval);
    if (probes_.size() < kProbeSkip + kProbeFrames) {
        return;
    }
    const std::vector<double> measured(probes_.begin() + kProbeSkip, probes_.end());
    const double expected = display_ > 0 ? display_ : 1.0 / 60;
    // Real vertical sync is as regular as the display; presents that return early, or at a
    // millisecond timer's steps, do not pace well enough to be trusted.
    const bool regular =
        percentile(measured, 0.05) >= expected * 0.97 && percentile(measured, 0.95) <= expected * 1.03;
    vsync_ = regular ? Vsync::Trusted : Vsync::Rejected;
    probes_.clear();
}

void FramePacer::endFrame(double wantedInterval, bool presented) {
    double t = now();
    const bool probing = vsync_ == Vsync::Probing && presented;
    if (probing && lastEnd_ > 0) {
        probe(t - lastEnd_);
    }
    // With vertical sync trusted, a present at the display's own rate has already waited; any other
    // frame (a still one, or a rate the display does not run at) waits for its deadline.
    const bool synced = presented && (probing || (vsync_ == Vsync::Trusted && display_ > 0 &&
                                                  std::fabs(wantedInterval - display_) <= display_ * 0.05));
    if (synced) {
        deadline_ = t;
    } else {
        if (deadline_ <= 0) {
            deadline_ = t;
        }
        deadline_ += wantedInterval;
        // Late by less than a frame: the next one comes early, so the mean stays exact. Later than that
        // the schedule starts again from now instead of rushing frames to catch up.
        if (deadline_ < t - wantedInterval) {
            deadline_ = t;
        }
        if (deadline_ > t) {
            sleepUntil(deadline_);
            t = now();
        }
    }
    if (measureFrom_ >= 0 && t >= measureFrom_) {
        if (!measuring_) {
            measuring_ = true;
            measureStart_ = t;
            cpuStart_ = cpuSeconds();
        } else {
            intervals_.push_back(t - lastEnd_);
            (presented ? presented_ : still_) += 1;
        }
        measureEnd_ = t;
        cpuEnd_ = cpuSeconds();
    }
    lastEnd_ = t;
}

std::string FramePacer::report() const {
    double mean = 0;
    for (double i : intervals_) {
        mean += i;
    }
    mean = intervals_.empty() ? 0 : mean / static_cast<double>(intervals_.size());
    const double span = measureEnd_ - measureStart_;
    const char* sync = vsync_ == Vsync::Trusted ? "vsync" : "sleep";
    char rate[48] = "unknown";
    if (display_ > 0) {
        std::snprintf(rate, sizeof rate, "%.2f Hz", 1 / display_);
    }
    char line[320];
    std::snprintf(line, sizeof line,
                  "pacing: %zu frames over %.2f s, interval mean %.4f ms p1 %.4f ms p50 %.4f ms p99 %.4f ms, "
                  "display %s, paced by %s, presented %llu, still %llu, cpu %.2f %%",
                  intervals_.size(), span, mean * 1e3, percentile(intervals_, 0.01) * 1e3,
                  percentile(intervals_, 0.5) * 1e3, percentile(intervals_, 0.99) * 1e3, rate, sync,
                  static_cast<unsigned long long>(presented_), static_cast<unsigned long long>(still_),
                  span > 0 ? (cpuEnd_ - cpuStart_) / span * 100 : 0.0);
    return line;
}
