// The web build's files, served by the game API server under /web/ so that the page and the game's
// requests share one origin. Only regular files inside the folder are served: a path with an empty,
// "." or ".." segment, a backslash, a control character or a '%' left after decoding is refused before
// it reaches the file system, and a file whose real path leaves the folder (a link) is refused too.
#pragma once

#include <optional>
#include <string>

namespace devserver {

class WebFiles {
  public:
    struct File {
        std::string body;
        std::string contentType;
        std::string cacheControl;
    };

    // root: the folder the web build wrote (scripts/web: build/web/site).
    explicit WebFiles(std::string root);

    // `relative`: the decoded request path after "/web/" ("" is the page itself). Nothing when the
    // path is refused or names no file.
    std::optional<File> find(const std::string& relative) const;
    // Whether a path after "/web/" is one that may reach the file system at all.
    static bool acceptable(const std::string& relative);

  private:
    std::string root_; // canonical
};

} // namespace devserver
