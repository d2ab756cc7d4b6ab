#pragma once
// What the net tests share: a test world with the default settings loaded, and a wait for a
// callback fetch that steps real frames until it completes.
#include <chrono>
#include <optional>
#include <thread>

#include "platform/net/Http.h"
#include "support/TestWorld.h"

namespace overhill::test {

class NetTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    Settings::Load(std::string(OVERHILL_ASSETS_DIR) + "/settings.json", "");
  }

  // Steps frames (sleeping a little between them, so real time passes for time-outs) until
  // done() holds. The bound only keeps a broken build from hanging the suite.
  template <typename Done>
  bool StepUntil(Done done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  HttpResult Fetch(const std::string& url) {
    std::optional<HttpResult> result;
    Http::Get(url, [&](const HttpResult& r) { result = r; });
    if (!StepUntil([&] { return result.has_value(); })) {
      ADD_FAILURE() << "no completion for " << url;
      return {};
    }
    return *result;
  }
};

}  // namespace overhill::test
