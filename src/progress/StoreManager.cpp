#include "progress/StoreManager.h"

#include <algorithm>
#include <climits>
#include <limits>
#include <string>

#include "platform/engine/Log.h"
#include "platform/store/BoolArrayText.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/GameEnums.h"
#include "ui/AdManagerLink.h"

namespace overhill {

int StoreManager::GetCoins() {
  totalCoins = PlayerPrefs::GetInt(GameEnums::totalCoins, totalCoins);
  // A balance written by a tool may be out of range; the wallet never hands one out.
  totalCoins = std::max(totalCoins, 0);
  return totalCoins;
}

void StoreManager::StoreBalance(long long balance) {
  // Computed in 64 bits so that no amount wraps the balance before it is clamped.
  totalCoins = static_cast<int>(std::clamp<long long>(balance, 0, INT_MAX));
  PlayerPrefs::SetInt(GameEnums::totalCoins, totalCoins);
  if (!coinsUpdatedEvent.Empty()) coinsUpdatedEvent.Invoke();
}

void StoreManager::AddCoins(int coins, bool toastEnable) {
  GetCoins();
  StoreBalance(static_cast<long long>(totalCoins) + coins);
  Log::Errorf("-->> AddCoins {}", coins);
  if (coins >= 1 && toastEnable && AdManagerLink::exists())
    AdManagerLink::Toast(std::to_string(coins) + " Coins added");
}

void StoreManager::DeductCoins(int coins) {
  StoreBalance(static_cast<long long>(totalCoins) - coins);
}

bool StoreManager::SaveBoolArray(const std::string& key, const std::vector<bool>& values) {
  // A value the file does not take now is kept and written later; the caller hears of it.
  return PlayerPrefs::SetString(key, BoolArrayText::Encode(values));
}

std::vector<bool> StoreManager::LoadBoolArray(const std::string& key, bool defaultValue,
                                              int defaultSize) {
  if (!PlayerPrefs::HasKey(key)) return std::vector<bool>(std::max(defaultSize, 0), defaultValue);
  BoolArrayText::Reading reading = BoolArrayText::Read(PlayerPrefs::GetString(key));
  switch (reading.problem) {
    case BoolArrayText::Problem::None: break;
    case BoolArrayText::Problem::Corrupt: Log::Error("Corrupt preference file for " + key); break;
    case BoolArrayText::Problem::NotBoolArray: Log::Error(key + " is not a boolean array"); break;
  }
  return std::move(reading.values);
}

int StoreManager::ApplyLevelUnlock(int levelIndex) {
  int unlocked = PlayerPrefs::GetInt(GameEnums::levelsCompleted, 1);
  Log::Infof("currLevel {}unlocked{}", levelIndex, unlocked);
  // A stored count below one (an edited or damaged store) still has the first level open, and
  // the count never runs past the largest int.
  unlocked = std::max(unlocked, 1);
  if (levelIndex >= unlocked - 1 && unlocked < std::numeric_limits<int>::max()) ++unlocked;
  PlayerPrefs::SetInt(GameEnums::levelsCompleted, unlocked);
  return unlocked;
}

void StoreManager::ApplyBestScore(int score) {
  if (PlayerPrefs::GetInt(GameEnums::bestScore, 0) < score)
    PlayerPrefs::SetInt(GameEnums::bestScore, score);
}

void StoreManager::ResetStatics() {
  // The subscriber list belongs to the process; a fresh process state has none.
  totalCoins = 0;
  coinsUpdatedEvent.Clear();
}

}  // namespace overhill
