/*
 * Creates touch listeners through the createObject helper that other types share.
 */
#include "engine/core/TouchListener.h"

namespace engine {

TouchListener* TouchListener::create() {
    return createObject<TouchListener>();
}

} // namespace engine
