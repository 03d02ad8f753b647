// The player's currencies and progress, kept in the settings store. -1 means "not known yet"; the
// login answer fills every field.
#pragma once

#include <cstdint>

class Player {
  public:
    static Player* getPlayer();

    int32_t diamonds = -1;
    int32_t coins = -1;
    int32_t level = -1;
    int32_t wheel = -1; // lucky-wheel spins ever won

    // Reads every field back from the settings store (construction does this once).
    void load();
    // Writes every field and flushes the settings store once; false when the flush failed.
    bool synchronize();

  private:
    Player();
};
