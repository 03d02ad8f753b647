// File access for the game: packaged resources found through an ordered list of search paths under a
// resource root, and a writable directory (settings, downloaded images) with durable atomic writes.
// Used from the main thread; the resolving and reading calls only read state and may run anywhere
// once start-up has configured the paths.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
  public:
    static FileUtils& shared();

    FileUtils();

    // Relative search paths resolve against the resource root (default: the current directory, ".").
    void setResourceRoot(std::string dir);
    const std::string& resourceRoot() const;
    // Replaces the whole list; searched in order. With an empty list names resolve against the root.
    void setSearchPaths(std::vector<std::string> paths);
    const std::vector<std::string>& searchPaths() const;
    // Bumped whenever the resource root or the search paths change, so a name resolved earlier is
    // known to be stale.
    unsigned lookupGeneration() const { return lookupGeneration_; }

    // Absolute names are returned as they are when the file exists; otherwise the first
    // <search path>/<name> that is an existing regular file; "" when none.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    [[nodiscard]] std::optional<std::string> readText(const std::string& name) const;
    std::optional<std::vector<uint8_t>> readBytes(const std::string& name) const;
    // The file at this exact path (no search paths); nullopt when it cannot be opened or read.
    [[nodiscard]] static std::optional<std::string> readTextAt(const std::string& path);

    // The directory is created (with parents, owner-only) when missing; a trailing '/' is added.
    void setWritablePath(std::string dir);
    // Defaults to $XDG_DATA_HOME/slicespin/ (or ~/.local/share/slicespin/), created on first use.
    const std::string& writablePath() const;

    // With parents; true when it exists after. The folders it creates are readable by their owner only
    // (0700): they hold the player's settings and tokens. Folders that exist already are left as they are.
    bool createDirectory(const std::string& path) const;
    // Writes a temporary file beside `path` (owner-only permissions), fsyncs it, renames it over
    // `path` and fsyncs the folder, so a reader sees either the old or the new content, never a part.
    [[nodiscard]] bool writeBytesAtomically(const std::string& path, const void* data,
                                            std::size_t size) const;
    // Deletes the temporary files that atomic writes of `path` left behind when the process died
    // between creating and renaming them. Call it before this process writes `path`: a write in flight
    // loses its temporary. Returns how many were removed.
    static int removeStaleTemporaries(const std::string& path);
    // The same for every file of `folder` (a cache whose files are each written atomically). Call it
    // before this process writes into the folder.
    static int removeStaleTemporariesIn(const std::string& folder);

    // Test seam: a hook asked before each step of an atomic write; returning true makes that step
    // fail as if the system call had. An empty function removes it.
    enum class WriteStep { Create, Write, Sync, Rename, SyncFolder };
    using WriteFault = std::function<bool(WriteStep step, const std::string& path)>;
    static void setWriteFaultForTesting(WriteFault hook);

  private:
    std::string resolveRelative(const std::string& name) const;

    std::string resourceRoot_ = ".";
    std::vector<std::string> searchPaths_;
    unsigned lookupGeneration_ = 0;
    mutable std::string writablePath_;
    mutable bool writableReady_ = false;
};

} // namespace engine
