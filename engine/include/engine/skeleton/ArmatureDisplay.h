// A node that draws one armature and plays its animations. The armature's origin sits at the centre
// of the content size (the armature's own size unless set); the anchor is the centre too.
#pragma once

#include "engine/core/Node.h"
#include "engine/render/RenderCommand.h"
#include "engine/skeleton/SkeletonFactory.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class ArmatureDisplay : public Node {
  public:
    using CompletionHandler = std::function<void(ArmatureDisplay& display, const std::string& animation)>;

    // Plays an animation from its start. playTimes: -1 the animation's own count, 0 forever, n times.
    // An unknown name plays nothing (with a message) and returns false.
    bool play(const std::string& animation, int playTimes = -1);
    // Stops where it is; no completion is reported for a stopped play.
    void stop();
    bool isPlaying() const { return playing_; }
    const std::string& getCurrentAnimation() const { return animationName_; }
    const std::string& getArmatureName() const { return armature_->name; }
    // Runs once when the last play of an animation ends.
    void setCompletionHandler(CompletionHandler handler) { onComplete_ = std::move(handler); }

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    // The world-free pose: each slot's transform relative to the armature origin, for tests.
    std::vector<AffineTransform> slotTransforms() const;
    float getSlotOpacity(std::size_t slot) const;

  private:
    friend class SkeletonFactory;
    ArmatureDisplay() = default;
    using Node::init;
    bool init(std::shared_ptr<const LoadedSkeleton> skeleton, const ArmatureData* armature,
              std::vector<std::shared_ptr<const LoadedAtlas>> atlases);
    float currentFrame() const;

    struct SlotImage {
        const Texture* texture = nullptr;
        Rect rect; // pixels in the atlas image
        Size size; // drawn size in points
    };

    std::shared_ptr<const LoadedSkeleton> skeleton_;
    const ArmatureData* armature_ = nullptr;
    std::vector<std::shared_ptr<const LoadedAtlas>> atlases_;
    std::vector<SlotImage> images_;
    const AnimationData* animation_ = nullptr;
    std::string animationName_;
    float time_ = 0; // seconds into the current animation
    int playTimes_ = 0;
    bool playing_ = false;
    CompletionHandler onComplete_;
    RenderCommand command_ = TrianglesCommand{};
};

} // namespace engine
