/*
 * Plays the animations of one armature and draws its slots as textured quads. play selects an
 * animation and schedules update, which advances the time and calls the completion handler after
 * the last pass. draw turns that time into a frame, builds the bone and slot transforms from the
 * rest pose plus the sampled keyframes, and submits one quad for each visible slot. The methods
 * need a successful init first, since they read armature_ without a check.
 */
#include "engine/skeleton/ArmatureDisplay.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool ArmatureDisplay::init(std::shared_ptr<const LoadedSkeleton> skeleton, const ArmatureData* armature,
                           std::vector<std::shared_ptr<const LoadedAtlas>> atlases) {
    if (!Node::init() || armature == nullptr) {
        return false;
    }
    // Shared ownership keeps the skeleton and the atlases alive for this display. armature is a
    // plain pointer and must stay valid just as long.
    skeleton_ = std::move(skeleton);
    armature_ = armature;
    atlases_ = std::move(atlases);
    for (const auto& slot : armature_->slots) {
        SlotImage image;
        for (const auto& atlas : atlases_) {
            if (const SubTexture* sub = atlas->data.find(slot.image)) {
                // The rectangle stays in texture pixels for the texture coordinates, while the
                // drawn size is scaled: 128 pixels at a scale of 0.5 are drawn 64 wide.
                image = {atlas->texture.get(), sub->rect, sub->rect.size * atlas->scale};
                break;
            }
        }
        if (image.texture == nullptr && !slot.image.empty()) {
            logWarning("skeleton: armature '" + armature_->name + "' slot '" + slot.name +
                       "' has no image '" + slot.image + "' in the loaded atlases");
        }
        // Added even when no image was found, because draw uses the slot's index to look into
        // images_.
        images_.push_back(image);
    }
    setAnchorPoint({0.5f, 0.5f});
    setContentSizeDirect(armature_->size);
    return true;
}

bool ArmatureDisplay::play(const std::string& animation, int playTimes) {
    const AnimationData* data = armature_->animation(animation);
    if (data == nullptr) {
        logWarning("skeleton: armature '" + armature_->name + "' has no animation '" + animation + "'");
        return false;
    }
    animation_ = data;
    animationName_ = animation;
    // A negative count takes the animation's own setting. A result of 0 repeats without end, as
    // update and currentFrame test for playTimes_ > 0.
    playTimes_ = playTimes < 0 ? data->playTimes : playTimes;
    time_ = 0;
    playing_ = true;
    scheduleUpdate();
    return true;
}

// The time and the animation are kept, so the display goes on showing the pose it stopped in.
void ArmatureDisplay::stop() {
    playing_ = false;
    unscheduleUpdate();
}

void ArmatureDisplay::update(float dt) {
    if (!playing_ || animation_ == nullptr) {
        return;
    }
    time_ += dt;
    // The duration is in frames: 48 frames at 24 per second last 2 seconds, and three plays end at
    // 6.
    float length = animation_->duration / skeleton_->data.frameRate;
    if (playTimes_ > 0 && time_ >= length * static_cast<float>(playTimes_)) {
        time_ = length * static_cast<float>(playTimes_);
        // Stopped before the handler runs, so that a play call inside the handler is not undone
        // afterwards.
        stop();
        if (onComplete_) {
            // The handler may remove this display; keep it alive until it returns.
            RefPtr<ArmatureDisplay> hold(this);
            // A copy is called, because the handler may set a new onComplete_ while it is still
            // running.
            CompletionHandler handler = onComplete_;
            handler(*this, animationName_);
        }
    }
}

float ArmatureDisplay::currentFrame() const {
    if (animation_ == nullptr || animation_->duration <= 0) {
        return 0;
    }
    float frame = time_ * skeleton_->data.frameRate;
    float duration = animation_->duration;
    bool finished = playTimes_ > 0 && frame >= duration * static_cast<float>(playTimes_);
    // A finished animation holds its last frame; fmod(48, 48) would be 0 and jump back to the
    // start. While looping, frame 72 of a 48 frame animation becomes 24.
    return finished ? duration : std::fmod(frame, duration);
}

std::vector<AffineTransform> ArmatureDisplay::slotTransforms() const {
    float frame = currentFrame();
    std::vector<AffineTransform> bones(armature_->bones.size());
    for (std::size_t i = 0; i < armature_->bones.size(); ++i) {
        const BoneData& bone = armature_->bones[i];
        float x = bone.x, y = bone.y, rotation = bone.rotation, sx = bone.scaleX, sy = bone.scaleY;
        if (animation_ != nullptr) {
            auto it = animation_->bones.find(static_cast<int>(i));
            if (it != animation_->bones.end()) {
                // Keyframes are changes to the rest pose: offsets and angles are added, scales
                // multiplied. The fallbacks of 0 and 1 therefore leave a bone without keys as it
                // is.
                Keyframe t = sampleKeyframes(it->second.translate, frame, {0, 0, 0});
                Keyframe r = sampleKeyframes(it->second.rotate, frame, {0, 0, 0});
                Keyframe s = sampleKeyframes(it->second.scale, frame, {0, 1, 1});
                x += t.a;
                y += t.b;
                rotation += r.a;
                sx *= s.a;
                sy *= s.b;
            }
        }
        AffineTransform local = boneTransform(x, y, rotation, sx, sy);
        // The parser accepts only parents defined earlier, so the parent's transform is already
        // computed when its child needs it.
        bones[i] = bone.parent >= 0 ? bones[static_cast<std::size_t>(bone.parent)] * local : local;
    }
    std::vector<AffineTransform> slots;
    slots.reserve(armature_->slots.size());
    for (const auto& slot : armature_->slots) {
        slots.push_back(bones[static_cast<std::size_t>(slot.bone)] *
                        AffineTransform{1, 0, 0, 1, slot.x, slot.y});
    }
    return slots;
}

float ArmatureDisplay::getSlotOpacity(std::size_t slot) const {
    if (slot >= armature_->slots.size()) {
        return 0;
    }
    float opacity = armature_->slots[slot].opacity;
    if (animation_ != nullptr) {
        auto it = animation_->slots.find(static_cast<int>(slot));
        if (it != animation_->slots.end()) {
            opacity *= sampleKeyframes(it->second.opacity, currentFrame(), {0, 1, 0}).a;
        }
    }
    // Keyframe values are not limited when they are read, so the product is brought into 0 to 1
    // here.
    return std::clamp(opacity, 0.0f, 1.0f);
}

void ArmatureDisplay::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    std::vector<AffineTransform> slots = slotTransforms();
    const Size& size = getContentSize();
    // The armature's origin is the centre of the content.
    AffineTransform toNode = nodeToWorld * AffineTransform{1, 0, 0, 1, size.width / 2, size.height / 2};
    const Color3B& c = getDisplayedColor();
    auto& cmd = std::get<TrianglesCommand>(command_);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const SlotImage& image = images_[i];
        // A factor of 0 to 1 times the node's opacity of up to 255; 0.5 of 255 is 127.5 and rounds
        // to 128.
        float alpha = getSlotOpacity(i) * static_cast<float>(getDisplayedOpacity());
        if (image.texture == nullptr || alpha <= 0) {
            continue;
        }
        AffineTransform t = toNode * slots[i];
        float hw = image.size.width / 2, hh = image.size.height / 2;
        float tw = static_cast<float>(image.texture->pixelsWide());
        float th = static_cast<float>(image.texture->pixelsHigh());
        // An image at x 32 and 64 wide in a 256 pixel texture gives u from 0.125 to 0.375.
        float u0 = image.rect.minX() / tw, u1 = image.rect.maxX() / tw;
        float v0 = image.rect.minY() / th, v1 = image.rect.maxY() / th; // v0 = top row
        Color4B color(c, static_cast<uint8_t>(std::lround(alpha)));
        cmd.texture = image.texture;
        // The corners run from the bottom left in y-up space, so the lower two take v1, the bottom
        // row of the image.
        cmd.vertices = {{t.apply({-hw, -hh}), {u0, v1}, color},
                        {t.apply({hw, -hh}), {u1, v1}, color},
                        {t.apply({hw, hh}), {u1, v0}, color},
                        {t.apply({-hw, hh}), {u0, v0}, color}};
        cmd.indices.assign({0, 1, 2, 0, 2, 3});
        cmd.blend = BlendFunc::alphaBlend();
        cmd.globalZ = getGlobalZOrder();
        // Later slots come after earlier ones in submission order. The same command is refilled
        // for the next slot, so submit must be done with it, or have copied it, on return.
        renderer.submit(command_);
    }
}

} // namespace engine
