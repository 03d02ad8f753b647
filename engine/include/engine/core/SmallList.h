// A list that keeps its first N elements inside its owner and only the rest on the heap: what a
// composite action reads each frame for its usual two or three children then sits next to the action
// itself instead of behind one more pointer.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace engine {

template <class T, std::size_t N> class SmallList {
  public:
    void push_back(const T& value) {
        if (size_ < N) {
            inline_[size_] = value;
        } else {
            spill_.push_back(value);
        }
        ++size_;
    }
    T& operator[](std::size_t i) { return i < N ? inline_[i] : spill_[i - N]; }
    const T& operator[](std::size_t i) const { return i < N ? inline_[i] : spill_[i - N]; }
    std::size_t size() const { return size_; }

  private:
    std::array<T, N> inline_{};
    std::vector<T> spill_;
    std::size_t size_ = 0;
};

} // namespace engine
