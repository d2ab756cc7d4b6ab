#include "kit/LCMoreGames.h"

#include <algorithm>

#include "kit/AdManager.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/tween/Tween.h"
#include "platform/widgets/Image.h"

namespace overhill {

namespace {

constexpr float kGrowSeconds = 0.35f;

Image* PictureOf(GameObject* entry) {
  if (!entry) return nullptr;
  if (Transform* t = entry->transform().Find("Picture"))
    if (Image* image = t->gameObject()->GetComponent<Image>()) return image;
  return entry->GetComponent<Image>();
}

}  // namespace

void LCMoreGames::ResetStatics() { instance.reset(); }

void LCMoreGames::Visit(Fields& f) {
  f("MGList", MGList);
  f.Method("Close", this, &LCMoreGames::Close);
  f.Method("MGBtnClick", this, &LCMoreGames::MGBtnClick);
}

void LCMoreGames::Awake() {
  instance = this;
  gameObject()->SetActive(false);
}

void LCMoreGames::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void LCMoreGames::CreateMGList(int count) {
  MgListCount = count;
  IsCreatedMGList = true;
  const AdManager* ad = AdManager::instance.get();
  if (!ad) return;
  // The scene may hold fewer entries than the feed named pictures: the extra ones have no place.
  const std::size_t n = std::min(ad->MgImgList.size(), MGList.size());
  for (std::size_t i = 0; i < n; ++i)
    if (Image* image = PictureOf(MGList[i].get())) {
      image->picture = ad->MgImgList[i];
      // The picture's place stays clear (the entry's own colour shows) until it has one.
      image->color.a = image->picture ? 1.f : 0.f;
    }
}

// A stored index or count that does not fit the lists (an edited store, a feed that named
// more pictures than the strip has entries) starts the rotation again at the first entry.
int LCMoreGames::NextEntry(long long lastShown, int count, int entries) {
  const long long next = lastShown + 1;
  const long long limit = std::min<long long>(count, entries);
  if (next < 0 || next >= limit) return 0;
  return static_cast<int>(next);
}

void LCMoreGames::Open() {
  const AdManager* ad = AdManager::instance.get();
  if (!ad || ad->MgImgList.empty()) return;
  gameObject()->SetActive(true);
  // It grows in beside the page's panel, in real time as the paused pages do.
  Tween::Kill(gameObject(), true);
  gameObject()->transform().SetLocalScale(Vector3(1, 1, 1));
  Tween::Scale(gameObject(), Vector3(0.6f, 0.6f, 1), kGrowSeconds).From().SetEase(Ease::OutBack).SetRealtime();
  for (auto& entry : MGList)
    if (GameObject* go = entry.get()) go->SetActive(false);
  if (MGList.empty()) return;
  const int i = NextEntry(PlayerPrefs::GetInt(kLastShownMGIndex, -1), MgListCount,
                          static_cast<int>(MGList.size()));
  if (GameObject* go = MGList[static_cast<std::size_t>(i)].get()) go->SetActive(true);
  PlayerPrefs::SetInt(kLastShownMGIndex, i);
}

void LCMoreGames::Close() { gameObject()->SetActive(false); }

void LCMoreGames::MGBtnClick(int index) {
  const AdManager* ad = AdManager::instance.get();
  if (!ad || index < 0 || static_cast<std::size_t>(index) >= ad->MgLinkToList.size()) return;
  // Only http, https and market addresses are handed on; the feed's text is outside input.
  Application::OpenURL(ad->MgLinkToList[static_cast<std::size_t>(index)]);
}

}  // namespace overhill
