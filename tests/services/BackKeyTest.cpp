// The back key: the overlays over the pages, the game's own exit prompt, and the plugin's web
// pages through the bridge.
#include <gtest/gtest.h>

#include <optional>

#include "kit/MenuAdPage.h"
#include "kit/WelcomeGiftPage.h"
#include "platform/engine/Prefab.h"
#include "platform/sdk/AdScreen.h"
#include "platform/sdk/PlayGamesPlatform.h"
#include "platform/sdk/TestAdOverlay.h"
#include "platform/sdk/WebViewActivity.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/PointerRouter.h"
#include "services/ServicesWorld.h"
#include "support/Probe.h"
#include "services/WebViewController.h"
#include "ui/ExitPopUp.h"

namespace overhill::test {
namespace {

using Kind = WebViewActivity::PageKind;

class BackKeyTest : public ServicesWorld {
 protected:
  bool PromptOpen() { return Find("Services/Canvas/ExitPrompt")->activeSelf(); }
  Kind Page() { return WebViewActivity::Shown().kind; }
};

TEST_F(BackKeyTest, TheExitPromptOrTheExitPageAnswersAsNetworkAndLinkSay) {
  struct Case {
    const char* what;
    bool hub;        // the kit is in the run
    bool online;
    const char* exitLink;
    const char* pluginCalls;
    bool prompt;     // the first back key opens the game's prompt (else the exit page)
  } cases[] = {
      {"offline: the game's prompt", true, false, "https://zarvo.example/exit", "ok", true},
      {"online with an exit link: the exit page", true, true, "https://zarvo.example/exit", "ok", false},
      {"online, no exit link: the game's prompt", true, true, "", "ok", true},
      {"no kit in the run: the game's prompt", false, true, "https://zarvo.example/exit", "ok", true},
      {"the plugin fails: the game's prompt", true, true, "https://zarvo.example/exit", "fail", true},
  };
  for (const auto& c : cases) {
    Restart();
    Settings::Set("sdk.plugin.calls", c.pluginCalls);
    Application::SetOffline(!c.online);
    if (c.hub) MakeHub()->ExitLink = c.exitLink;
    MakeServices();
    PressBack();
    EXPECT_EQ(PromptOpen(), c.prompt) << c.what;
    EXPECT_EQ(Page() == Kind::Exit, !c.prompt) << c.what;
    PressBack();  // the second press closes whichever opened
    EXPECT_FALSE(PromptOpen()) << c.what;
    EXPECT_EQ(Page(), Kind::None) << c.what;
  }
}

// The plugin's pages are an activity of their own, as on a phone: the game hears a pause
// while one shows and a resume when it goes, once each however the page is left.
TEST_F(BackKeyTest, ThePluginsPagesPauseTheGameWhileTheyShow) {
  ComponentRegistry::Get().Register<Probe>();
  std::vector<std::string> heard;
  Probe::journal = &heard;
  Application::SetOffline(false);
  MakeHub()->ExitLink = "https://zarvo.example/exit";
  MakeServices();
  GameObject listener("Listener");
  listener.AddComponent<Probe>();
  const auto notices = [&] {
    std::vector<std::string> out;
    for (const std::string& h : heard)
      if (h == "probe.Pause" || h == "probe.Resume") out.push_back(h);
    return out;
  };
  PressBack();
  ASSERT_EQ(Page(), Kind::Exit);
  Step();
  EXPECT_EQ(notices(), std::vector<std::string>{"probe.Pause"});
  PressBack();
  ASSERT_EQ(Page(), Kind::None);
  Step();
  EXPECT_EQ(notices(), (std::vector<std::string>{"probe.Pause", "probe.Resume"}));
  // Closed by its own control, the page resumes the game as well.
  PressBack();
  WebViewActivity::Close();
  Step(2);
  EXPECT_EQ(notices(), (std::vector<std::string>{"probe.Pause", "probe.Resume", "probe.Pause",
                                                 "probe.Resume"}));
  Probe::journal = nullptr;
}

TEST_F(BackKeyTest, AnOpenPromptClosesOnBackEvenWhenTheNetworkHasReturned) {
  MakeHub()->ExitLink = "https://zarvo.example/exit";
  MakeServices();
  Application::SetOffline(true);
  PressBack();
  ASSERT_TRUE(PromptOpen());
  Application::SetOffline(false);
  PressBack();
  EXPECT_FALSE(PromptOpen());
  EXPECT_EQ(Page(), Kind::None);
}

// Each press closes the topmost overlay only (the advert over the menu advert, as their close
// buttons would); the exit prompt answers only once none is open.
TEST_F(BackKeyTest, AnOpenAdvertOrMenuAdvertTakesThePressBeforeTheExitPrompt) {
  struct Case {
    const char* what;
    bool menuAd;
    std::optional<AdScreen::Kind> advert;
    int pressesToPrompt;  // presses until the prompt opens
  } cases[] = {
      {"menu advert", true, std::nullopt, 2},
      {"rewarded video", false, AdScreen::Kind::RewardedVideo, 2},
      {"interstitial over the menu advert", true, AdScreen::Kind::Interstitial, 3},
      {"rewarded video over the menu advert", true, AdScreen::Kind::RewardedVideo, 3},
  };
  for (const auto& c : cases) {
    Restart();
    MakeServices();
    GameObject* kitCanvas = GameObject::Create("KitScreens");
    kitCanvas->AddComponent<Canvas>()->sortingOrder = 300;
    GameObject* overlay = GameObject::Create("TestAdOverlay");
    overlay->transform().SetParent(&kitCanvas->transform());
    overlay->AddComponent<TestAdOverlay>();
    Instantiate(*Prefab::Load("prefabs/MenuAdPage.json"));
    MenuAdPage* menuAd = MenuAdPage::instance.get();
    ASSERT_NE(menuAd, nullptr);
    if (c.menuAd) menuAd->showMenuAd();
    std::optional<bool> watchedToEnd;
    if (c.advert) {
      ASSERT_TRUE(AdScreen::Open("AdMob", *c.advert, [&](bool toEnd) { watchedToEnd = toEnd; }));
    }
    Step();

    for (int press = 1; press < c.pressesToPrompt; ++press) {
      PressBack();
      EXPECT_FALSE(PromptOpen()) << c.what << ", press " << press;
      const bool onlyTheAdvertClosed = c.advert && press == 1;
      EXPECT_FALSE(AdScreen::isShowing()) << c.what << ", press " << press;
      EXPECT_EQ(menuAd->gameObject()->activeSelf(), c.menuAd && onlyTheAdvertClosed)
          << c.what << ", press " << press << ": the menu advert";
    }
    if (c.advert) {
      ASSERT_TRUE(watchedToEnd.has_value()) << c.what;
      // A video closed early forfeits its reward; a closed interstitial counts as seen.
      EXPECT_EQ(*watchedToEnd, *c.advert == AdScreen::Kind::Interstitial) << c.what;
    }
    PressBack();
    EXPECT_TRUE(PromptOpen()) << c.what << ": with nothing over the pages the prompt answers";
  }
}

// The welcome gift is the kit's, drawn over every page: what the back key opens over it must be
// drawn over it too, so a touch on its buttons reaches them.
TEST_F(BackKeyTest, TheExitPromptAndTheExitPageOpenOverTheWelcomeGift) {
  struct Case {
    bool online;
    Vector2 at;         // the centre of the button to touch
    const char* button;
  } cases[] = {{false, {200, -130}, "NoClick"}, {true, {280, -230}, "Quit"}};
  for (const auto& c : cases) {
    Restart();
    Application::SetOffline(!c.online);
    MakeHub()->ExitLink = "https://zarvo.example/exit";
    MakeServices();
    Instantiate(*Prefab::Load("prefabs/KitScreens.json"));
    Step();
    WelcomeGiftPage::instance->Open();
    StepSeconds(1);
    PressBack();
    StepSeconds(1.5f);  // the prompt's buttons grow in
    const GameObject* hit = PointerRouter::HitTest(c.at);
    EXPECT_EQ(hit ? hit->name : "nothing", c.button) << (c.online ? "the exit page" : "the prompt");
    EXPECT_TRUE(WelcomeGiftPage::instance->gameObject()->activeSelf()) << "the gift waits underneath";
  }
}

// The menu asks the games service to sign in in the frame it starts, with the loading screen
// still on screen: a back key pressed then is the loading screen's and opens the prompt; only
// a press made once the dialog has been drawn cancels it.
TEST_F(BackKeyTest, TheSignInDialogTakesThePressOnlyOnceItHasBeenOnScreen) {
  struct Case {
    int framesShown;  // frames drawn with the dialog before the press
    bool cancelled;
  } cases[] = {{0, false}, {1, true}};
  for (const auto& c : cases) {
    Restart();
    Application::SetOffline(true);
    Settings::Set("sdk.playgames.signIn", "dialog");
    PlayGamesPlatform::OpenService(profileDir.string());
    MakeHub();
    MakeServices();
    AdManager::instance->RunActions(AdManager::PageType::Menu, 0, 0);
    ASSERT_TRUE(PlayGamesPlatform::DialogShowing());
    Step(c.framesShown);
    PressBack();
    EXPECT_EQ(PlayGamesPlatform::DialogShowing(), !c.cancelled) << c.framesShown << " frames shown";
    EXPECT_EQ(PromptOpen(), !c.cancelled) << c.framesShown << " frames shown";
    if (c.cancelled) continue;
    // Now on screen over the prompt, the dialog takes the next press.
    PressBack();
    EXPECT_FALSE(PlayGamesPlatform::DialogShowing());
    EXPECT_TRUE(PromptOpen());
  }
}

TEST_F(BackKeyTest, NoClosesThePromptAndYesQuits) {
  MakeServices();
  PressBack();
  ExitPopUp::instance->NoClick();
  EXPECT_FALSE(PromptOpen());
  EXPECT_FALSE(ExitPopUp::instance->isNativeExtiOpened);
  PressBack();
  EXPECT_TRUE(PromptOpen());
  ExitPopUp::instance->YesClick();
  EXPECT_TRUE(Application::quitRequested());
}

TEST_F(BackKeyTest, TheBridgeFollowsItsStateTable) {
  MakeHub()->ExitLink = "https://zarvo.example/exit";
  AdManager::instance->MgLink = "https://zarvo.example/more";
  MakeServices();
  WebViewController& web = *WebViewController::instance;
  struct Step {
    const char* action;
    bool webView, exitView;
    Kind page;
  } steps[] = {
      {"back", false, true, Kind::Exit},        {"back", false, false, Kind::None},
      {"more", true, false, Kind::MoreGames},   {"more", true, false, Kind::MoreGames},
      {"back", false, false, Kind::None},       {"back", false, true, Kind::Exit},
      {"more", true, true, Kind::MoreGames},    {"back", false, true, Kind::None},
      {"back", false, false, Kind::None},       {"more", true, false, Kind::MoreGames},
      {"closed", false, false, Kind::None},     {"back", false, true, Kind::Exit},
      {"closed", false, false, Kind::None},
  };
  int i = 0;
  for (const auto& s : steps) {
    const std::string a = s.action;
    if (a == "back") web.BackPressedAction();
    if (a == "more") web.ShowMoreGames();
    if (a == "closed") {  // the page's own close control: the plugin tells the game
      WebViewActivity::Close();
      StepSeconds(0.1f);
    }
    EXPECT_EQ(web.showWebView, s.webView) << "step " << i << " " << a;
    EXPECT_EQ(web.showExitView, s.exitView) << "step " << i << " " << a;
    EXPECT_EQ(Page(), s.page) << "step " << i << " " << a;
    ++i;
  }
  EXPECT_EQ(WebViewActivity::Shown().packageName, "");
}

TEST_F(BackKeyTest, TheExitPagesGameLinkOpensOnlyAPackagesStorePageAndQuitQuits) {
  MakeHub()->ExitLink = "https://zarvo.example/exit";
  MakeServices();
  WebViewController::instance->BackPressedAction();
  ASSERT_EQ(Page(), Kind::Exit);
  EXPECT_EQ(WebViewActivity::Shown().packageName, Application::identifier());
  for (const char* link : {"com.zarvo.cliffclimb", "https://evil.example/x", "com.zarvo&x=1", "",
                           "javascript:alert(1)"})
    WebViewActivity::ChooseGame(link);
  StepSeconds(0.1f);
  EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=com.zarvo.cliffclimb"}));
  EXPECT_TRUE(Logged("---------- OpenLink=com.zarvo.cliffclimb"));
  WebViewActivity::ChooseQuit();
  StepSeconds(0.1f);
  EXPECT_TRUE(Logged("----------ExitApp---"));
  EXPECT_TRUE(Application::quitRequested());
}

TEST_F(BackKeyTest, OpenInBrowserHandsOnOnlyHttpHttpsOrMarketAddresses) {
  struct Case {
    const char* link;
    bool opens;
  } cases[] = {{"https://zarvo.example/exit", true}, {"market://details?id=com.zarvo.a", true},
               {"javascript:alert(1)", false},       {"file:///etc/passwd", false}};
  for (const auto& c : cases) {
    Restart();
    MakeHub()->ExitLink = c.link;
    MakeServices();
    WebViewController::instance->BackPressedAction();
    Step();
    ASSERT_TRUE(Find("Services/Device/WebView/Panel")->activeSelf()) << c.link;
    Find("Services/Device/WebView/Panel/Bar/OpenInBrowser")->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.link;
  }
}

TEST_F(BackKeyTest, TheGamesButtonStandsBesideQuitOnTheExitPageAndAloneInTheMiddleOtherwise) {
  MakeHub()->ExitLink = "https://zarvo.example/exit";
  AdManager::instance->MgLink = "https://zarvo.example/more";
  MakeServices();
  const auto gameX = [&] { return Find("Services/Device/WebView/Panel/OpenGame")->transform().localPosition().x; };
  GameObject* quit = Find("Services/Device/WebView/Panel/Quit");
  WebViewController::instance->BackPressedAction();  // the exit page
  Step();
  ASSERT_TRUE(quit->activeSelf());
  EXPECT_FLOAT_EQ(gameX(), -quit->transform().localPosition().x);
  WebViewController::instance->BackPressedAction();
  WebViewController::instance->ShowMoreGames();
  Step();
  EXPECT_FALSE(quit->activeSelf());
  EXPECT_FLOAT_EQ(gameX(), 0.f);
}

}  // namespace
}  // namespace overhill::test
