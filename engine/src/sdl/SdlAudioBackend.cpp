/*
 * Decodes sound files through SDL_mixer and plays them on a fixed number of channels. The
 * constructor brings up the audio system, the mp3 decoder and the device in that order, and sets
 * open_ only once the device is open; without it no chunk is handed out, so loading and playing
 * return false. Both go through one lookup, which keeps each decoded chunk under its path until
 * the destructor frees it.
 */
#include "engine/sdl/SdlAudioBackend.h"

#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#if !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

namespace engine {
namespace {

extern "C" void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// SDL loads ALSA's library at run time; loading it first (and keeping it) lets its error handler be
// replaced before SDL opens a device. Without the library (or in a browser) there is nothing to silence.
#if defined(__EMSCRIPTEN__)
void silenceAlsa() {}
#else
void silenceAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    // The static makes this run once per process, however many backends are built.
    static const bool done = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
        if (alsa == nullptr) {
            return false;
        }
        auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
        if (setHandler != nullptr) {
            setHandler(&ignoreAlsaMessage);
        }
        return true; // the library stays loaded, so the handler stays set
    }();
    (void)done;
}
#endif

} // namespace

SdlAudioBackend::SdlAudioBackend(bool driverMessages) {
    if (!driverMessages) {
        silenceAlsa();
    }
    // Only a subsystem started here is shut down by the destructor; one that was already running
    // is left to whoever started it.
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            logWarning(std::string("Audio: no audio system (") + SDL_GetError() + "); sound is off");
            return;
        }
        ownsAudioSubsystem_ = true;
    }
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        logWarning(std::string("Audio: mp3 decoding unavailable: ") + Mix_GetError());
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logWarning(std::string("Audio: no audio device (") + Mix_GetError() + "); sound is off");
        Mix_Quit();
        return;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (open_) {
        // Playing channels read the chunks' samples, so they stop before the chunks are freed.
        Mix_HaltChannel(-1);
        for (auto& [path, chunk] : chunks_) {
            Mix_FreeChunk(chunk);
        }
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (ownsAudioSubsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

Mix_Chunk* SdlAudioBackend::chunkFor(const std::string& fullPath) {
    if (!open_ || fullPath.empty()) {
        return nullptr;
    }
    if (auto it = chunks_.find(fullPath); it != chunks_.end()) {
        return it->second;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
    // A failure is not cached: the next call for this path tries the file again and logs again.
    if (chunk == nullptr) {
        logWarning("Audio: cannot load " + fullPath + ": " + Mix_GetError());
        return nullptr;
    }
    chunks_.emplace(fullPath, chunk);
    return chunk;
}

bool SdlAudioBackend::load(const std::string& fullPath) {
    return chunkFor(fullPath) != nullptr;
}

bool SdlAudioBackend::play(const std::string& fullPath) {
    Mix_Chunk* chunk = chunkFor(fullPath);
    // Channel -1 takes the first free one; with all of them busy the mixer answers -1 and play
    // returns false.
    return chunk != nullptr && Mix_PlayChannel(-1, chunk, 0) >= 0;
}

void SdlAudioBackend::stopAll() {
    if (open_) {
        Mix_HaltChannel(-1);
    }
}

} // namespace engine
