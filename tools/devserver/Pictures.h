// The pictures the server serves itself (gift cards, promotion, avatar): simple PNGs drawn at
// start, kept in memory and served by name under /static/.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace devserver {

// Encodes 8-bit RGBA pixels (row-major, width * height * 4 bytes) as a PNG file.
std::string encodePng(int width, int height, const std::vector<uint8_t>& rgba);

class Pictures {
  public:
    Pictures(); // draws every picture
    // The PNG bytes of "cards/amazon.png" and the like; nullptr for any other name.
    const std::string* find(const std::string& name) const;
    std::vector<std::string> names() const;

  private:
    std::map<std::string, std::string> files_;
};

} // namespace devserver
