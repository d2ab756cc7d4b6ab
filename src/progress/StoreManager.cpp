#include "progress/StoreManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "platform/engine/Log.h"
#include "platform/store/Base64.h"
#include "platform/store/BoolArrayText.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/GameEnums.h"
#include "ui/AdManagerLink.h"

namespace overhill {

namespace {
constexpr unsigned char kBoolArrayType = 2;
constexpr std::size_t kHeaderBytes = 5;
// No garage comes near this; a larger stored count is damage, not data.
constexpr long long kMaxStoredElements = 65536;
}  // namespace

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
  try {
    PlayerPrefs::SetString(key, BoolArrayText::Encode(values));
    return true;
  } catch (const std::exception& e) {
    Log::Errorf("Could not store {}: {}", key, e.what());
    return false;
  }
}

std::vector<bool> StoreManager::LoadBoolArray(const std::string& key, bool defaultValue,
                                              int defaultSize) {
  if (!PlayerPrefs::HasKey(key)) return std::vector<bool>(std::max(defaultSize, 0), defaultValue);
  std::optional<std::string> bytes = Base64::Decode(PlayerPrefs::GetString(key));
  if (!bytes || bytes->size() < kHeaderBytes) {
    Log::Error("Corrupt preference file for " + key);
    return {};
  }
  const auto* b = reinterpret_cast<const unsigned char*>(bytes->data());
  if (b[0] != kBoolArrayType) {
    Log::Error(key + " is not a boolean array");
    return {};
  }
  const std::int32_t count = static_cast<std::int32_t>(
      static_cast<std::uint32_t>(b[1]) | static_cast<std::uint32_t>(b[2]) << 8 |
      static_cast<std::uint32_t>(b[3]) << 16 | static_cast<std::uint32_t>(b[4]) << 24);
  if (count < 0 || count > kMaxStoredElements) {
    Log::Error("Corrupt preference file for " + key);
    return {};
  }
  std::vector<bool> values(static_cast<std::size_t>(count), false);
  const std::size_t bits = (bytes->size() - kHeaderBytes) * 8;
  for (std::size_t i = 0; i < values.size() && i < bits; ++i)
    values[i] = (b[kHeaderBytes + i / 8] >> (i % 8)) & 1;
  return values;
}

int StoreManager::ApplyLevelUnlock(int levelIndex) {
  int unlocked = PlayerPrefs::GetInt(GameEnums::levelsCompleted, 1);
  Log::Infof("currLevel {}unlocked{}", levelIndex, unlocked);
  if (levelIndex >= unlocked - 1) ++unlocked;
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
