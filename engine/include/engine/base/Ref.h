// Intrusive reference counting for engine objects, the autorelease pool that holds newly created
// objects until the end of the frame, and RefPtr for counted holds in our own code.
#pragma once

#include "engine/base/Assert.h"

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace engine {

class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    // Counting is not atomic: objects are counted on the main thread only (checked in debug builds).
    void retain() {
        ENGINE_DEBUG_CHECK_MAIN_THREAD("Ref::retain");
        ++refs_;
    }
    // Drops one reference; the object is deleted when none is left.
    void release();
    // Hands one reference to the current autorelease pool, which releases it when drained.
    Ref* autorelease();
    unsigned referenceCount() const { return refs_; }

  protected:
    Ref() = default;
    virtual ~Ref() = default;

  private:
    unsigned refs_ = 1;
};

// Objects autoreleased since the last drain. The director drains it once per frame, after the frame's
// work and before drawing; only the main thread uses it.
class AutoreleasePool {
  public:
    static AutoreleasePool& current();
    void add(Ref* object) { objects_.push_back(object); }
    void drain();
    std::size_t size() const { return objects_.size(); }

  private:
    std::vector<Ref*> objects_;
};

// Two-phase construction: allocate, run init(args...), autorelease; null when init fails.
// Classes make init accessible to this function (public, or `friend` it).
template <class T, class... Args> T* createObject(Args&&... args) {
    T* object = new (std::nothrow) T();
    if (object != nullptr && object->init(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// A counted hold on a Ref-derived object.
template <class T> class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : p_(p) {
        if (p_) {
            p_->retain();
        }
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U> RefPtr(const RefPtr<U>& o) : RefPtr(static_cast<T*>(o.get())) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    void reset() {
        if (p_) {
            std::exchange(p_, nullptr)->release();
        }
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const RefPtr& o) const { return p_ == o.p_; }
    bool operator==(const T* o) const { return p_ == o; }

  private:
    T* p_ = nullptr;
};

} // namespace engine
