#include "engine/base/Ref.h"

#include <cassert>

namespace engine {

void Ref::release() {
    assert(refs_ > 0);
    if (--refs_ == 0) {
        delete this;
    }
}

Ref* Ref::autorelease() {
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
