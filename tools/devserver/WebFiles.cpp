#include "WebFiles.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

namespace fs = std::filesystem;

namespace devserver {

namespace {

std::string contentTypeOf(const fs::path& path) {
    const std::string ext = path.extension().string();
    if (ext == ".html") {
        return "text/html; charset=utf-8";
    }
    if (ext == ".js") {
        return "text/javascript; charset=utf-8";
    }
    if (ext == ".wasm") {
        return "application/wasm";
    }
    if (ext == ".json" || ext == ".webmanifest") {
        return ext == ".json" ? "application/json" : "application/manifest+json";
    }
    if (ext == ".png") {
        return "image/png";
    }
    if (ext == ".css") {
        return "text/css; charset=utf-8";
    }
    return "application/octet-stream";
}

} // namespace

WebFiles::WebFiles(std::string root) {
    std::error_code ec;
    fs::path canonical = fs::weakly_canonical(fs::absolute(root, ec), ec);
    root_ = ec ? root : canonical.string();
}

bool WebFiles::acceptable(const std::string& relative) {
    if (relative.empty()) {
        return true;
    }
    if (relative.front() == '/' || relative.size() > 200) {
        return false;
    }
    std::size_t start = 0;
    while (start <= relative.size()) {
        std::size_t end = relative.find('/', start);
        if (end == std::string::npos) {
            end = relative.size();
        }
        const std::string segment = relative.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") {
            return false;
        }
        for (unsigned char c : segment) {
            if (c < 0x20 || c == 0x7f || c == '\\' || c == '%' || c == ':') {
                return false;
            }
        }
        start = end + 1;
    }
    return true;
}

std::optional<WebFiles::File> WebFiles::find(const std::string& relative) const {
    if (!acceptable(relative)) {
        return std::nullopt;
    }
    const std::string name = relative.empty() ? "index.html" : relative;
    std::error_code ec;
    const fs::path real = fs::canonical(fs::path(root_) / name, ec);
    if (ec || !fs::is_regular_file(real, ec)) {
        return std::nullopt;
    }
    const std::string text = real.string();
    if (text.size() <= root_.size() || text.compare(0, root_.size(), root_) != 0 ||
        text[root_.size()] != '/') {
        return std::nullopt; // a link that leads out of the folder
    }
    std::ifstream in(real, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    File file;
    file.body.assign(std::istreambuf_iterator<char>(in), {});
    file.contentType = contentTypeOf(real);
    // Names with the build's content hash in them (slicespin-1a2b3c4d.wasm) never change; the page, its
    // manifest and the service worker are looked at again on every visit so that a new build is found.
    static const std::regex hashed("[^/]*-[0-9a-f]{8,}\\.[a-z]+");
    const bool versioned = std::regex_match(name, hashed);
    file.cacheControl = versioned ? "public, max-age=31536000, immutable" : "no-cache";
    return file;
}

} // namespace devserver
