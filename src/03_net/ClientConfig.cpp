/*
 * Builds the client's settings in layers: load() merges the defaults file and then an optional
 * override into the same object, so the second replaces just the members it names. mergeFile()
 * reads the text, and merge() checks it on a copy that replaces the object only when every known
 * member passed. Error text gains the file's path on its way up to load(), which logs it.
 */
#include "net/ClientConfig.h"

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "model/JsonRead.h"

namespace {

bool isHttpUrl(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

// Request paths are appended to the base URLs, so a trailing '/' would double.
std::string withoutTrailingSlash(std::string url) {
    while (url.size() > 1 && url.back() == '/' && url.compare(url.size() - 3, 3, "://") != 0) {
        url.pop_back();
    }
    return url;
}

} // namespace

ClientConfig& ClientConfig::shared() {
    static ClientConfig config;
    return config;
}

bool ClientConfig::merge(std::string_view jsonText, std::string* error) {
    auto fail = [error](std::string why) {
        if (error != nullptr) {
            *error = std::move(why);
        }
        return false;
    };
    const auto doc = jsonread::parse(jsonText);
    if (!doc || !doc->is_object()) {
        return fail("the configuration is not a JSON object");
    }
    ClientConfig next = *this;
    struct Text {
        const char* key;
        std::string* target;
        bool url;
    };
    // The targets point into `next`, so a failure halfway through the table leaves the object
    // itself untouched.
    const Text texts[] = {
        {"apiBaseUrl", &next.apiBaseUrl, true},          {"promoBaseUrl", &next.promoBaseUrl, true},
        {"shareBaseUrl", &next.shareBaseUrl, true},      {"publicKey", &next.publicKey, false},
        {"guestProofHead", &next.guestProofHead, false}, {"guestProofTail", &next.guestProofTail, false},
    };
    for (const auto& t : texts) {
        if (!doc->contains(t.key)) {
            continue;
        }
        if (!jsonread::readString(*doc, t.key, *t.target)) {
            return fail(std::string("\"") + t.key + "\" must be a string");
        }
        if (t.url && !isHttpUrl(*t.target)) {
            return fail(std::string("\"") + t.key + "\" must be an http:// or https:// URL");
        }
    }
    if (doc->contains("aesFiller")) {
        std::string filler;
        // size() counts bytes, so a single character beyond ASCII, two or more bytes in UTF-8, is
        // refused.
        if (!jsonread::readString(*doc, "aesFiller", filler) || filler.size() != 1) {
            return fail("\"aesFiller\" must be a string of one character");
        }
        next.aesFiller = filler[0];
    }
    // shareBaseUrl is not trimmed and keeps a trailing '/'.
    next.apiBaseUrl = withoutTrailingSlash(next.apiBaseUrl);
    next.promoBaseUrl = withoutTrailingSlash(next.promoBaseUrl);
    *this = std::move(next);
    return true;
}

bool ClientConfig::mergeFile(const std::string& path, std::string* error) {
    const auto text = engine::FileUtils::shared().readText(path);
    if (!text) {
        if (error != nullptr) {
            *error = "cannot read " + path;
        }
        return false;
    }
    std::string why;
    if (!merge(*text, &why)) {
        if (error != nullptr) {
            *error = path + ": " + why;
        }
        return false;
    }
    return true;
}

bool ClientConfig::load(const std::string& overridePath, std::string* error) {
    // Set before any reading, so a failed load counts as well and ensureLoaded() does not try
    // again.
    loaded_ = true;
    std::string why;
    bool ok = mergeFile(kDefaultsFile, &why);
    // The override is read only after the defaults succeeded; if it then fails, the merged
    // defaults remain.
    if (ok && !overridePath.empty()) {
        ok = mergeFile(overridePath, &why);
    }
    if (!ok) {
        engine::logError("client configuration: " + why);
        if (error != nullptr) {
            *error = why;
        }
    }
    return ok;
}

void ClientConfig::ensureLoaded() {
    if (!loaded_) {
        load();
    }
}
