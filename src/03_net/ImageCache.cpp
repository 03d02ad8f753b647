// The picture cache of Server: server-named pictures downloaded once into <writable>/images/, named by
// the URL so that no URL can choose a path outside that folder.
#include "engine/base/Base64.h"
#include "engine/storage/FileUtils.h"
#include "net/Server.h"
#include "net/ServerAnswer.h"

#include <filesystem>
#include <mutex>
#include <openssl/evp.h>
#include <set>

namespace {

// Longest cache file name kept as the URL's Base64; longer URLs are named by their digest.
constexpr std::size_t kMaxEncodedName = 200;

std::string sha256Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// The first time this process uses a cache folder, what a write killed before its rename left there
// (a temporary beside its picture) goes; no write of this process is in flight yet.
void removeTemporariesOnFirstUse(const std::string& dir) {
    static std::mutex mutex;
    static std::set<std::string> cleaned;
    std::lock_guard lock(mutex);
    if (cleaned.insert(dir).second) {
        engine::FileUtils::removeStaleTemporariesIn(dir);
    }
}

} // namespace

std::string Server::getLoaclStoreImagePath(const std::string& url) const {
    const auto& files = engine::FileUtils::shared();
    const std::string dir = files.writablePath() + "images";
    files.createDirectory(dir);
    removeTemporariesOnFirstUse(dir);
    std::string name = engine::base64::encodeUrlSafe(url);
    if (name.size() > kMaxEncodedName) {
        name = "sha256." + sha256Hex(url); // '.' is outside the Base64 alphabet: no clash
    }
    return dir + "/" + name;
}

void Server::downloadImage(const std::string& url, std::function<void(bool, std::string)> callback) {
    if (url.empty()) {
        callback(false, "");
        return;
    }
    const std::string path = getLoaclStoreImagePath(url);
    if (isRegularFile(path)) {
        callback(true, path);
        return;
    }
    OutgoingRequest request;
    request.url = url;
    send(std::move(request), Reading::Bytes, kMaxImageBytes,
         answered(std::move(callback), {false, ""},
                  [this, url](Reply reply, const std::function<void(bool, std::string)>& callback) {
                      // An error page is not a picture: only a 2xx answer with a body is kept.
                      if (!reply.transferOk || reply.status < 200 || reply.status > 299 ||
                          reply.body.empty()) {
                          callback(false, "");
                          return;
                      }
                      const std::string target = getLoaclStoreImagePath(url);
                      if (!engine::FileUtils::shared().writeBytesAtomically(target, reply.body.data(),
                                                                            reply.body.size())) {
                          callback(false, "");
                          return;
                      }
                      callback(true, target);
                  }));
}
