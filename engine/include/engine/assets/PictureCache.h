// Pictures from files that are not the game's own (downloaded ones): read and decoded on a worker
// thread, scaled down to the pixel size they are shown at, and kept in memory under a byte budget,
// least recently used out. A picture whose header claims a huge size costs its decode on the worker
// once and then only what it is shown at.
#pragma once

#include "engine/assets/Image.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class PictureCache {
  public:
    static constexpr std::size_t kDefaultBudget = std::size_t{32} << 20;

    // The texture, or null when the file is missing or does not decode. On the main thread.
    using Done = std::function<void(Texture*)>;

    static PictureCache& shared();
    PictureCache();
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The picture at `path` scaled down (never up, keeping its proportions) to fit `pixels`: at once
    // when it is cached at that size, otherwise once the worker has decoded it (through the main
    // queue). Main thread only.
    void load(const std::string& path, ImageSize pixels, Done done);

    // Bytes of pixels the cache may hold; the least recently used pictures go beyond it (a picture
    // still shown stays alive through its sprite's reference).
    void setBudget(std::size_t bytes);
    std::size_t budget() const { return budget_; }
    std::size_t bytes() const { return bytes_; }
    std::size_t size() const { return entries_.size(); }
    // Drops every cached picture (a decode in flight still completes).
    void clear();

  private:
    struct Job {
        std::string key;
        std::string path;
        ImageSize pixels;
    };
    struct Entry {
        RefPtr<Texture> texture;
        std::size_t bytes = 0;
        std::list<std::string>::iterator use; // place in recent_
    };
    struct Worker; // the thread, its queue and the token completions check
    // Decodes one picture at the size it is shown at and posts it to the cache on the main thread (on
    // the worker thread; in a browser page, which has no threads, on a later drain of the main queue).
    static void decode(const std::shared_ptr<Worker>& worker, Job job);

    void finished(const std::string& key, std::optional<DecodedImage> image);
    void trim();

    std::size_t budget_ = kDefaultBudget;
    std::size_t bytes_ = 0;
    std::map<std::string, Entry> entries_;
    std::list<std::string> recent_;                    // most recently used first
    std::map<std::string, std::vector<Done>> waiting_; // decodes in flight, by key
    std::shared_ptr<Worker> worker_;
};

} // namespace engine
