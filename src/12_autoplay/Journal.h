// What an autoplay session did: the screens it entered (in the order first entered, with how often),
// the rounds, throws and misses, and the per-level progress lines it printed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace autoplay {

class Journal {
  public:
    struct Visit {
        std::string screen;
        int times = 0;
    };
    using Print = std::function<void(const std::string& line)>;

    explicit Journal(Print print) : print_(std::move(print)) {}

    // The screen in front changed to this one.
    void enter(const std::string& screen);
    const std::vector<Visit>& screens() const { return screens_; }
    bool entered(const std::string& screen) const;
    // How often the screen was entered (0: never).
    int times(const std::string& screen) const;
    const std::string& current() const { return current_; }

    void countRound() { ++rounds_; }
    void countThrow() { ++throws_; }
    void countMiss() { ++misses_; }
    int rounds() const { return rounds_; }
    int throws() const { return throws_; }
    int misses() const { return misses_; }

    // "autoplay: level 4: coins 820, diamonds 40, rounds 5, throws 37, misses 2, 61.2 s, nodes 412"
    std::string levelLine(int level, int64_t coins, int64_t diamonds, double seconds,
                          std::size_t nodes) const;
    // "autoplay: screens entered (7): LoadingScene 1, Home 3, Round 3, ..."
    std::string screensLine() const;
    void print(const std::string& line) const;

  private:
    Print print_;
    std::vector<Visit> screens_;
    std::string current_;
    int rounds_ = 0;
    int throws_ = 0;
    int misses_ = 0;
};

} // namespace autoplay
