#include "level/FailChecker.h"

#include "audio/SoundManager.h"
#include "driving/VehicleController2D.h"
#include "level/GameManager.h"
#include "platform/physics/Collider2D.h"
#include "ui/UIHandlerBase.h"

namespace overhill {

void FailChecker::Visit(Fields& f) {
  f("_layer", _layer);
  f.Method("Fail", this, &FailChecker::Fail);
}

void FailChecker::OnTriggerEnter2D(Collider2D* other) {
  if (!other) return;
  // The finish is tested before the hazard layer it may sit on. Whatever ends the run first
  // decides it: the session ignores a finish after a crash. The line switches itself off so
  // it fires once.
  if (other->CompareTag("FinishPoint")) {
    other->SetEnabled(false);
    if (GameManager* gm = GameManager::Instance.get()) gm->LevelComplete();
    return;
  }
  const int layer = other->gameObject()->layer;
  if (layer == kIgnoredLayer) return;
  if (layer == _layer) {
    Fail();
    return;
  }
  Log::Infof("hits layer? {}", layer);
}

void FailChecker::Fail() {
  if (GameManager::isPause) return;
  // A completed level (or a crash already counted) is not lost again.
  if (GameManager* gm = GameManager::Instance.get(); gm && !gm->PlayerCrashed()) return;
  Log::Info("Fail");
  if (VehicleController2D* p = VehicleController2D::player.get()) p->Crash();
  else Log::Warning("No player vehicle to crash");
  Invoke("ShowCrashUI", [this] { ShowCrashUI(); }, kCrashPageDelay);
  if (SoundManager* sounds = SoundManager::obj.get()) sounds->PlaySource1Clip(2, 0);
}

void FailChecker::ShowCrashUI() {
  if (UIHandlerBase* ui = UIHandlerBase::Instance.get()) ui->ShowFail("Failed");
  else Log::Warning("No UIHandlerBase: the failure page cannot show");
}

}  // namespace overhill
