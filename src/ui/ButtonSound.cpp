/*
 * Adds one shared static handler to the click event of its object's Button; without a Button, or
 * without a SoundManager, nothing plays.
 */
#include "ui/ButtonSound.h"

#include "audio/SoundManager.h"
#include "platform/widgets/Button.h"

namespace overhill {

void ButtonSound::Start() {
  if (auto* button = gameObject()->GetComponent<Button>()) button->onClick.AddListener(&OnClick);
}

void ButtonSound::OnClick() {
  if (auto* sound = SoundManager::obj.get()) sound->PlaySource3Clip(0, 0, " no char sound");
}

}  // namespace overhill
