// The loading scene's configuration step: five requests sent at once (global configuration, wheel
// rewards, weapons, shop regions, check-in status), each result stored in Store. A countdown of five
// falls with every success; at zero Store is saved and either the forced update stops the game (its
// prompt is shown and the completion never runs) or the completion reports success. The first failure
// ends the run at once with (false, "") and every later answer of that run is ignored.
#pragma once

#include <functional>
#include <string>

class ConfigurationStep {
  public:
    static constexpr int kRequests = 5;
    using Completion = std::function<void(bool success, const std::string& message)>;

    // `showUpdatePrompt` runs instead of the completion when the server asks for a newer version.
    static void run(std::function<void()> showUpdatePrompt, Completion completion);
};
