/*
 * Polls the store's save status every frame and shows a canvas while that status is anything but
 * saved. Awake and Update both pass the status to Show, which remembers it, fills the labels and
 * opens the banner; Update later folds it.
 */
#include "progress/SaveBanner.h"

namespace overhill {

std::string SaveBanner::TitleFor(SaveStatus::State state) {
  switch (state) {
    case SaveStatus::State::Saved: return {};
    case SaveStatus::State::Waiting: return "Saving is delayed";
    case SaveStatus::State::CannotSave: return "Progress is not saved";
  }
  return {};
}

std::string SaveBanner::FoldedFor(SaveStatus::State state) {
  switch (state) {
    case SaveStatus::State::Saved: return {};
    case SaveStatus::State::Waiting: return "Saving delayed";
    case SaveStatus::State::CannotSave: return "Not saved";
  }
  return {};
}

void SaveBanner::Spawn() {
  // Makes a repeated call harmless: a banner that is found is kept.
  if (FindObjectOfType<SaveBanner>()) return;
  DontDestroyOnLoad(Instantiate(*Prefab::Load(kPrefab)));
}

// Applied even when all is saved, so the canvas starts out disabled without waiting for a change.
void SaveBanner::Awake() { Show(PlayerPrefs::status()); }

void SaveBanner::Update() {
  const SaveStatus status = PlayerPrefs::status();
  // The reason counts too: a new one in the same state reopens a folded banner and restarts its
  // open time.
  if (status.state != shown_.state || status.reason != shown_.reason) Show(status);
  if (!folded_ && shown_.state != SaveStatus::State::Saved &&
      Time::unscaledTime - openedAt_ >= kOpenSeconds)
    Fold(true);
}

void SaveBanner::Show(const SaveStatus& status) {
  shown_ = status;
  const bool problem = status.state != SaveStatus::State::Saved;
  if (problem) {
    const std::string heading = TitleFor(status.state);
    const std::string why = status.state == SaveStatus::State::Waiting
                                ? status.reason + " It is saved once that program lets go."
                                : status.reason + " The game keeps trying.";
    if (title) title->text = heading;
    if (detail) detail->text = why;
    if (foldedLabel) foldedLabel->text = FoldedFor(status.state);
    Log::Warningf("Save banner: {}. {}", heading, why);
    openedAt_ = Time::unscaledTime;
    Fold(false);
  }
  // Only the canvas component is switched off, not its object, so this does not stop Update from
  // noticing the next problem.
  if (Canvas* c = canvas.get()) c->SetEnabled(problem);
}

void SaveBanner::Fold(bool fold) {
  folded_ = fold;
  if (GameObject* f = full.get()) f->SetActive(!fold);
  if (GameObject* p = folded.get()) p->SetActive(fold);
}

}  // namespace overhill
