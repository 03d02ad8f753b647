// Turns a resource name into the absolute, normalised path of the file it names (through
// FileUtils' search paths, or as given when absolute), so that caches keyed by path see one key per
// file however the resource root was written.
#pragma once

#include <string>

namespace engine {

// "" when no such file exists.
std::string resolveAssetPath(const std::string& name);
// The folder of a path, with a trailing '/', or "" for a bare name.
std::string folderOfPath(const std::string& path);

} // namespace engine
