// An owned byte buffer for binary results such as cipher text. Copies are deep; an empty buffer
// holds no allocation and its start pointer is null.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class CommonData {
  public:
    CommonData() = default;
    CommonData(const void* bytes, uint64_t length);
    CommonData(const CommonData& other);
    CommonData(CommonData&& other) noexcept;
    CommonData& operator=(const CommonData& other);
    CommonData& operator=(CommonData&& other) noexcept;
    ~CommonData() = default;

    const uint8_t* startPoint() const { return bytes_.get(); }
    uint64_t size() const { return length_; }
    uint64_t length() const { return length_; }
    bool empty() const { return length_ == 0; }
    std::string toString() const;

  private:
    std::unique_ptr<uint8_t[]> bytes_;
    uint64_t length_ = 0;
};
