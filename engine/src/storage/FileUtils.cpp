/*
 * Finds, reads and safely replaces files for the engine. Relative names are resolved against the
 * resource root and an ordered list of search folders, and reads go through that lookup unless a
 * path is given directly. Writes fill a temporary file beside the target and rename it into place;
 * leftovers from interrupted writes are recognised by their name pattern and removed. The writable
 * folder is created on demand, and a hook shared across the process lets tests make single steps
 * of a write fail.
 */
#include "engine/storage/FileUtils.h"

#if defined(__EMSCRIPTEN__)
#include "web/PageStorage.h"
#endif

#include "engine/base/Log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine {
namespace {

// A function-local static is built on first use, so it works even when called during another
// file's static initialisation. This mutex guards the hook in faultSlot.
std::mutex& faultMutex() {
    static std::mutex m;
    return m;
}

FileUtils::WriteFault& faultSlot() {
    static FileUtils::WriteFault hook;
    return hook;
}

// True when the test hook asks this step to fail; errno is then set as a failing call would.
bool injectedFault(FileUtils::WriteStep step, const std::string& path) {
    FileUtils::WriteFault hook;
    {
        // The hook is copied under the lock but called outside it, so a hook that replaces itself
        // through setWriteFaultForTesting does not deadlock.
        std::lock_guard lock(faultMutex());
        hook = faultSlot();
    }
    if (hook && hook(step, path)) {
        errno = EIO;
        return true;
    }
    return false;
}

bool isRegularFile(const std::string& path) {
    // With an error code a missing or unreachable path yields false instead of an exception.
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

std::string join(const std::string& dir, const std::string& name) {
    if (dir.empty()) {
        return name;
    }
    if (dir.back() == '/') {
        return dir + name;
    }
    return dir + "/" + name;
}

// A relative XDG_DATA_HOME is ignored. With HOME set to /home/u the result is
// /home/u/.local/share/slicespin/, and with neither variable usable the folder goes under the
// system's temporary directory.
std::string defaultWritablePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base;
    if (xdg != nullptr && xdg[0] == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        base = join(home, ".local/share");
    } else {
        base = fs::temp_directory_path().string();
    }
    return join(base, "slicespin/");
}

// An empty result object means the file could not be opened or read, while an empty file gives an
// empty container. The empty path is refused first because that is how fullPathForFilename reports
// a file it did not find.
template <class Container> std::optional<Container> readWhole(const std::string& path) {
    if (path.empty()) {
        return std::nullopt;
    }
    try {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            return std::nullopt;
        }
        Container out{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (in.bad()) {
            return std::nullopt;
        }
        return out;
    } catch (const std::ios_base::failure&) {
        return std::nullopt; // the stream buffer reports a read error (EIO, EISDIR) by throwing
    }
}

void logErrno(const char* what, const std::string& path) {
    logError(std::string("file: ") + what + " " + path + ": " + std::strerror(errno));
}

} // namespace

FileUtils& FileUtils::shared() {
    static FileUtils instance;
    return instance;
}

FileUtils::FileUtils() : writablePath_(defaultWritablePath()) {}

void FileUtils::setResourceRoot(std::string dir) {
    resourceRoot_ = dir.empty() ? "." : std::move(dir);
    // Raised here and in setSearchPaths, the two places that change what a relative name resolves
    // to.
    ++lookupGeneration_;
}

const std::string& FileUtils::resourceRoot() const {
    return resourceRoot_;
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    searchPaths_ = std::move(paths);
    ++lookupGeneration_;
}

const std::vector<std::string>& FileUtils::searchPaths() const {
    return searchPaths_;
}

// Tries the folders in list order and returns the first regular file. With root "res" and paths
// "hd" and "sd", a.png is looked for as res/hd/a.png, then res/sd/a.png. Once search paths are
// set, the root itself is no longer tried on its own.
std::string FileUtils::resolveRelative(const std::string& name) const {
    if (searchPaths_.empty()) {
        std::string candidate = join(resourceRoot_, name);
        return isRegularFile(candidate) ? candidate : std::string();
    }
    for (const auto& dir : searchPaths_) {
        std::string base = (!dir.empty() && dir.front() == '/') ? dir : join(resourceRoot_, dir);
        std::string candidate = join(base, name);
        if (isRegularFile(candidate)) {
            return candidate;
        }
    }
    return {};
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) {
        return {};
    }
    // Absolute names bypass the root and the search paths.
    if (name.front() == '/') {
        return isRegularFile(name) ? name : std::string();
    }
    return resolveRelative(name);
}

bool FileUtils::isFileExist(const std::string& name) const {
    return !fullPathForFilename(name).empty();
}

std::optional<std::string> FileUtils::readText(const std::string& name) const {
    return readWhole<std::string>(fullPathForFilename(name));
}

std::optional<std::vector<uint8_t>> FileUtils::readBytes(const std::string& name) const {
    return readWhole<std::vector<uint8_t>>(fullPathForFilename(name));
}

std::optional<std::string> FileUtils::readTextAt(const std::string& path) {
    return readWhole<std::string>(path);
}

void FileUtils::setWritablePath(std::string dir) {
    if (dir.empty()) {
        dir = defaultWritablePath();
    }
    // The stored path ends in a slash, so a file name can be appended directly.
    if (dir.back() != '/') {
        dir.push_back('/');
    }
    writablePath_ = std::move(dir);
    writableReady_ = createDirectory(writablePath_);
}

const std::string& FileUtils::writablePath() const {
    // Created on first use, and tried again on each call until it succeeds. The path is returned
    // even if creation failed.
    if (!writableReady_) {
        writableReady_ = createDirectory(writablePath_);
    }
    return writablePath_;
}

bool FileUtils::createDirectory(const std::string& path) const {
    if (path.empty()) {
        return false;
    }
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        return true; // the usual case (the image cache asks for every picture): one look, no mkdir
    }
    // One mkdir per missing component, so that each folder made here is owner-only from the start
    // (std::filesystem creates them 0777 less the umask).
    fs::path built;
    // The parts of "/a/b" are "/", "a" and "b", so built grows through "/", "/a" and "/a/b".
    for (const auto& part : fs::path(path)) {
        built /= part;
        // Folders that exist are passed over: the root itself answers EINVAL rather than EEXIST in
        // the browser's file system.
        if (part.empty() || part == "." || part == ".." || fs::is_directory(built, ec)) {
            continue;
        }
        // EEXIST covers another process creating the folder in the meantime. Other errors end the
        // loop, and the check after it decides the result.
        if (::mkdir(built.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
            break;
        }
    }
    if (fs::is_directory(path, ec)) {
        return true;
    }
    logError("file: cannot create directory " + path);
    return false;
}

namespace {

// The temporary name an atomic write of `target` uses: ".<file name>.tmp-" and six characters.
std::string temporaryPrefix(const fs::path& target) {
    std::string name(1, '.');
    name.append(target.filename().string()).append(".tmp-");
    return name;
}

} // namespace

// Writes a temporary file, syncs it, closes it and renames it over the target, so readers see
// either the old content or the complete new one. With size 0 the write loop is skipped and the
// file becomes empty.
bool FileUtils::writeBytesAtomically(const std::string& path, const void* data, std::size_t size) const {
    if (path.empty() || path.back() == '/') {
        logError("file: no file name to write: '" + path + "'");
        return false;
    }
    fs::path target(path);
    // (Built by appending: GCC 12 gives a false -Wrestrict warning for short literals joined by +.)
    std::string folder = target.has_parent_path() ? target.parent_path().string() : std::string(1, '.');
    // The temporary file lives in the same folder so that the rename never crosses file systems.
    std::string name = temporaryPrefix(target).append("XXXXXX");
    std::string temp = join(folder, name);
    // mkstemp overwrites the six X characters in place, so it needs a writable, null-terminated
    // buffer.
    std::vector<char> pattern(temp.begin(), temp.end());
    pattern.push_back('\0');

    int fd = injectedFault(WriteStep::Create, path) ? -1 : ::mkstemp(pattern.data());
    if (fd < 0) {
        logErrno("cannot create a temporary file for", path);
        return false;
    }
    temp = pattern.data();
    // Logs before cleaning up, because close and unlink may change errno.
    auto fail = [&](const char* what) {
        logErrno(what, path);
        if (fd >= 0) {
            ::close(fd);
        }
        ::unlink(temp.c_str());
        return false;
    };

    ::fchmod(fd, S_IRUSR | S_IWUSR);
    const char* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        if (injectedFault(WriteStep::Write, path)) {
            return fail("cannot write");
        }
        // A write may accept only part: if 600 of 1000 bytes are taken, the next round starts at
        // byte 600 with 400 left.
        ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return fail("cannot write");
        }
        done += static_cast<std::size_t>(n);
    }
    // The data must be on disk before the rename; otherwise a crash could leave the target's name
    // on an incomplete file.
    if (injectedFault(WriteStep::Sync, path) || ::fsync(fd) != 0) {
        return fail("cannot sync");
    }
    if (::close(fd) != 0) {
        // The descriptor counts as gone even when close fails, so fail must not close it a second
        // time.
        fd = -1;
        return fail("cannot close");
    }
    fd = -1;
    if (injectedFault(WriteStep::Rename, path) || ::rename(temp.c_str(), path.c_str()) != 0) {
        return fail("cannot replace");
    }
    // The rename is only durable once the folder's entry is on disk.
    int dirFd =
        injectedFault(WriteStep::SyncFolder, path) ? -1 : ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    // The target already has its new content at this point; false only means that the replacement
    // may not survive a crash.
    if (dirFd < 0 || ::fsync(dirFd) != 0) {
        logErrno("cannot sync the folder of", path);
        if (dirFd >= 0) {
            ::close(dirFd);
        }
        return false;
    }
    ::close(dirFd);
#if defined(__EMSCRIPTEN__)
    pageFileWritten(path); // the page keeps the data folder in IndexedDB
#endif
    return true;
}

namespace {

constexpr std::size_t kRandomPart = 6; // mkstemp's XXXXXX

// Unlinks the regular files of folder whose names `matches`; how many.
template <class Match> int removeFilesIn(const fs::path& folder, Match matches) {
    int removed = 0;
    std::error_code ec;
    // A folder that cannot be opened sets ec, so the loop does not start and the count is 0.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!matches(name) || !it->is_regular_file(ec)) {
            continue;
        }
        if (::unlink(it->path().c_str()) == 0) {
            ++removed;
        }
    }
    return removed;
}

} // namespace

// Call this only while no write of the same path is running, since its live temporary would match
// too.
int FileUtils::removeStaleTemporaries(const std::string& path) {
    const fs::path target(path);
    if (path.empty() || !target.has_filename()) {
        return 0;
    }
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string prefix = temporaryPrefix(target);
    const int removed = removeFilesIn(folder, [&](const std::string& name) {
        // The exact length keeps other files out: for "save" the prefix ".save.tmp-" has 10
        // characters, so only names of 16 qualify.
        return name.size() == prefix.size() + kRandomPart && name.compare(0, prefix.size(), prefix) == 0;
    });
    if (removed > 0) {
        logWarning("file: removed " + std::to_string(removed) + " unfinished write(s) of " + path);
    }
    return removed;
}

int FileUtils::removeStaleTemporariesIn(const std::string& folder) {
    if (folder.empty()) {
        return 0;
    }
    // ".<file name>.tmp-" and six characters, for any file name.
    static const std::string kMarker = ".tmp-";
    const int removed = removeFilesIn(folder, [](const std::string& name) {
        // The position where the marker must begin, counted from the end: ".save.tmp-Ab12Cd" has
        // 16 characters, so 16 - 5 - 6 = 5. The length test below also demands at least one
        // character of file name after the dot.
        const std::size_t marker = name.size() >= kMarker.size() + kRandomPart
                                       ? name.size() - kMarker.size() - kRandomPart
                                       : std::string::npos;
        return name.size() > 1 + kMarker.size() + kRandomPart && name[0] == '.' &&
               marker != std::string::npos && name.compare(marker, kMarker.size(), kMarker) == 0;
    });
    if (removed > 0) {
        logWarning("file: removed " + std::to_string(removed) + " unfinished write(s) in " + folder);
    }
    return removed;
}

// Replaces the hook for the whole process; an empty one turns fault injection off.
void FileUtils::setWriteFaultForTesting(WriteFault hook) {
    std::lock_guard lock(faultMutex());
    faultSlot() = std::move(hook);
}

} // namespace engine
