/*
 * Loads pictures in the background, shrunk to a requested size, and keeps the resulting textures
 * up to a byte budget, dropping the least recently used first. A load is answered at once from the
 * cache or becomes a job; decode produces the pixels and posts them to the main queue, where
 * finished makes the texture and runs the waiting callbacks. The entries, use order and waiting
 * lists have no lock, so they must be used only from the thread that drains that queue.
 */
#include "engine/assets/PictureCache.h"

#include "engine/base/Log.h"
#include "engine/base/MainQueue.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Held by shared_ptr from the cache, the thread and each posted completion, so it can outlive the
// cache. The mutex guards jobs, stopping and owner.
struct PictureCache::Worker {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;
    bool stopping = false;
    PictureCache* owner = nullptr; // null once the cache is gone: completions then do nothing
    std::thread thread;
};

namespace {

std::string keyOf(const std::string& path, ImageSize pixels) {
    return std::to_string(pixels.width) + "x" + std::to_string(pixels.height) + ":" + path;
}

} // namespace

PictureCache& PictureCache::shared() {
    static PictureCache cache;
    return cache;
}

PictureCache::PictureCache() : worker_(std::make_shared<Worker>()) {
    worker_->owner = this;
#if !defined(__EMSCRIPTEN__) // a browser page has no threads: load() posts each decoding instead
    worker_->thread = std::thread([worker = worker_] {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(worker->mutex);
                // The predicate is tested before sleeping, so a job queued before the thread gets
                // here is not missed.
                worker->wake.wait(lock, [&] { return worker->stopping || !worker->jobs.empty(); });
                // Tested before taking a job, so jobs still queued at shutdown are dropped.
                if (worker->stopping) {
                    return;
                }
                job = std::move(worker->jobs.front());
                worker->jobs.pop_front();
            }
            // Runs with the mutex released, so load can queue more jobs during a slow decoding.
            decode(worker, std::move(job));
        }
    });
#endif
}

void PictureCache::decode(const std::shared_ptr<Worker>& worker, Job job) {
    std::optional<DecodedImage> image = Image::decodeFile(job.path);
    if (image) {
        image = Image::shrunkToFit(std::move(*image), job.pixels);
    }
    // Shared so that copying the posted closure copies a pointer, not the pixels.
    auto shared = std::make_shared<std::optional<DecodedImage>>(std::move(image));
    MainQueue::shared().post([worker, key = std::move(job.key), shared] {
        PictureCache* owner = nullptr;
        {
            std::lock_guard lock(worker->mutex); // the cache's destructor clears owner under it
            owner = worker->owner;
        }
        if (owner != nullptr) {
            owner->finished(key, std::move(*shared));
        }
    });
}

// The lock must be released before join, since the thread needs it to see stopping. Join waits for
// a decoding already under way.
PictureCache::~PictureCache() {
    {
        std::lock_guard lock(worker_->mutex);
        worker_->stopping = true;
        worker_->owner = nullptr;
    }
    worker_->wake.notify_all();
    if (worker_->thread.joinable()) {
        worker_->thread.join();
    }
}

void PictureCache::load(const std::string& path, ImageSize pixels, Done done) {
    if (!done) {
        return;
    }
    // shrunkToFit leaves a picture at full size for an empty box, so sizes below 1 are raised to
    // 1.
    pixels.width = std::max(1, pixels.width);
    pixels.height = std::max(1, pixels.height);
    const std::string key = keyOf(path, pixels);
    if (auto it = entries_.find(key); it != entries_.end()) {
        // Splicing moves the list node without invalidating the iterator stored in the entry.
        recent_.splice(recent_.begin(), recent_, it->second.use);
        RefPtr<Texture> texture = it->second.texture; // the callback may clear the cache
        done(texture.get());
        return;
    }
    auto [waiting, first] = waiting_.try_emplace(key);
    waiting->second.push_back(std::move(done));
    if (!first) {
        return; // the same picture at the same size is on its way
    }
#if defined(__EMSCRIPTEN__)
    // One decoding per drain of the main queue, so that a list of pictures does not hold one frame.
    MainQueue::shared().post(
        [worker = worker_, job = Job{key, path, pixels}]() mutable { decode(worker, std::move(job)); });
#else
    {
        std::lock_guard lock(worker_->mutex);
        worker_->jobs.push_back({key, path, pixels});
    }
    worker_->wake.notify_one();
#endif
}

void PictureCache::finished(const std::string& key, std::optional<DecodedImage> image) {
    auto waiting = waiting_.find(key);
    std::vector<Done> callbacks;
    if (waiting != waiting_.end()) {
        // The list is taken out and erased before any callback runs, so a callback that loads the
        // same key again cannot alter the list being walked.
        callbacks = std::move(waiting->second);
        waiting_.erase(waiting);
    }
    RefPtr<Texture> texture;
    if (image) {
        texture = Texture::createWithPixels(image->width, image->height, std::move(image->rgba));
    }
    // A failure is not remembered: the callbacks get null and a later load tries again.
    if (texture) {
        const std::size_t bytes = static_cast<std::size_t>(texture->pixelsWide()) *
                                  static_cast<std::size_t>(texture->pixelsHigh()) * 4;
        recent_.push_front(key);
        entries_[key] = Entry{texture, bytes, recent_.begin()};
        bytes_ += bytes;
        trim();
    }
    for (auto& done : callbacks) {
        done(texture.get());
    }
}

// With a budget of 100, adding 50 bytes to an older 60 makes 110, so the older picture goes and 50
// remain.
void PictureCache::trim() {
    // The newest picture stays even when it alone is over the budget: it is about to be shown.
    while (bytes_ > budget_ && recent_.size() > 1) {
        auto it = entries_.find(recent_.back());
        recent_.pop_back();
        if (it != entries_.end()) {
            bytes_ -= it->second.bytes;
            entries_.erase(it);
        }
    }
}

void PictureCache::setBudget(std::size_t bytes) {
    budget_ = bytes;
    trim();
}

// Requests still waiting are kept, so their pictures enter the cache when they arrive.
void PictureCache::clear() {
    entries_.clear();
    recent_.clear();
    bytes_ = 0;
}

} // namespace engine
