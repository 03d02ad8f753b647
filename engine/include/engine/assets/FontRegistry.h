// Resolves the font names the game uses to font files on this machine. The mapping lives with the
// resources ("fonts.json": {"<font name>": "<path>", ..., "default": "<path>"}); names it does not
// know are tried as files, and anything unresolvable falls back to the default font with a message.
#pragma once

#include <map>
#include <set>
#include <string>

namespace engine {

class FontRegistry {
  public:
    static FontRegistry& shared();

    // Reads a mapping file through the search paths (relative paths inside it resolve against the
    // file's folder). Replaces earlier entries of the same names. False with a message when the file
    // is missing or malformed.
    bool loadMapping(const std::string& name = "fonts.json");
    void setMapping(const std::string& fontName, const std::string& path);
    void setDefaultFont(const std::string& path);
    void clear();

    // An existing font file for the name: the mapped file, else the name itself as a file (absolute
    // or through the search paths), else the default. "" only when not even a default exists. The
    // mapping file is loaded on first use when nothing was configured.
    std::string resolve(const std::string& fontName);
    // Whether the name resolves without falling back.
    bool isKnown(const std::string& fontName);
    std::string defaultFontPath();

  private:
    void ensureLoaded();
    std::string resolveUncached(const std::string& fontName);
    std::map<std::string, std::string> mapping_;
    std::string default_;
    std::set<std::string> warned_;
    std::map<std::string, std::string> resolved_; // answers so far; cleared when the mapping changes
    bool loaded_ = false;
};

} // namespace engine
