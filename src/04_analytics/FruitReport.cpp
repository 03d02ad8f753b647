/*
 * Builds the one event registry on first use and lists its members as pointers, for callers that
 * need to walk them all.
 */
#include "analytics/FruitReport.h"

// The first call constructs the registry, once even when threads race for it. It is never deleted,
// so pointers to its events hold until the process ends.
FruitReport* FruitReport::getReport() {
    static FruitReport* report = new FruitReport();
    return report;
}

// Written out by hand: a new member needs its own entry here and a higher kCount. Surplus entries
// do not compile, while missing ones leave null pointers at the end.
std::array<const EventCode*, FruitReport::kCount> FruitReport::all() const {
    return {&loginFbClick,
            &loginGoogleClick,
            &dailyCheckCollectClick,
            &dailyCheckAdClick,
            &spinBtnClick,
            &spinStartClick,
            &spinAdClick,
            &inviteBtnClick,
            &inviteCopyClick,
            &inviteShareClick,
            &inviteListClick,
            &inviteSubmitClick,
            &shopBtnClick,
            &weaponBtnClick,
            &weaponOneGetClick,
            &weaponOneAdClick,
            &weaponTwoGetClick,
            &settingsBtnClick,
            &settingsSystemFeedbackClick,
            &settingsSystemFeedbackSubmitClick,
            &settingsSystemRateClick,
            &gameTripleClick,
            &gameOverAdClick,
            &gameOverRetryClick,
            &gameOverBackClick,
            &gameRewardAdClick,
            &gameRewardCollectClick,
            &gameRewardBackClick,
            &gameRevivalAdClick,
            &gameRevivalNoClick,
            &gameBackhomeClick,
            &quitYesClick,
            &quitNoClick,
            &backhomeYesClick,
            &backhomeNoClick};
}
