// The web host's way to the page's JavaScript: the methods of one object of the page's global scope,
// called by name. Arguments travel as a JSON array, results as text. A missing object or method, or a
// method that throws, makes a call do nothing and report false (the exception is logged in the page's
// console). Main thread only; built for the web host alone.
#pragma once

#include <optional>
#include <string>

namespace engine {

class PageObject {
  public:
    explicit PageObject(std::string globalName) : name_(std::move(globalName)) {}

    bool has(const std::string& method) const;
    // argumentsJson: a JSON array, e.g. [1,"text"]. False when the call could not be made or threw.
    bool call(const std::string& method, const std::string& argumentsJson = "[]") const;
    // The method's result as text (String(result)); nothing when it could not be called, threw, or
    // returned null or undefined.
    std::optional<std::string> callString(const std::string& method) const;

  private:
    std::string name_;
};

} // namespace engine
