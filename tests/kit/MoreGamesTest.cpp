// The more-games strip: which entry each opening shows, across runs of the game, and what a
// touch opens.
#include <climits>

#include "KitFeedFixture.h"
#include "kit/LCMoreGames.h"
#include "platform/net/Picture.h"
#include "platform/widgets/Image.h"

namespace overhill::test {
namespace {

class MoreGamesTest : public KitFeedFixture {
 protected:
  // A run of the game: the hub with pictures pictures, the strip with entries entries.
  void StartRun(int pictures, int entries) {
    // A world reset drops the opener with every other static: each run sets it again.
    Application::urlOpener = [this](const std::string& url) {
      opened.push_back(url);
      return true;
    };
    MakeKit();
    const auto picture = std::make_shared<const Picture>(2, 2, std::vector<std::uint8_t>(16, 255));
    ad->MgImgList.assign(static_cast<std::size_t>(pictures), picture);
    for (int i = 0; i < pictures; ++i) ad->MgLinkToList.push_back("market://details?id=game" + std::to_string(i));
    GameObject* go = GameObject::Create("LCMoreGames");
    strip = go->AddComponent<LCMoreGames>();
    for (int i = 0; i < entries; ++i) {
      GameObject* entry = GameObject::Create("MGBtnClick" + std::to_string(i + 1));
      entry->transform().SetParent(&go->transform());
      GameObject* pic = GameObject::Create("Picture");
      pic->transform().SetParent(&entry->transform());
      pic->AddComponent<Image>();
      strip->MGList.push_back(entry);
    }
  }
  // The game closes and starts again on the same profile.
  void Restart(int pictures, int entries) {
    PlayerPrefs::Close();
    Frame::ResetWorld();
    ASSERT_TRUE(PlayerPrefs::Open(profileDir.string()));
    StartRun(pictures, entries);
  }
  int Shown() const {
    int shown = -1;
    for (std::size_t i = 0; i < strip->MGList.size(); ++i)
      if (strip->MGList[i]->activeSelf()) {
        EXPECT_EQ(shown, -1) << "one entry at a time";
        shown = static_cast<int>(i);
      }
    return shown;
  }

  LCMoreGames* strip = nullptr;
  std::vector<std::string> opened;
};

TEST_F(MoreGamesTest, EachOpeningShowsTheNextGameAndTheRotationCarriesIntoTheNextRun) {
  StartRun(3, 10);
  strip->CreateMGList(3);
  std::vector<int> shown;
  for (int i = 0; i < 2; ++i) {
    strip->Open();
    shown.push_back(Shown());
    strip->Close();
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 1}));
  Restart(3, 10);
  strip->CreateMGList(3);
  for (int i = 0; i < 3; ++i) {
    strip->Open();
    shown.push_back(Shown());
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0, 1})) << "wraps after the last picture given out";
  EXPECT_EQ(PlayerPrefs::GetInt(LCMoreGames::kLastShownMGIndex, -1), 1);
}

TEST_F(MoreGamesTest, AStoredIndexOrCountOutsideTheListsReadsAsTheFirstEntry) {
  struct Case {
    int stored;
    int pictures, entries, given;
    int expected;
  };
  const std::vector<Case> cases = {
      {2, 3, 10, 3, 0},         // three given out, the last one shown last run
      {1, 3, 10, 3, 2},
      {-1, 3, 10, 3, 0},        // the key's default
      {INT_MAX, 3, 10, 3, 0},   // one more would overflow
      {-7, 3, 10, 3, 0},        // an edited store
      {INT_MIN, 3, 10, 3, 0},
      {3, 6, 4, 6, 0},          // more pictures than the strip has entries
      {1, 3, 10, 0, 0},         // before the pictures arrived: always the first entry
  };
  for (const Case& c : cases) {
    Frame::ResetWorld();
    StartRun(c.pictures, c.entries);
    if (c.given > 0) strip->CreateMGList(c.given);
    PlayerPrefs::SetInt(LCMoreGames::kLastShownMGIndex, c.stored);
    strip->Open();
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(Shown(), c.expected);
    EXPECT_EQ(PlayerPrefs::GetInt(LCMoreGames::kLastShownMGIndex, -1), c.expected);
  }
}

TEST_F(MoreGamesTest, TheStripStaysHiddenWithoutPicturesAndOpensOnlyLinksItHas) {
  StartRun(0, 4);
  strip->Open();
  EXPECT_FALSE(strip->gameObject()->activeSelf()) << "no more-games list in the feed: no strip";

  Frame::ResetWorld();
  StartRun(2, 4);
  ad->MgLinkToList = {"market://details?id=one", "javascript:alert(1)"};
  strip->CreateMGList(2);
  for (int index : {0, 1, 2, -1, INT_MAX}) strip->MGBtnClick(index);
  EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=one"}));
}

TEST_F(MoreGamesTest, CreatingTheListPutsEachPictureOnItsEntry) {
  StartRun(3, 2);  // more pictures than entries: the extra one has no place
  ad->MgImgList[1] = nullptr;  // a picture that did not arrive
  strip->CreateMGList(3);
  EXPECT_TRUE(strip->IsCreatedMGList);
  EXPECT_EQ(strip->MgListCount, 3);
  auto pictureOf = [&](int i) {
    return strip->MGList[static_cast<std::size_t>(i)]->transform().Find("Picture")->gameObject()->GetComponent<Image>();
  };
  EXPECT_EQ(pictureOf(0)->picture, ad->MgImgList[0]);
  EXPECT_FLOAT_EQ(pictureOf(0)->color.a, 1.f);
  EXPECT_FALSE(pictureOf(1)->picture);
  EXPECT_FLOAT_EQ(pictureOf(1)->color.a, 0.f) << "an empty slot shows the entry's own colour";
}

}  // namespace
}  // namespace overhill::test
