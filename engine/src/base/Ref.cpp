#include "engine/base/Ref.h"

namespace engine {

void Ref::release() {
    ENGINE_DEBUG_CHECK_MAIN_THREAD("Ref::release");
    if (!ENGINE_CHECK(refs_ > 0, "release of an object that has no reference left")) {
        return;
    }
    if (--refs_ == 0) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    ENGINE_DEBUG_CHECK_MAIN_THREAD("Ref::autorelease");
    AutoreleasePool::current().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::current() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain() {
    // Releasing may autorelease further objects (a destructor that creates one); those wait for the
    // next drain, so swap the list out first.
    std::vector<Ref*> objects;
    objects.swap(objects_);
    for (Ref* object : objects) {
        object->release();
    }
}

} // namespace engine
