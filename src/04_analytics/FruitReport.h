// The registry of analytics events counted on the game's main buttons. Reporting an event sends it to the
// game server ("/app/event") and to the platform's analytics.
#pragma once

#include "analytics/EventCode.h"

#include <array>

// Holds each event as a public member, so a caller picks one by name and a misspelt event fails to
// compile: getReport()->spinAdClick.report() sends "spin_ad_click" with empty content.
class FruitReport {
  public:
    // The only way to reach an instance, since the constructor is private. The pointer is shared
    // and must not be deleted by the caller.
    static FruitReport* getReport();

    // In this order; member names follow the event names.
    EventCode loginFbClick{"login_fb_click"};
    // The string is what report() sends. Renaming the member leaves the reported event as it was;
    // editing the string changes it.
    EventCode loginGoogleClick{"login_google_click"};
    EventCode dailyCheckCollectClick{"daily_check_collect_click"};
    EventCode dailyCheckAdClick{"daily_check_ad_click"};
    EventCode spinBtnClick{"spin_btn_click"};
    EventCode spinStartClick{"spin_start_click"};
    EventCode spinAdClick{"spin_ad_click"};
    EventCode inviteBtnClick{"invite_btn_click"};
    EventCode inviteCopyClick{"invite_copy_click"};
    EventCode inviteShareClick{"invite_share_click"};
    EventCode inviteListClick{"invite_list_click"};
    EventCode inviteSubmitClick{"invite_submit_click"};
    EventCode shopBtnClick{"shop_btn_click"};
    EventCode weaponBtnClick{"weapon_btn_click"};
    EventCode weaponOneGetClick{"weapon_one_get_click"};
    EventCode weaponOneAdClick{"weapon_one_ad_click"};
    EventCode weaponTwoGetClick{"weapon_two_get_click"};
    EventCode settingsBtnClick{"settings_btn_click"};
    EventCode settingsSystemFeedbackClick{"settings_system_feedback_click"};
    EventCode settingsSystemFeedbackSubmitClick{"settings_system_feedback_submit_click"};
    EventCode settingsSystemRateClick{"settings_system_rate_click"};
    EventCode gameTripleClick{"game_triple_click"};
    EventCode gameOverAdClick{"game_over_ad_click"};
    EventCode gameOverRetryClick{"game_over_retry_click"};
    EventCode gameOverBackClick{"game_over_back_click"};
    EventCode gameRewardAdClick{"game_reward_ad_click"};
    EventCode gameRewardCollectClick{"game_reward_collect_click"};
    EventCode gameRewardBackClick{"game_reward_back_click"};
    EventCode gameRevivalAdClick{"game_revival_ad_click"};
    EventCode gameRevivalNoClick{"game_revival_no_click"};
    EventCode gameBackhomeClick{"game_backhome_click"};
    EventCode quitYesClick{"quit_yes_click"};
    EventCode quitNoClick{"quit_no_click"};
    EventCode backhomeYesClick{"backhome_yes_click"};
    // Last in the order: index 34 of all(), with loginFbClick at index 0.
    EventCode backhomeNoClick{"backhome_no_click"};

    // Must equal the number of events above, as it fixes the array size of all(). If it is raised
    // without a new entry there, the last pointer is null.
    static constexpr std::size_t kCount = 35;
    // Every event, in the order above.
    std::array<const EventCode*, kCount> all() const;

    // A copy would have its own events, and pointers from its all() would die with it.
    FruitReport(const FruitReport&) = delete;
    FruitReport& operator=(const FruitReport&) = delete;

  private:
    // Private, so that getReport() alone creates the registry.
    FruitReport() = default;
};
