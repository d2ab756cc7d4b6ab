// The menu advert page: when it shows, how it animates, and what touching it does.
#include "KitFeedFixture.h"
#include "kit/MenuAdPage.h"
#include "platform/net/Picture.h"
#include "platform/widgets/Image.h"

namespace overhill::test {
namespace {

// Builds the page by hand, with the picture and the close button as children of the page's object,
// and records the addresses it opens.
class MenuAdPageTest : public KitFeedFixture {
 protected:
  void SetUp() override {
    KitFeedFixture::SetUp();
    // Records the address and reports success, so nothing leaves the test. It captures this, so
    // TearDown must drop it before the fixture is destroyed.
    Application::urlOpener = [this](const std::string& url) {
      opened.push_back(url);
      return true;
    };
    MakeKit();
    GameObject* go = GameObject::Create("MenuAd");
    GameObject* pic = GameObject::Create("MenuAdClick");
    pic->transform().SetParent(&go->transform());
    image = pic->AddComponent<Image>();
    close = GameObject::Create("Close");
    close->transform().SetParent(&go->transform());
    page = go->AddComponent<MenuAdPage>();
    page->MenuAdImg = image;
    page->CloseBtn = close;
  }
  void TearDown() override {
    Application::urlOpener = nullptr;
    KitFeedFixture::TearDown();
  }
  MenuAdPage* page = nullptr;
  Image* image = nullptr;
  GameObject* close = nullptr;
  std::vector<std::string> opened;
};

TEST_F(MenuAdPageTest, ShowsAfterItsDelayFadesInAndGrowsItsCloseButtonLate) {
  EXPECT_FALSE(page->gameObject()->activeSelf()) << "hidden when created";
  // Four bytes for each of 2 x 2 pixels make the 16.
  ad->menuAdImg = std::make_shared<const Picture>(2, 2, std::vector<std::uint8_t>(16, 255));
  page->SetMenuAdTexture();
  EXPECT_EQ(image->picture, ad->menuAdImg);
  page->Open();
  // 0.95 s and then 0.1 s fall on either side of the one-second delay.
  StepSeconds(0.95f);
  EXPECT_FALSE(page->gameObject()->activeSelf());
  StepSeconds(0.1f);
  ASSERT_TRUE(page->gameObject()->activeSelf()) << "shown menuAdDelay (1 s) after Open";
  EXPECT_LT(image->color.a, 0.2f);
  EXPECT_FLOAT_EQ(close->transform().localScale().x, 0.f);
  StepSeconds(1.f);
  EXPECT_FLOAT_EQ(image->color.a, 1.f);
  // The page has now been up for about 0.05 + 1 + 1.3 = 2.35 s, just short of the button's 2.5 s.
  // The next 0.7 s brings it to about 3.05 s, by which time the growth must be complete.
  StepSeconds(1.3f);
  EXPECT_FLOAT_EQ(close->transform().localScale().x, 0.f) << "the close button waits 2.5 s";
  StepSeconds(0.7f);
  EXPECT_FLOAT_EQ(close->transform().localScale().x, 1.f);
  EXPECT_FLOAT_EQ(close->transform().localScale().y, 1.f);
}

TEST_F(MenuAdPageTest, TouchingThePictureOpensOnlyASafeAddressAndCloses) {
  struct Case {
    const char* link;
    bool opens;
  };
  for (const Case& c : {Case{"market://details?id=com.overhill.dunerally", true},
                        Case{"https://games.example/dune", true}, Case{"file:///etc/passwd", false},
                        Case{"intent://x#Intent;end", false}, Case{"", false}}) {
    // The list is shared by all cases, so it is emptied for the count to cover this touch alone.
    opened.clear();
    ad->MenuAdLinkTo = c.link;
    // Called directly instead of through Open, so there is no delay to step through.
    page->showMenuAd();
    page->MenuAdClick();
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.link;
    // A refused or empty link still closes the page and is still logged.
    EXPECT_FALSE(page->gameObject()->activeSelf());
    EXPECT_TRUE(Logged(std::string("MenuAdLink=") + c.link));
  }
}

}  // namespace
}  // namespace overhill::test
