/*
 * Gives the screen policies their random choices, taps, drags and advertisement outcomes. All
 * randomness comes from one generator seeded from the options, so an extra or missing draw shifts
 * every later choice. Taps happen at once, while a drag is only queued as touch events to be run
 * later.
 */
#include "autoplay/Play.h"

#include "autoplay/Finger.h"
#include "autoplay/SceneReader.h"

#include <fstream>

namespace autoplay {

Play::Play(const Options& options, Journal& journal)
    : options_(options), journal_(journal), random_(options.seed) {}

bool Play::chance(double p) {
    return std::uniform_real_distribution<double>(0, 1)(random_) < p;
}

int Play::below(int n) {
    return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(random_);
}

engine::Node* Play::anyOf(const std::vector<engine::Node*>& nodes) {
    return nodes.empty() ? nullptr : nodes[static_cast<std::size_t>(below(static_cast<int>(nodes.size())))];
}

bool Play::tapAndWait(engine::Node* node, double seconds) {
    if (!SceneReader::isTappable(node) || !Finger::tap(node)) {
        return false;
    }
    progressed();
    pause(seconds);
    return true;
}

void Play::setAd(Ad outcome) {
    if (options_.adOutcomePath.empty()) {
        return;
    }
    std::ofstream out(options_.adOutcomePath, std::ios::trunc);
    out << (outcome == Ad::Success ? "success" : outcome == Ad::Fail ? "fail" : "skip") << '\n';
}

Play::Ad Play::chooseAd(double success) {
    if (chance(success)) {
        return Ad::Success;
    }
    // With success at 0.7, the remaining 0.3 splits evenly: 0.15 fail, 0.15 skip.
    return chance(0.5) ? Ad::Fail : Ad::Skip;
}

void Play::drag(engine::Vec2 from, engine::Vec2 to, int moves) {
    // The events run after this method has returned, so each captures its point by value.
    gesture_.emplace_back([from] { Finger::began(from); });
    for (int i = 1; i <= moves; ++i) {
        const engine::Vec2 at = from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves));
        gesture_.emplace_back([at] { Finger::moved(at); });
    }
    gesture_.emplace_back([to] { Finger::ended(to); });
}

bool Play::takeVideo(double p) {
    const int visit = journal_.times(journal_.current());
    // The visit count comes from the journal, so the screen must be entered there first. Visit 1
    // takes the video, visit 2 declines without a random draw, and from visit 3 on p decides.
    const bool take = visit <= 1 || (visit > 2 && chance(p));
    if (take) {
        setAd(visit <= 1 ? Ad::Success : chooseAd());
    }
    return take;
}

} // namespace autoplay
