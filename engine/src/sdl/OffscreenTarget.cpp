/*
 * Gives the program a software renderer that draws into a surface in memory, whose pixels can then
 * be read one by one or written to a PNG file. create makes the surface first and the renderer on
 * top of it, and the destructor takes them down in reverse. pixel and savePng read the surface
 * itself, so drawing still queued in the renderer is not in their result.
 */
#include "engine/sdl/OffscreenTarget.h"

#include <SDL_image.h>

namespace engine {

std::unique_ptr<OffscreenTarget> OffscreenTarget::create(int width, int height, std::string* error) {
    auto fail = [error](std::string why) {
        if (error != nullptr) {
            *error = std::move(why);
        }
        return nullptr;
    };
    if (width <= 0 || height <= 0) {
        return fail("the off-screen size must be positive");
    }
    // A failed step below returns through this owner, whose destructor frees whatever was already
    // created.
    std::unique_ptr<OffscreenTarget> target(new OffscreenTarget());
    target->width_ = width;
    target->height_ = height;
    target->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (target->surface_ == nullptr) {
        return fail(std::string("cannot create the off-screen surface: ") + SDL_GetError());
    }
    target->renderer_ = SDL_CreateSoftwareRenderer(target->surface_);
    if (target->renderer_ == nullptr) {
        return fail(std::string("cannot create the software renderer: ") + SDL_GetError());
    }
    return target;
}

OffscreenTarget::~OffscreenTarget() {
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (surface_ != nullptr) {
        SDL_FreeSurface(surface_);
    }
}

Color4B OffscreenTarget::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return {0, 0, 0, 0};
    }
    // Rows are stepped by pitch, which SDL may make larger than width * 4.
    const auto* row =
        static_cast<const Uint8*>(surface_->pixels) + static_cast<std::size_t>(y) * surface_->pitch;
    const Uint8* p = row + static_cast<std::size_t>(x) * 4; // RGBA32: bytes in R, G, B, A order
    return {p[0], p[1], p[2], p[3]};
}

bool OffscreenTarget::savePng(const std::string& path, std::string* error) const {
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        if (error != nullptr) {
            *error = std::string("cannot write ") + path + ": " + IMG_GetError();
        }
        return false;
    }
    return true;
}

} // namespace engine
