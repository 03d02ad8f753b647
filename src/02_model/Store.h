// Local preferences and timers kept in the settings store, plus the run-time caches that the loading
// scene and the features fill from the server (lists, configuration values, promotion data).
#pragma once

#include "model/Area.h"
#include "model/DateHelpers.h"
#include "model/LayoutWindow.h"
#include "model/Weapon.h"
#include "model/Wheel.h"

#include <cstdint>
#include <string>
#include <vector>

class Store {
  public:
    static Store* getStore();

    // Persisted.
    bool mute = false;
    int32_t currentWeaponIndex = 0;
    int32_t rate = 0; // stars given in the rating window, 1 to 5
    std::string nickname;
    std::string currentArea;
    double lastTripleWeaponTime = -1.0; // seconds since the epoch
    double lastShowPromoTime = 0.0;     // seconds since the epoch

    // Run time only.
    bool checkedIn = true;
    int32_t checkInDays = 0;
    std::vector<int32_t> checkInBonus;
    bool updateAvailable = false;
    std::string updateUrl;
    int32_t invitationCodeBonus = 0;
    int32_t inviteBonus = 0;
    int32_t wheelSpinLimit = 0;
    int32_t wheelSpinCount = 0;
    LayoutWindow fruitLayouts; // the latest rounds' layouts
    std::vector<Wheel> wheels;
    std::vector<Weapon> weapons;
    std::vector<Area> areas;
    std::string promoAppName;
    std::string promoImage;
    std::string promoAdImage;
    std::string promoDownloadUrl;

    // Reads the persisted fields back from the settings store (construction does this once).
    void load();
    // Writes the persisted fields and flushes the settings store once. A failed flush is the settings
    // store's to report; the fields stay in memory and go with the next flush.
    void synchronize();

  private:
    Store();
};
