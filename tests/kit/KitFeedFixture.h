#pragma once
// A test world holding the kit's hub and the feed reader, with a real store. The hub is only a
// holder of the values the feeds write: it is disabled, so it takes no start-up decision.
#include <string>
#include <utility>
#include <vector>

#include "kit/AdManager.h"
#include "kit/KitServicesLink.h"
#include "kit/XMLReader.h"
#include "platform/store/PlayerPrefs.h"
#include "support/TestWorld.h"

namespace overhill::test {

class KitFeedFixture : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    Settings::Load(std::string(OVERHILL_ASSETS_DIR) + "/settings.json", "");
    ASSERT_TRUE(PlayerPrefs::Open(profileDir.string()));
    KitServicesLink::setNotificationIds = [this](const std::string& a, const std::string& b) {
      notificationIds.emplace_back(a, b);
    };
    KitServicesLink::initOneSignalLocally = [this] { ++notificationStarts; };
    KitServicesLink::loadDummyUrls = [this] { ++dummyUrlLoads; };
  }
  void TearDown() override {
    KitServicesLink::ResetStatics();
    PlayerPrefs::Close();
    TestWorld::TearDown();
  }

  // The hub and the reader on one object; the reader's Start (the fetches) runs only if frames
  // are stepped.
  void MakeKit(bool downloadPictures = false) {
    GameObject* kit = GameObject::Create("Kit");
    DontDestroyOnLoad(kit);  // kit objects outlive the menu scene's load
    ad = kit->AddComponent<AdManager>();
    ad->SetEnabled(false);
    reader = kit->AddComponent<XMLReader>();
    reader->downloadPictures = downloadPictures;
  }

  AdManager* ad = nullptr;
  XMLReader* reader = nullptr;
  std::vector<std::pair<std::string, std::string>> notificationIds;
  int notificationStarts = 0;
  int dummyUrlLoads = 0;
};

}  // namespace overhill::test
