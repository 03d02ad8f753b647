// One countable analytics event: its name, and the report that sends it to the game server and then
// to the platform's analytics.
#pragma once

#include <string>

class EventCode {
  public:
    explicit EventCode(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    // Server::report(name, content), then qn::Bridge::report(name, content). Never fails visibly.
    void report(const std::string& content = "") const;

  private:
    std::string name_;
};
