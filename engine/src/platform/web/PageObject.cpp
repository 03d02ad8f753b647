/*
 * Calls methods of a global page object from C++ by name. The target is looked up in globalThis on
 * every call, so the object may appear or change at run time. A missing target or a throwing
 * method becomes a false or an empty optional, and a throw is also logged to the console.
 */
#include "engine/platform/web/PageObject.h"

#include <cstdlib>
#include <emscripten.h>

// clang-format off
EM_JS(int, slice_page_has, (const char* object, const char* method), {
    var target = globalThis[UTF8ToString(object)];
    return target && typeof target[UTF8ToString(method)] === "function" ? 1 : 0;
});

EM_JS(int, slice_page_call, (const char* object, const char* method, const char* args), {
    var name = UTF8ToString(method);
    try {
        var target = globalThis[UTF8ToString(object)];
        if (!target || typeof target[name] !== "function") {
            return 0;
        }
        // The text must parse to an array, which is spread into arguments: [1,"a"] calls the
        // method with 1 and "a". Text that does not parse throws and ends in the catch below.
        target[name].apply(target, JSON.parse(UTF8ToString(args)));
        return 1;
    } catch (e) {
        console.error("platform call " + name + " threw: " + e);
        return 0;
    }
});

// A malloc'ed UTF-8 copy of the result, or 0.
EM_JS(char*, slice_page_call_string, (const char* object, const char* method), {
    var name = UTF8ToString(method);
    try {
        var target = globalThis[UTF8ToString(object)];
        if (!target || typeof target[name] !== "function") {
            return 0;
        }
        var result = target[name].call(target);
        // Only null and undefined count as no result; false comes back as the text "false".
        if (result === null || result === undefined) {
            return 0;
        }
        var text = String(result);
        // lengthBytesUTF8 leaves out the terminating zero, hence the extra byte.
        var size = lengthBytesUTF8(text) + 1;
        var copy = _malloc(size);
        stringToUTF8(text, copy, size);
        return copy;
    } catch (e) {
        console.error("platform call " + name + " threw: " + e);
        return 0;
    }
});
// clang-format on

namespace engine {

bool PageObject::has(const std::string& method) const {
    return slice_page_has(name_.c_str(), method.c_str()) != 0;
}

bool PageObject::call(const std::string& method, const std::string& argumentsJson) const {
    return slice_page_call(name_.c_str(), method.c_str(), argumentsJson.c_str()) != 0;
}

std::optional<std::string> PageObject::callString(const std::string& method) const {
    char* copy = slice_page_call_string(name_.c_str(), method.c_str());
    if (copy == nullptr) {
        return std::nullopt;
    }
    std::string text(copy);
    // The copy belongs to this side, and text already holds its own characters.
    std::free(copy);
    return text;
}

} // namespace engine
