// The gift shop: the player's coins and diamonds, the ticker of recent withdrawals, the region header
// with its drop-down list, the grid of the region's gift cards (two a row) and the gift-record button.
// A card opens its order form; "more" and the gift-record button open the two list windows. The shop
// leaves through the navigator's home route, then shows an interstitial.
#pragma once

#include "scene/ContainerScene.h"
#include "scene/OnStage.h"

#include <cstdint>
#include <string>
#include <vector>

struct Area;
struct Card;
struct Redeem;
class CurrencyNode;
class ShopTicker;

namespace engine {
class Label;
class ListView;
class Sprite;
} // namespace engine

namespace kp {
class Button;
}

class ShopScene : public OnStage<ContainerScene> {
  public:
    static constexpr float kRowHeight = 235;
    static constexpr float kFirstCardX = 25;
    static constexpr float kSecondCardX = 25 + 172;
    static constexpr int32_t kTickerPageSize = 100;
    static constexpr int kRegionListRows = 7;
    static constexpr float kArrowTurnSeconds = 0.25f;

    static constexpr const char* kRegionLabelName = "regionLabel";
    static constexpr const char* kRegionArrowName = "regionArrowButton";
    // The whole region box, under the arrow: a tap anywhere on it opens or closes the list as well.
    static constexpr const char* kRegionBoxName = "regionBoxButton";
    static constexpr const char* kRegionListName = "regionList";
    static constexpr const char* kDismissLayerName = "regionDismissLayer";
    static constexpr const char* kCardGridName = "cardGrid";
    static constexpr const char* kGiftRecordButtonName = "giftRecordButton";

    static ShopScene* create();
    // Builds the layout, asks for the recent withdrawals, fills the region list and asks for the cards.
    bool init() override;

    // Empties the region list and asks the server for the regions.
    void reloadAreas();
    // Shows `area` in the region label, empties the grid and asks for the cards of the label's region.
    // Only the answer to the latest request fills the grid.
    void reloadCards(const std::string& area);
    // The first 100 recent withdrawals, for the ticker.
    void loadRollingRedeems();
    void startRoll();

    void rollMoreButtonDidTap();
    void giftRecordButtonDidTap();
    void areaArrowButtonDidTap();
    void areaCondenseButtonDidTap();
    // Home through the navigator, then an interstitial.
    void backButtonDidTap();
    // Closes the top window when one is shown; otherwise leaves as the back button does.
    void physicalBackButtonDidTap() override;

    ShopTicker* getTicker() const { return ticker_; }
    engine::Label* getRegionLabel() const { return regionLabel_; }
    kp::Button* getRegionArrow() const { return arrow_; }
    engine::ListView* getRegionList() const { return regionList_; }
    kp::Button* getDismissLayer() const { return dismissLayer_; }
    engine::ListView* getCardGrid() const { return cardGrid_; }
    kp::Button* getGiftRecordButton() const { return recordButton_; }
    engine::Sprite* getHeader() const { return header_; }
    CurrencyNode* getCurrencyNode() const { return currency_; }
    kp::Button* getBackButton() const { return backButton_; }

  private:
    void buildHeader(const engine::Vec2& origin, const engine::Size& size);
    // The region list's rows; `remember` says whether a choice is kept in Store (cached list) or not.
    void listAreas(const std::vector<Area>& areas, bool remember);
    void chooseRegion(const std::string& name, bool remember);
    void areasDidArrive(bool ok, const std::vector<Area>& areas);
    void cardsDidArrive(const std::vector<Card>& cards);
    void redeemsDidArrive(bool ok, const std::vector<Redeem>& redeems);
    void toggleRegionList();

    CurrencyNode* currency_ = nullptr; // children of this scene or of its nodes
    ShopTicker* ticker_ = nullptr;
    engine::Sprite* header_ = nullptr;
    engine::Label* regionLabel_ = nullptr;
    kp::Button* arrow_ = nullptr;
    kp::Button* recordButton_ = nullptr;
    engine::ListView* cardGrid_ = nullptr;
    kp::Button* dismissLayer_ = nullptr;
    engine::ListView* regionList_ = nullptr;
    kp::Button* backButton_ = nullptr;
    uint64_t cardRequest_ = 0; // the latest card request; older answers are dropped
};
