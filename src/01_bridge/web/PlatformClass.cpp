// The web host's platform side: the page's object `slicespinPlatform` (host/web/platform.js), whose
// methods carry the Java platform class's names and take the same arguments. The JNI signatures the
// bridge passes are not needed here: a JavaScript method takes what it is given.
#include "bridge/PlatformClass.h"

#include "engine/platform/web/PageObject.h"

#include <nlohmann/json.hpp>

namespace qn {

namespace {

const engine::PageObject& page() {
    static const engine::PageObject object("slicespinPlatform");
    return object;
}

} // namespace

bool PlatformClass::canCall(const char* name, const char*) {
    return page().has(name);
}

bool PlatformClass::callVoid(const char* name, const char*, std::initializer_list<Arg> args) {
    nlohmann::json values = nlohmann::json::array();
    for (const Arg& arg : args) {
        switch (arg.kind) {
        case Arg::Kind::String:
            values.push_back(std::string(arg.text));
            break;
        case Arg::Kind::Int:
            values.push_back(arg.integer);
            break;
        case Arg::Kind::Float:
            values.push_back(arg.real);
            break;
        }
    }
    // Text that is not UTF-8 is replaced rather than refused, as the JNI path's conversion does.
    return page().call(name, values.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

std::string PlatformClass::callString(const char* name) {
    return page().callString(name).value_or("");
}

bool PlatformClass::callBool(const char* name) {
    return page().callString(name).value_or("") == "true";
}

bool PlatformClass::registerNatives() {
    // The page reaches the exported entry points (web/PageEntryPoints.cpp) by their names.
    return page().has("android_platform_install");
}

} // namespace qn
