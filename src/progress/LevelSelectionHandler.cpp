#include "progress/LevelSelectionHandler.h"

#include <algorithm>

#include "platform/store/PlayerPrefs.h"
#include "platform/widgets/Text.h"
#include "progress/GameEnums.h"
#include "ui/UIHandlerBase.h"
#include "ui/PageIndex.h"

namespace overhill {

namespace {
// The strip's x with no level unlocked and the width of one level button with its gap.
constexpr int kStripOrigin = 3200;
constexpr int kButtonPitch = 340;
}  // namespace

void LevelSelectionHandler::Visit(Fields& f) {
  f("lvlButtons", lvlButtons)("levelSlider", levelSlider);
  f.Method("RefreshVisualButtons", this, &LevelSelectionHandler::RefreshVisualButtons);
  f.Method("SetSlider", this, &LevelSelectionHandler::SetSlider);
}

void LevelSelectionHandler::Awake() {
  Instance = this;
  // Each button passes itself: the scene cannot bind a transform argument, so the page wires
  // the clicks when it wakes.
  for (auto& ref : lvlButtons) {
    Button* button = ref.get();
    if (!button) continue;
    Ref<Button> self(button);
    button->onClick.AddListener([this, self] {
      if (self) SelectLevel(&self->transform());
    });
  }
}

void LevelSelectionHandler::Start() {
  // The first level is always open, whatever a damaged or hand-edited store holds.
  unlockedLevels = std::max(1, PlayerPrefs::GetInt(GameEnums::levelsCompleted, 1));
  Log::Infof("unlockedLevels {}", unlockedLevels);
  Log::Infof("btns {}", lvlButtons.size());
  for (std::size_t i = 0; i < lvlButtons.size(); ++i) {
    if (!lvlButtons[i]) continue;
    // Active labels only: a hidden overlay (the padlock) may carry text of its own.
    if (Text* label = lvlButtons[i]->gameObject()->GetComponentInChildren<Text>())
      label->text = "Level " + std::to_string(i + 1);
  }
  RefreshVisualButtons();
  Invoke("SetSlider", [this] { SetSlider(); }, 1);
}

void LevelSelectionHandler::RefreshVisualButtons() {
  for (std::size_t i = 0; i < lvlButtons.size(); ++i) {
    Button* button = lvlButtons[i].get();
    if (!button) continue;
    const bool locked = static_cast<int>(i) >= unlockedLevels;
    button->SetEnabled(!locked);
    if (Transform* lock = button->transform().Find("lock")) lock->gameObject()->SetActive(locked);
  }
}

void LevelSelectionHandler::SetSlider() {
  if (!levelSlider) {
    Log::Warning("SetSlider: no level strip");
    return;
  }
  // Beyond the last button there is nothing to show: a count larger than the strip rests it
  // on the last level (and keeps the product within range for any stored count).
  const int buttons = std::max(1, static_cast<int>(lvlButtons.size()));
  const int shown = std::clamp(unlockedLevels, 1, buttons);
  Vector3 p = levelSlider->transform().localPosition();
  p.x = static_cast<float>(kStripOrigin - kButtonPitch * shown);
  levelSlider->transform().SetLocalPosition(p);
}

void LevelSelectionHandler::SelectLevel(Transform* gob) {
  if (!gob) return;
  currentLevel = gob->GetSiblingIndex();
  Log::Infof("Select Level {}", currentLevel);
  if (auto* handler = UIHandlerBase::Instance.get()) handler->ShowPage(MenuPage::Garage, 0);
}

void LevelSelectionHandler::ResetStatics() {
  Instance.reset();
  currentLevel = 0;
  unlockedLevels = 1;
}

}  // namespace overhill
