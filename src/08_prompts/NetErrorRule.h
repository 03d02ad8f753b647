// The process-wide network-error rule, fed by the platform's network-status reports: on losing the
// connection the network-error prompt is shown once in the running scene; on its return that prompt
// (and only that prompt, whatever was stacked above it since) is dismissed.
#pragma once

#include "bridge/Bridge.h"

class NetErrorNode;

class NetErrorRule {
  public:
    // Status 0: shows a NetErrorNode unless one is up. Any other: dismisses the one that is up.
    static void networkStatusDidUpdate(qn::Bridge::NetworkStatus status);
    // Installs networkStatusDidUpdate as the bridge's network-status callback.
    static void install();

    // The prompt now up (on stage), or null.
    static NetErrorNode* prompt();
    static bool isPromptUp() { return prompt() != nullptr; }
};
