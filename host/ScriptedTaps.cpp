/*
 * Goes through the whole list on each call, so the taps may be given in any order, and looks for a
 * due tap's node in the scene as it stands at that moment.
 */
#include "ScriptedTaps.h"

#include "autoplay/Finger.h"
#include "autoplay/SceneReader.h"
#include "engine/core/Node.h"

#include <cstdio>

void ScriptedTaps::run(double virtualSeconds) {
    for (Tap& tap : taps_) {
        // The 1e-9 absorbs rounding in the clock: a tap at 0.3 is due when the clock reads
        // 0.2999999999.
        if (tap.done || tap.at > virtualSeconds + 1e-9) {
            continue;
        }
        // Set before the lookup, so a tap that finds no node is not tried again on a later frame.
        tap.done = true;
        // On stage and visible with its ancestors, as a mouse click would reach it.
        engine::Node* node = autoplay::SceneReader::first([&](engine::Node* n) {
            return n->getName() == tap.name && n->isRunning() && n->isVisibleInTree();
        });
        if (!autoplay::Finger::tap(node)) {
            std::printf("tap %s at %.2f s: not on screen, skipped\n", tap.name.c_str(), tap.at);
            continue;
        }
        std::printf("tap %s at %.2f s\n", tap.name.c_str(), tap.at);
    }
    std::fflush(stdout);
}
