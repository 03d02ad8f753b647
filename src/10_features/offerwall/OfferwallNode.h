// The offerwall panel: two buttons that open the IronSource and Tapjoy offerwalls through the platform
// (advertisement mode 3). Diamonds earned there are credited by the game server; each opening asks
// whether a credit waits and collects it.
#pragma once

#include "kit/OneAtATime.h"
#include "modal/Mask.h"
#include "scene/OnStage.h"

#include <string>

namespace engine {
class Button;
class Label;
class Sprite;
} // namespace engine

class OfferwallNode : public OnStage<kp::Mask> {
  public:
    static constexpr engine::Size kPanelSize{283, 345};
    static constexpr const char* kIronSourceButtonName = "ironSourceButton";
    static constexpr const char* kTapjoyButtonName = "tapjoyButton";
    static constexpr const char* kCloseButtonName = "closeButton";
    static constexpr const char* kUnavailableText = "Wait a moment";

    static OfferwallNode* create();
    bool init() override;

    void closeButtonDidTap();
    void ironSourceButtonDidTap();
    void tapjoyButtonDidTap();

    // The mask takes the size; the panel stays centred.
    void setContentSize(const engine::Size& size) override;

    engine::Sprite* getPanel() const { return panel_; }
    engine::Label* getTitleLabel() const { return title_; }

    // Server::integralInfo, then, when a credit waits, Server::integralReward; an amount of 1 or more
    // goes to the diamond counters. Independent of any node.
    static void collectCredit();
    // The toast of a collected credit.
    static std::string creditText(int32_t diamonds);

  private:
    // The names of one offerwall's placement and events.
    struct Offerwall {
        const char* placement;
        const char* tapped;
        const char* opened;
        const char* failed;
    };
    void open(const Offerwall& offerwall);

    kp::OneAtATime opening_;          // one offerwall asked of the platform at a time
    engine::Sprite* panel_ = nullptr; // children of the node (the rest of the panel)
    engine::Label* title_ = nullptr;
};
