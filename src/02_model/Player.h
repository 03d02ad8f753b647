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
    // Writes every field and flushes the settings store once. A failed flush is the settings store's to
    // report; the fields stay in memory and go with the next flush.
    void synchronize();

  private:
    Player();
};
