/*
 * Turns a request path into a file's bytes together with its content type, caching rule and, when
 * asked for, a gzip form. The path is first judged as plain text, then resolved on disk and
 * compared with the root, and only after both checks is the file opened. The file is read afresh
 * for each request; only the compressed copies are kept, in a map that concurrent requests share
 * under a mutex. The root is settled once in the constructor, and every later containment check
 * relies on its form.
 */
#include "WebFiles.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <zlib.h>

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

// PNG is left out because its data is already deflated. Unknown extensions count as compressible,
// since they arrive here as application/octet-stream.
bool compressible(const std::string& type) {
    return type.rfind("text/", 0) == 0 || type == "application/wasm" || type == "application/json" ||
           type == "application/manifest+json" || type == "application/octet-stream";
}

std::optional<std::string> gzipped(const std::string& body) {
    z_stream z{};
    // 15 is the largest window and the added 16 makes zlib write a gzip header and trailer instead
    // of its own.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
        return std::nullopt;
    }
    // deflateBound() gives the worst-case size, so a single deflate() call with Z_FINISH can take
    // the whole input without a loop. The string is cut to the real length afterwards.
    std::string out(deflateBound(&z, static_cast<uLong>(body.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
    z.avail_in = static_cast<uInt>(body.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    if (result != Z_STREAM_END) {
        return std::nullopt;
    }
    return out;
}

} // namespace

WebFiles::WebFiles(std::string root) {
    std::error_code ec;
    // The weak form also accepts a folder that does not exist yet. Links in the root are resolved
    // here because find() compares it with fully resolved paths.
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
    // The bound is <= so that the empty piece after a final slash is looked at too: for "js/" the
    // second round starts at 3, equal to the size, finds an empty segment and refuses the path.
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

std::optional<WebFiles::File> WebFiles::find(const std::string& relative, bool gzip) const {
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
    // The character after the prefix must be a slash; otherwise, with the root /srv/site, a file
    // in /srv/site-old would pass the comparison.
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
    // The whole relative name must match and the pattern admits no slash, so a hashed file in a
    // subfolder gets "no-cache".
    const bool versioned = std::regex_match(name, hashed);
    file.cacheControl = versioned ? "public, max-age=31536000, immutable" : "no-cache";
    if (gzip && file.body.size() > 1024 && compressible(file.contentType)) {
        const long long stamp =
            static_cast<long long>(fs::last_write_time(real, ec).time_since_epoch().count());
        // The lock is held while packing, so requests that arrive together for a new file wait and
        // share one result instead of each compressing it.
        std::lock_guard lock(mutex_);
        Packed& packed = packed_[text];
        if (packed.body.empty() || packed.stamp != stamp) {
            if (auto body = gzipped(file.body)) {
                packed = {stamp, std::move(*body)};
            }
        }
        // When packing failed, an entry left from an earlier version has another stamp and is not
        // sent; the plain body read above goes out instead.
        if (!packed.body.empty() && packed.stamp == stamp) {
            file.body = packed.body;
            file.gzip = true;
        }
    }
    return file;
}

} // namespace devserver
