/*
 * Keeps a label equal to the coin balance by listening to the store's update event, but only while
 * enabled.
 */
#include "ui/CoinsStatus.h"

#include "progress/StoreManager.h"

namespace overhill {

void CoinsStatus::OnEnable() {
  token_ = StoreManager::coinsUpdatedEvent.Add([this] { updateCoins(); });
  if (!txt) txt = gameObject()->GetComponentInChildren<Text>();
  // Catches up on changes that happened while disabled.
  updateCoins();
}

void CoinsStatus::OnDisable() { StoreManager::coinsUpdatedEvent.Remove(token_); }

void CoinsStatus::updateCoins() {
  if (txt) txt->text = "+" + std::to_string(StoreManager::GetCoins());
}

}  // namespace overhill
