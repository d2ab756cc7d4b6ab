#include "kit/FeedFetch.h"

#include <fstream>
#include <sstream>

#include "kit/FeedAddress.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/Time.h"

namespace overhill {

FeedFetch::FeedFetch(std::string address) : address_(std::move(address)) {
  if (!FeedAddress::IsBundled(address_)) http_.emplace(address_);
}

HttpResult FeedFetch::ReadBundled(const std::string& address) {
  HttpResult r;
  const auto file = FeedAddress::BundledFile(address, SceneLoader::AssetPath("feeds"));
  if (!file) {
    r.error = "not in the bundled feed folder: " + address;
    return r;
  }
  std::ifstream in(*file, std::ios::binary);
  if (!in) {
    r.error = "no bundled file " + address;
    return r;
  }
  std::ostringstream body;
  body << in.rdbuf();
  r.ok = true;
  r.status = 200;
  r.body = std::move(body).str();
  return r;
}

void FeedFetch::await_suspend(Coroutine::Handle h) {
  if (http_) {
    http_->await_suspend(h);
    return;
  }
  bundled_ = ReadBundled(address_);
  // The file is read: asked from a step (a Start, an Update) or by a sequence just started
  // (the picture a feed names), the answer comes in this frame's sequences, after the asker,
  // so the start-up's loading screen holds no frame for it; asked again by a sequence already
  // under way, in the next frame's. Never inside the step that asked, as with a fetch.
  auto& wait = h.promise().wait;
  wait = {};
  wait.kind = CoroutineWait::Kind::Frame;
  wait.afterFrame = Time::frameCount - 1;
  wait.answerInHand = true;
}

HttpResult FeedFetch::await_resume() {
  if (http_) return http_->await_resume();
  return std::move(bundled_);
}

}  // namespace overhill
