#pragma once
// The coin wallet and the stored boolean arrays. The balance is cached in memory and kept in
// the store under "totalCoins"; it never leaves 0 ... 2147483647, whatever amount is added or
// taken, and every change raises coinsUpdatedEvent so labels can follow it.
#include <string>
#include <vector>

#include "platform/engine/Event.h"

namespace overhill {

using CoinsUpdateStatus = Event<>;

class StoreManager {
 public:
  static inline int totalCoins = 0;
  static inline CoinsUpdateStatus coinsUpdatedEvent;

  static int GetCoins();
  // Adds a signed amount; a positive one with toastEnable shows a toast through the kit when
  // it is there.
  static void AddCoins(int coins, bool toastEnable);
  // Takes an amount from the cached balance (the garage reads GetCoins first).
  static void DeductCoins(int coins);

  // True when the array is on disk; false when the store could not write it now (it is kept
  // and written as soon as the file takes it).
  static bool SaveBoolArray(const std::string& key, const std::vector<bool>& values);
  // Absent key: defaultSize elements of defaultValue. A value that cannot be read is logged
  // and read as an empty array; the stored value is left alone.
  static std::vector<bool> LoadBoolArray(const std::string& key, bool defaultValue,
                                         int defaultSize);

  // Raises "challangesDone" when levelIndex was the newest unlocked level; returns the count.
  static int ApplyLevelUnlock(int levelIndex);
  // Stores score as the best score when it beats the stored one.
  static void ApplyBestScore(int score);

  static void ResetStatics();

 private:
  static void StoreBalance(long long balance);
};

}  // namespace overhill
