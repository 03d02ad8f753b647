/*
 * Ties an event name to a callback; init takes both over by move and accepts them as given, empty
 * or not.
 */
#include "engine/core/CustomListener.h"

namespace engine {

CustomListener* CustomListener::create(std::string eventName, Callback callback) {
    return createObject<CustomListener>(std::move(eventName), std::move(callback));
}

bool CustomListener::init(std::string eventName, Callback callback) {
    eventName_ = std::move(eventName);
    callback_ = std::move(callback);
    return true;
}

} // namespace engine
