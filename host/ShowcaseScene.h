// A scene that shows what the engine draws, for as long as the game's own first scene is not there (and
// with --showcase): atlas sprites, labels, a button, a list view, a clipping node, a nine-slice box, a
// loading bar and a spinning skeletal animation, laid out to fit the visible rectangle.
#pragma once

#include "engine/core/Scene.h"
#include "engine/skeleton/SkeletonFactory.h"

namespace engine {
class Label;
}

class ShowcaseScene : public engine::Scene {
  public:
    static ShowcaseScene* create();
    bool init() override;

    // Times the button was tapped (the counter label shows it).
    int tapCount() const { return taps_; }
    // The node the parts are laid out in (named "tapButton", "list", "clip", "progress", "textField").
    engine::Node* content() const { return content_; }

  private:
    void addTitle();
    void addAtlasSprites();
    void addSkeleton();
    void addButton();
    void addListView();
    void addClipping();
    void addLoadingBar();
    void addTextField();

    engine::Node* content_ = nullptr; // a child of the scene
    engine::Vec2 origin_;
    engine::Size visible_;
    engine::SkeletonFactory skeletons_;
    engine::Label* counter_ = nullptr; // a child of the scene
    int taps_ = 0;
};
