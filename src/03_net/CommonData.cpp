/*
 * Copies, moves and converts an owned byte buffer, keeping pointer and length in step: null or
 * zero-length input gives an empty buffer, and a moved-from buffer becomes empty too.
 */
#include "net/CommonData.h"

#include <cstring>
#include <utility>

CommonData::CommonData(const void* bytes, uint64_t length) {
    if (length == 0 || bytes == nullptr) {
        return;
    }
    bytes_ = std::make_unique<uint8_t[]>(length);
    std::memcpy(bytes_.get(), bytes, length);
    length_ = length;
}

CommonData::CommonData(const CommonData& other) : CommonData(other.bytes_.get(), other.length_) {}

CommonData::CommonData(CommonData&& other) noexcept
    : bytes_(std::move(other.bytes_)), length_(std::exchange(other.length_, 0)) {}

CommonData& CommonData::operator=(const CommonData& other) {
    if (this != &other) { // copying first keeps self-assignment intact
        CommonData copy(other);
        *this = std::move(copy);
    }
    return *this;
}

CommonData& CommonData::operator=(CommonData&& other) noexcept {
    if (this != &other) {
        bytes_ = std::move(other.bytes_);
        // The moved pointer leaves null behind, so the old length must drop to 0 with it, or
        // toString() would read through null.
        length_ = std::exchange(other.length_, 0);
    }
    return *this;
}

std::string CommonData::toString() const {
    return length_ == 0 ? std::string() : std::string(reinterpret_cast<const char*>(bytes_.get()), length_);
}
