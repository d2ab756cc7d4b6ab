#include "level/CourseProgress.h"

#include <cmath>

#include "driving/VehicleController2D.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"

namespace overhill {

std::string CourseProgress::GapText(float metresAhead) {
  const int metres = static_cast<int>(std::lround(std::abs(metresAhead)));
  if (metres == 0) return "RIVAL BESIDE YOU";
  return "RIVAL " + std::to_string(metres) + " m " + (metresAhead > 0 ? "AHEAD" : "BEHIND");
}

void CourseProgress::Start() { FindCourse(); }

// The vehicles are made by the session's start, the finish line by the level setup: both
// exist by the first frame, but a scene without them must not stop the screen.
bool CourseProgress::FindCourse() {
  if (found_) return true;
  VehicleController2D* player = VehicleController2D::player.get();
  if (!player) return false;
  found_ = true;
  startX_ = player->transform().position().x;
  if (GameObject* line = GameObject::FindWithTag("FinishPoint")) {
    finishX_ = line->transform().position().x;
    hasFinish_ = finishX_ > startX_;
  }
  for (VehicleController2D* v : FindObjectsOfType<VehicleController2D>())
    if (v->controlss == CONTROLS::auto_) rival_ = v->gameObject();
  // The bar sits on its track: both go on a level without a finish line.
  if (Image* b = bar.get()) {
    Transform* track = b->transform().parent();
    (track ? track->gameObject() : b->gameObject())->SetActive(hasFinish_);
  }
  // The gap goes with its backing, where it has one.
  if (Text* t = gapTxt.get()) {
    Transform* backing = t->transform().parent();
    const bool onBacking = backing && backing->gameObject()->GetComponent<Image>();
    (onBacking ? backing->gameObject() : t->gameObject())->SetActive(static_cast<bool>(rival_));
  }
  return true;
}

void CourseProgress::Update() {
  if (!FindCourse()) return;
  VehicleController2D* player = VehicleController2D::player.get();
  if (!player) return;
  const float x = player->transform().position().x;
  if (Image* b = bar.get(); b && hasFinish_)
    b->SetFillAmount((x - startX_) / (finishX_ - startX_));
  if (Text* t = gapTxt.get(); t && rival_)
    t->text = GapText(rival_->transform().position().x - x);
}

}  // namespace overhill
