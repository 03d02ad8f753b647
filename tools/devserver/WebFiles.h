// The web build's files, served by the game API server under /web/ so that the page and the game's
// requests share one origin. Only regular files inside the folder are served: a path with an empty,
// "." or ".." segment, a backslash, a control character or a '%' left after decoding is refused before
// it reaches the file system, and a file whose real path leaves the folder (a link) is refused too.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace devserver {

class WebFiles {
  public:
    struct File {
        std::string body;
        std::string contentType;
        std::string cacheControl;
        bool gzip = false; // the body is gzip-compressed (Content-Encoding: gzip)
    };

    // root: the folder the web build wrote (scripts/web: build/web/site).
    explicit WebFiles(std::string root);

    // `relative`: the decoded request path after "/web/" ("" is the page itself). Nothing when the
    // path is refused or names no file. With `gzip`, text and the program come compressed (made once
    // per version of the file and kept).
    std::optional<File> find(const std::string& relative, bool gzip = false) const;
    // Whether a path after "/web/" is one that may reach the file system at all.
    static bool acceptable(const std::string& relative);

  private:
    std::string root_; // canonical
    struct Packed {
        long long stamp = 0; // the file's modification time when it was packed
        std::string body;
    };
    mutable std::mutex mutex_;
    mutable std::map<std::string, Packed> packed_;
};

} // namespace devserver
