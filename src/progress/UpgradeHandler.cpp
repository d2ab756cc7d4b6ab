/*
 * Runs a vehicle shop on a few shared pieces of state: the static owned flags, the static index of
 * the vehicle on show, and the parallel tables that index reads. Awake loads and repairs the
 * flags, and OnEnable then brings the furthest owned vehicle onto the stage. Next and Prev both go
 * through Step, which swaps vehicles by tweening their heights, while Update redraws the buttons,
 * price and name from the current index. BuyChar takes the coins and leaves the flag to the Unlock
 * coroutine. PlayGame loads the game scene only when the vehicle on show is owned.
 */
#include "progress/UpgradeHandler.h"

#include <algorithm>

#include "level/GameManager.h"
#include "platform/tween/Animator.h"
#include "platform/tween/Tween.h"
#include "platform/widgets/GraphicTween.h"
#include "progress/GameEnums.h"
#include "progress/StoreManager.h"
#include "ui/UIHandlerBase.h"
#include "ui/PageIndex.h"

namespace overhill {

// One index addresses all five tables, so a new vehicle needs an entry at the same position in
// each, and kMaxCars raised to match.
const std::vector<std::string> UpgradeHandler::carNames = {
    "RACER", "BOLT",  "DEVIL", "BRIMSTONE",        "FURIOSA",       "BLINK", "FIREBRAND",
    "DRAKE", "BRUNO", "MISTER FANTASTIC", "HIGH FIDELITY", "KANE", "RAMBO", "HANSOLO"};
// Entry 0 is not charged once Awake has run, because Awake marks vehicle 0 as owned and BuyChar
// returns early for owned vehicles.
const std::vector<int> UpgradeHandler::prices = {100,   5000,  10000, 15000, 20000,
                                                 25000, 30000, 40000, 50000, 55000,
                                                 60000, 70000, 80000, 85000};
// Thirteen ratings against fourteen entries in the other tables, so index 12 is the last one that
// can be shown.
const std::vector<float> UpgradeHandler::speeds = {0.5f, 0.6f, 0.7f, 0.75f, 0.75f, 0.8f, 0.85f,
                                                   0.8f, 0.9f, 1.0f, 1.0f,  1.0f,  1.0f};
const std::vector<float> UpgradeHandler::handlings = {0.5f, 0.6f, 0.7f, 0.75f, 0.75f,
                                                      0.8f, 0.8f, 0.8f, 0.85f, 0.9f,
                                                      0.95f, 1.0f, 1.0f, 1.0f};
const std::vector<float> UpgradeHandler::suspentions = {0.3f,  0.3f, 0.3f, 0.6f, 0.7f,
                                                        0.75f, 0.8f, 0.7f, 0.7f, 0.75f,
                                                        0.8f,  0.85f, 0.85f, 0.9f};

namespace {
// Local heights of a vehicle on the stage and lifted out of sight.
constexpr float kRestY = 1;
constexpr float kHiddenY = 7;

// Changes only the height; p is a local copy, so it has to be written back to move the object.
void SetLocalY(GameObject* go, float y) {
  Vector3 p = go->transform().localPosition();
  p.y = y;
  go->transform().SetLocalPosition(p);
}
}  // namespace

// totalCars is not registered here because Start works it out from the cars list.
void UpgradeHandler::Visit(Fields& f) {
  f("cars", cars)("stats", stats)("buyBtn", buyBtn)("playbtn", playbtn)("priceTxt", priceTxt)(
      "carnameTxt", carnameTxt)("prevBtn", prevBtn)("nxtBtn", nxtBtn)("blackScreen", blackScreen)(
      "loadingPage", loadingPage);
  f.Method("Next", this, &UpgradeHandler::Next);
  f.Method("Prev", this, &UpgradeHandler::Prev);
  f.Method("BuyChar", this, &UpgradeHandler::BuyChar);
  f.Method("PlayGame", this, &UpgradeHandler::PlayGame);
  f.Method("CloseMe", this, &UpgradeHandler::CloseMe);
}

int UpgradeHandler::CarCount() const {
  // More vehicles than the tables describe would read past them.
  return std::min(static_cast<int>(cars.size()), kMaxCars);
}

// Indexes outside the flags, negative ones included, count as not owned, so callers need no range
// check of their own.
bool UpgradeHandler::Owned(int index) const {
  return index >= 0 && index < static_cast<int>(unlocked.size()) && unlocked[index];
}

void UpgradeHandler::Awake() {
  Instance = this;
  const int count = CarCount();
  unlocked = StoreManager::LoadBoolArray(GameEnums::charactersBought, false, count);
  // A stored array shorter than the garage (an older garage, or one that could not be read)
  // is padded with unowned vehicles, keeping every owned one, so nothing reads past its end.
  if (static_cast<int>(unlocked.size()) < count) unlocked.resize(count, false);
  // With no vehicles in the scene the array can still be empty here, and the write to element 0
  // below needs one to exist.
  if (unlocked.empty()) unlocked.push_back(true);
  unlocked[0] = true;
  StoreManager::SaveBoolArray(GameEnums::charactersBought, unlocked);
  selectedBike = 0;
}

void UpgradeHandler::Start() {
  GameManager::startFromSavePoint = false;
  // Replaces the default with the real count, which Step and Update use as the upper end of the
  // browsing range.
  totalCars = CarCount();
}

// Relies on Awake having filled the owned flags, since MoveToLatestCar picks the vehicle from
// them.
void UpgradeHandler::OnEnable() {
  if (blackScreen) {
    blackScreen->SetEnabled(true);
    blackScreen->color = Color::Black();
    GraphicTween::Fade(blackScreen.get(), 0, 1).SetDelay(1);
  } else {
    Log::Warning("UpgradeHandler: no blackScreen to fade in from");
  }
  MoveToLatestCar();
}

// Returns the highest owned index, not a count: flags {1, 0, 0, 1} give 3. The scan stops at
// CarCount, so flags stored for a larger garage cannot select a vehicle that is not there.
int UpgradeHandler::totalUnlocked() const {
  const int count = std::min(static_cast<int>(unlocked.size()), CarCount());
  for (int i = count - 1; i >= 0; --i)
    if (unlocked[i]) return i;
  return 0;
}

// Sets heights at once, without a tween, and walks the whole cars list, so vehicles beyond
// kMaxCars are kept off the stage too.
void UpgradeHandler::LiftOthers() {
  for (int i = 0; i < static_cast<int>(cars.size()); ++i)
    if (i != selectedBike && cars[i]) SetLocalY(cars[i].get(), kHiddenY);
}

// Needs selectedBike below 13, the length of the speed table. Index 3, for example, fills the bars
// to 0.75, 0.75 and 0.6. Images after the third are left alone.
void UpgradeHandler::ShowStats() {
  const float values[3] = {speeds[selectedBike], handlings[selectedBike],
                           suspentions[selectedBike]};
  for (std::size_t i = 0; i < stats.size() && i < 3; ++i)
    if (stats[i]) stats[i]->SetFillAmount(values[i]);
}

void UpgradeHandler::MoveToLatestCar() {
  Log::Infof("totalUnlocked {}", totalUnlocked());
  selectedBike = totalUnlocked();
  LiftOthers();
  if (selectedBike < static_cast<int>(cars.size()) && cars[selectedBike]) {
    GameObject* car = cars[selectedBike].get();
    // Earlier tweens on this vehicle are ended first, so that they do not compete with the new
    // ones over its height.
    Tween::Kill(car, true);
    Tween::MoveLocalY(car, kHiddenY, 0.3f);
    // The delay equals the length of the rise above, so the drop starts when the rise is over.
    Tween::MoveLocalY(car, kRestY, 0.4f).SetDelay(0.3f);
  }
  if (selectedBike < static_cast<int>(speeds.size())) ShowStats();
}

// LiftOthers runs before the index changes, so the outgoing vehicle stays visible for its rise
// while the incoming one waits at the hidden height. The 0.3 second delay on the drop keeps the
// two from sharing the stage.
void UpgradeHandler::Step(int direction) {
  LiftOthers();
  if (selectedBike < static_cast<int>(cars.size()) && cars[selectedBike]) {
    GameObject* car = cars[selectedBike].get();
    Tween::Kill(car, true);
    Tween::MoveLocalY(car, kHiddenY, 0.3f);
  }
  // Clamps at both ends: with 13 cars, index 12 plus 1 stays 12, and that vehicle rises and drops
  // again. The inner max keeps the upper bound from falling below 0 when there are no cars.
  selectedBike = std::clamp(selectedBike + direction, 0, std::max(totalCars - 1, 0));
  if (selectedBike < static_cast<int>(cars.size()) && cars[selectedBike])
    Tween::MoveLocalY(cars[selectedBike].get(), kRestY, 0.6f).SetDelay(0.3f).SetEase(Ease::InCirc);
  ShowStats();
  if (selectedBike < static_cast<int>(cars.size()) && cars[selectedBike])
    if (auto* animator = cars[selectedBike]->GetComponent<Animator>()) animator->SetTrigger("reset");
}

void UpgradeHandler::Next() { Step(+1); }
void UpgradeHandler::Prev() { Step(-1); }

void UpgradeHandler::Update() {
  const bool owned = Owned(selectedBike);
  if (playbtn) playbtn->SetActive(owned);
  if (buyBtn) buyBtn->SetActive(!owned);
  // Written only for an unowned vehicle; under an owned one the text keeps the last price it
  // showed.
  if (!owned && priceTxt) priceTxt->text = std::to_string(prices[selectedBike]);
  if (carnameTxt) carnameTxt->text = carNames[selectedBike];
  if (prevBtn) prevBtn->interactable = selectedBike > 0;
  if (nxtBtn) nxtBtn->interactable = selectedBike < totalCars - 1;
}

void UpgradeHandler::BuyChar() {
  Log::Infof("Current char {}", selectedBike);
  // A second click before the unlock lands, or on an owned vehicle, must not pay again.
  if (Owned(selectedBike) || unlockPending_) return;
  const int price = prices[selectedBike];
  // Coins equal to the price are enough.
  if (StoreManager::GetCoins() < price) {
    Log::Info("Not enough coins");
    return;
  }
  StoreManager::DeductCoins(price);
  // Stays set until Unlock resumes, which blocks the purchase of any other vehicle in the meantime
  // as well.
  unlockPending_ = true;
  StartCoroutine(Unlock(selectedBike, 0));
}

// The index is passed by value, so browsing on before the coroutine resumes does not change which
// vehicle is unlocked.
Coroutine UpgradeHandler::Unlock(int index, float delay) {
  co_await WaitForSeconds{delay};
  unlockPending_ = false;
  if (index >= static_cast<int>(unlocked.size())) unlocked.resize(index + 1, false);
  unlocked[index] = true;
  StoreManager::SaveBoolArray(GameEnums::charactersBought, unlocked);
}

void UpgradeHandler::PlayGame() {
  // The button shows only under an owned vehicle, from the frame after the vehicle on show
  // changes: a second finger on it in the same frame as Next must not drive one unpaid.
  if (!Owned(selectedBike)) {
    Log::Infof("Vehicle {} is not owned: nothing to play", selectedBike);
    return;
  }
  if (Canvas* loading = loadingPage.get()) {
    DontDestroyOnLoad(loading->gameObject());
    if (GameManager::_mode == GameMode::Classic || GameManager::_mode == GameMode::challenge)
      loading->SetEnabled(true);
  } else {
    Log::Warning("UpgradeHandler: no loadingPage to keep over the scene change");
  }
  SceneManager::LoadScene("MainGame");
  // A static, so the value does not depend on this page staying alive through the scene change.
  UIHandlerBase::StartPageIndex = GamePage::InGame;
}

// Only starts the fade to black; nothing here disables the page or changes the scene.
void UpgradeHandler::CloseMe() {
  if (blackScreen) GraphicTween::Fade(blackScreen.get(), 1, 0.1f);
  else Log::Warning("UpgradeHandler: no blackScreen to fade out to");
}

// Leaves the owned flags empty, so Awake has to run again before any vehicle counts as owned.
void UpgradeHandler::ResetStatics() {
  Instance.reset();
  unlocked.clear();
  selectedBike = 0;
}

}  // namespace overhill
