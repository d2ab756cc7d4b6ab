/*
 * Drives the page-switching UI handler through small scenes built in JSON and checks what each
 * page does to the labels, music, stored values and reports to the ad and analytics link. A test
 * loads a scene through Load, calls a method on the handler it returns, steps frames or seconds
 * and then reads the objects back by name. Pages are plain indices whose meaning depends on the
 * scene: GamePage for MainGame, MenuPage for Menu. Much of the state is static (start page,
 * current level, score, pause flag, time scale), so a test sets it before the call that reads it
 * and puts it back where a later case would suffer.
 */
#include "level/GameManager.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "progress/GameEnums.h"
#include "progress/LevelSelectionHandler.h"
#include "progress/StoreManager.h"
#include "ui/ScreenFixture.h"
#include "ui/PageIndex.h"
#include "ui/UIHandlerBase.h"
#include "ui/UiHandler.h"

namespace overhill {
namespace {

// A handler with six plain pages, its labels, ring and continue button, and a sound manager.
Json HandlerScene(const std::string& handlerType) {
  Json objects = Json::array();
  Json pages = Json::array();
  for (int i = 0; i < 6; ++i) {
    const std::string name = "Page" + std::to_string(i);
    // Pages start hidden, so a page that a test finds active was switched on by the handler.
    objects.push_back({{"name", name}, {"active", false}});
    pages.push_back(name);
  }
  for (const char* label : {"T0", "T1", "T2", "T3", "LfTitle", "LcTitle", "RetryText", "FailTxt"})
    objects.push_back({{"name", label}, {"components", {{{"type", "Text"}}}}});
  objects.push_back({{"name", "Ring"}, {"components", {{{"type", "Image"}}}}});
  objects.push_back({{"name", "ContinueBtn"}, {"components", {{{"type", "Button"}}}}});
  objects.push_back({{"name", "SoundOn"}});
  objects.push_back({{"name", "SoundOff"}});
  objects.push_back(test::ScreenFixture::SoundObject());
  // The handler refers to its widgets by object name, so renaming an object above means renaming
  // it here as well.
  objects.push_back({{"name", "Handler"},
                     {"components",
                      {{{"type", handlerType},
                        {"pages", pages},
                        {"textfields", {"T0", "T1", "T2", "T3"}},
                        {"lfTitle", "LfTitle"},
                        {"lcTitle", "LcTitle"},
                        {"_retryText", "RetryText"},
                        {"failTxt", "FailTxt"},
                        {"failtimer", "Ring"},
                        {"continueBtn", "ContinueBtn"},
                        {"sounOn", "SoundOn"},
                        {"soundOff", "SoundOff"},
                        {"_soundManager", "Sound"}}}}});
  return objects;
}

// The base fixture supplies the object lookup, the time stepping, the music state and the recorded
// kit calls that the tests below rely on.
class UIHandlerBaseTest : public test::ScreenFixture {
 protected:
  // Sets the static start page before loading, so the new scene's handler already finds it, then
  // runs two frames to let it settle. The scene name picks the handler type: MainGame gets a
  // UiHandler, any other name the plain UIHandlerBase. Casting the result to UiHandler is
  // therefore valid only after loading MainGame. The pointer belongs to the scene just loaded;
  // fetch it again after another load.
  UIHandlerBase* Load(const std::string& scene, int startPage = 0) {
    UIHandlerBase::StartPageIndex = startPage;
    LoadScene(scene, HandlerScene(scene == "MainGame" ? "UiHandler" : "UIHandlerBase"));
    Step(2);
    return UIHandlerBase::Instance.get();
  }
  // The name must be that of an object with a Text component, since the result of the lookup is
  // used directly.
  std::string TextOf(const std::string& name) { return Object(name)->GetComponent<Text>()->text; }
  bool Shown(int page) { return Object("Page" + std::to_string(page))->activeSelf(); }
};

// Each row loads its scene afresh and asks for one page. The current level index is 2, so the
// pages that report on a level give 3 (index plus one) and the best score 222, while the others
// give level 1 and score 0.
TEST_F(UIHandlerBaseTest, EachPageRunsItsSideEffectsByIndexAndScene) {
  struct Case {
    std::string scene;
    int page;
    std::string music;  // clip playing afterwards, "" silent
    bool loop;
    int kitPage;        // -1: no report
    int kitLevel, kitScore;
    std::string title;  // the label it sets, "" none
    std::string titleText;
  };
  // Stored before any handler exists. A value other than 0 lets the table tell reports that carry
  // the best score from those that don't.
  PlayerPrefs::SetInt(GameEnums::bestScore, 222);
  const std::vector<Case> cases = {
      {"MainGame", GamePage::InGame, "music0", true, AdManagerLink::InGame, 1, 0, "", ""},
      {"MainGame", GamePage::LevelFailed, "music1", false, AdManagerLink::LF, 3, 222, "LfTitle", "Level 3"},
      {"MainGame", GamePage::LevelComplete, "music2", false, AdManagerLink::LC, 3, 222, "LcTitle", "Level 3"},
      {"MainGame", GamePage::ContinueOffer, "", false, AdManagerLink::PreLF, 1, 0, "", ""},
      {"MainGame", GamePage::Pause, "music0", true, -1, 0, 0, "", ""},
      {"MainGame", GamePage::FailReport, "music0", true, AdManagerLink::LF, 3, 222, "", ""},
      {"Menu", MenuPage::MainMenu, "music0", true, AdManagerLink::Menu, 1, 0, "", ""},
      {"Menu", MenuPage::Settings, "music1", true, -1, 0, 0, "", ""},
      {"Menu", MenuPage::Credits, "music0", true, -1, 0, 0, "", ""},
      {"Menu", MenuPage::LevelSelection, "music1", false, AdManagerLink::LvlSelection, 3, 222, "", ""},
      {"Menu", MenuPage::Garage, "music0", true, AdManagerLink::Upgrade, 3, 222, "", ""},
      {"Menu", 9, "music0", true, -1, 0, 0, "", ""},  // no such page: hides and logs only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene + " page " + std::to_string(c.page));
    LevelSelectionHandler::currentLevel = 2;
    UIHandlerBase* handler = Load(c.scene);
    // The kit is attached after the load and the list emptied, so only reports caused by the
    // ShowPage below are compared.
    AttachKit();
    kitCalls.clear();
    handler->ShowPage(c.page);
    Step(2);
    EXPECT_EQ(Music(), std::make_pair(c.music, c.loop));
    // A page without a report must leave the list empty. Otherwise the whole list is compared, so
    // a report sent twice fails just as a missing one does.
    if (c.kitPage < 0) {
      EXPECT_TRUE(kitCalls.empty());
    } else {
      EXPECT_EQ(kitCalls, (std::vector<std::tuple<int, int, int>>{{c.kitPage, c.kitLevel, c.kitScore}}));
    }
    if (!c.title.empty()) {
      EXPECT_EQ(TextOf(c.title), c.titleText);
    }
    // The requested page and no other may be active. For index 9 the right-hand side is false for
    // all six, so every page has to be hidden.
    for (int p = 0; p < 6; ++p) EXPECT_EQ(Shown(p), p == c.page) << p;
    // The link is static and outlives the scene, so it is cleared before the next row loads.
    AdManagerLink::ResetStatics();
  }
}

// The level selection and the garage have the level's scene read while the player chooses: the
// load takes that document (here the file has been broken since, yet the load builds), once.
TEST_F(UIHandlerBaseTest, PagesBeforeALevelReadItsSceneAhead) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "no threads in the browser: nothing is read ahead";
#endif
  for (const int page : {MenuPage::LevelSelection, MenuPage::Garage}) {
    SCOPED_TRACE(page);
    Load("Menu")->ShowPage(page);
    Step(2);
    // The read runs on another thread. Waiting for it fixes the order: it has to be finished
    // before the file is overwritten below.
    JsonReadAhead::WaitForReads();
    std::ofstream(profileDir / "Menu.json") << "{";
    SceneManager::LoadNow(SceneManager::IndexOf("MainGame"));
    EXPECT_NE(Object("Handler"), nullptr);
    EXPECT_THROW(SceneManager::LoadNow(SceneManager::IndexOf("MainGame")), SceneError);
  }
}

// Completing index 0 raises the stored count and the static counter to 2. Completing it again
// leaves both there, so replaying an older level opens nothing further.
TEST_F(UIHandlerBaseTest, LevelCompleteUnlocksOnlyFromTheNewestLevel) {
  Load("MainGame");
  LevelSelectionHandler::currentLevel = 0;
  UIHandlerBase::Instance->ShowPage(GamePage::LevelComplete);
  Step(2);
  EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::levelsCompleted), 2);
  EXPECT_EQ(LevelSelectionHandler::unlockedLevels, 2);
  // With two levels unlocked, index 0 is no longer the newest, so the same page shown again must
  // not add to the count.
  UIHandlerBase::Instance->ShowPage(GamePage::LevelComplete);
  Step(2);
  EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::levelsCompleted), 2);
  EXPECT_TRUE(Logged("currLevel 0unlocked1"));
}

// ShowScores settles the values at once and lets the labels catch up. A score of 150 is doubled to
// 300 and stored as the best score, and 1200 coins are paid out before a single frame has run. T1
// begins at the undoubled 150 and counts to 300, while T3 counts to 1200.
TEST_F(UIHandlerBaseTest, ScoringDoublesTheDrawAndCountsUpByTwoAndAHalfSeconds) {
  UIHandlerBase* handler = Load("MainGame");
  GameManager::Score = 150;
  handler->ShowScores();
  EXPECT_EQ(GameManager::Score, 300);
  EXPECT_EQ(GameManager::coinsCollected, 1200);
  EXPECT_EQ(StoreManager::GetCoins(), 1200);
  EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::bestScore), 300);
  EXPECT_EQ(TextOf("T1"), "150");
  // The two waits bracket the 2.5 second count: at 2.0 s it is still running, at 2.55 s it has
  // just ended.
  StepSeconds(2.0f);
  EXPECT_NE(TextOf("T3"), "1200");  // still counting
  StepSeconds(0.55f);
  EXPECT_EQ(TextOf("T1"), "300");
  EXPECT_EQ(TextOf("T3"), "1200");
}

// One clock runs through the whole test: the offer can be used until 4 s and stays on screen until
// 6 s, when the failed page replaces it. The waits are chosen to land just before and just after
// each of these moments.
TEST_F(UIHandlerBaseTest, ContinueOfferIsUsableForFourSecondsThenTheFailedPageAtSix) {
  UIHandlerBase* handler = Load("MainGame");
  GameManager::_mode = GameMode::challenge;
  handler->ShowFail("Failed");
  Step(1);
  EXPECT_TRUE(Shown(GamePage::ContinueOffer));
  EXPECT_EQ(TextOf("FailTxt"), "Failed");
  auto* button = Object("ContinueBtn")->GetComponent<Button>();
  auto* ring = Object("Ring")->GetComponent<Image>();
  StepSeconds(3.8f);
  EXPECT_TRUE(button->interactable);
  // The timer counts down from 4 but the ring shows it as a share of 5. After 3.8 s there is 0.2
  // left, so the fill is 0.2 / 5 = 0.04.
  EXPECT_NEAR(ring->fillAmount(), 0.2f / 5, 0.01f);
  // Now at 4.1 s, past the usable part of the offer. The next two waits reach 5.9 s and 6.1 s,
  // either side of the change to the failed page.
  StepSeconds(0.3f);
  EXPECT_FALSE(button->interactable);
  StepSeconds(1.8f);
  EXPECT_FALSE(Shown(GamePage::LevelFailed));
  StepSeconds(0.2f);
  EXPECT_TRUE(Shown(GamePage::LevelFailed));
  EXPECT_EQ(TextOf("RetryText"), "Retry");
  EXPECT_FALSE(handler->startTimer);
}

TEST_F(UIHandlerBaseTest, ThreeContinuesInOneHandlerGoStraightToTheRetryPage) {
  UIHandlerBase* handler = Load("MainGame");
  // Each round fails and continues once. Without a kit no video has to be waited for, so the count
  // rises within the call and reaches 3.
  for (int i = 0; i < 3; ++i) {
    handler->Fail();
    Step(2);
    handler->VideoContinue();  // no kit: continues at once
  }
  EXPECT_EQ(handler->totalContinues, 3);
  // The last continue leaves the countdown full again at 4.
  EXPECT_FLOAT_EQ(handler->timerVal, 4);
  Object("Page3")->SetActive(false);  // as the reload of a continue would leave it
  handler->Fail();
  // After three continues a failure brings no new offer. The failed page comes up after one second
  // instead of six, which the waits to 0.9 s and 1.1 s bracket.
  StepSeconds(0.9f);
  EXPECT_FALSE(Shown(GamePage::ContinueOffer));
  EXPECT_FALSE(Shown(GamePage::LevelFailed));
  StepSeconds(0.2f);
  EXPECT_TRUE(Shown(GamePage::LevelFailed));
  // The label reads "Next" here, where the failed page reached through an expired offer says
  // "Retry".
  EXPECT_EQ(TextOf("RetryText"), "Next");
}

TEST_F(UIHandlerBaseTest, ARewardedVideoContinuesOnlyWhenEarned) {
  UIHandlerBase* handler = Load("MainGame");
  AttachKit();
  std::function<void(bool)> pending;
  // Stands in for the advert service: it keeps the callback, so the test decides when the video
  // ends and whether it was earned.
  AdManagerLink::showRewardVideo = [&](std::function<void(bool)> done) { pending = done; };
  handler->Fail();
  handler->VideoContinue();
  // Calling an empty std::function would throw, so the test stops here if VideoContinue never
  // asked for a video.
  ASSERT_TRUE(pending);
  // The refusal comes first so that the count can be seen unchanged at 0. Only the answer true
  // makes it 1.
  pending(false);
  EXPECT_EQ(handler->totalContinues, 0);
  pending(true);
  EXPECT_EQ(handler->totalContinues, 1);
}

TEST_F(UIHandlerBaseTest, TheContinueOfferWaitsWhileItsVideoPlays) {
  UIHandlerBase* handler = Load("MainGame");
  AttachKit();
  bool videoOnScreen = false;
  std::function<void(bool)> pending;
  // The handler can ask at any time whether a video is showing. The flag goes up when the video is
  // requested and stays up until the test lowers it.
  AdManagerLink::rewardVideoOnScreen = [&] { return videoOnScreen; };
  AdManagerLink::showRewardVideo = [&](std::function<void(bool)> done) {
    videoOnScreen = true;
    pending = done;
  };
  handler->Fail();
  // Uses 3.5 of the offer's 4 seconds. If the countdown ran on beneath the video, the eight
  // seconds that follow would carry it past both the 4 s and the 6 s mark.
  StepSeconds(3.5f);
  handler->VideoContinue();
  StepSeconds(8);  // a video longer than the offer has left
  EXPECT_TRUE(handler->startTimer);
  EXPECT_FALSE(Shown(GamePage::LevelFailed)) << "nothing comes up beneath the video";
  EXPECT_TRUE(Object("ContinueBtn")->GetComponent<Button>()->interactable);

  // Closed early: the offer runs on from where it stood.
  videoOnScreen = false;
  pending(false);
  // The video's eight seconds do not count: 3.5 + 0.4 = 3.9 s, so the button still works. Another
  // 2.4 s makes 6.3 s, past the change to the failed page.
  StepSeconds(0.4f);
  EXPECT_TRUE(Object("ContinueBtn")->GetComponent<Button>()->interactable);
  StepSeconds(2.4f);
  EXPECT_TRUE(Shown(GamePage::LevelFailed));
  EXPECT_EQ(handler->totalContinues, 0);
}

TEST_F(UIHandlerBaseTest, TheContinueOfferWaitsWhileTheApplicationIsPaused) {
  // The plain handler: the game's own pauses a run under way, which a decided run is not.
  UIHandlerBase* handler = Load("Menu");
  handler->Fail();
  StepSeconds(1);
  Application::NotifyPause(true);  // an advert, a page of the phone's, or the focus gone
  StepSeconds(10);
  EXPECT_TRUE(handler->startTimer);
  // Only the second before the pause has been taken from the 4, leaving 3. The tolerance allows
  // for a few frames of difference.
  EXPECT_NEAR(handler->timerVal, 3, 0.05);
  Application::NotifyPause(false);
  // 1 + 5.2 = 6.2 s of unpaused time, just past the six seconds of the offer.
  StepSeconds(5.2f);
  EXPECT_TRUE(Shown(GamePage::LevelFailed));
}

// Follows the pause flag and the time scale through pausing, resuming, losing focus and giving up.
// Resuming must give the flag back the value it had before the pause, not simply clear it, because
// a session can already be paused for a reason of its own.
TEST_F(UIHandlerBaseTest, PauseHoldsTheClockAndResumeRestoresTheSessionFlag) {
  UiHandler* handler = static_cast<UiHandler*>(Load("MainGame"));
  struct Case {
    bool sessionPaused;  // during the intro card or after a crash
  };
  for (Case c : {Case{false}, Case{true}}) {
    // Set before PauseGame, which has to remember it. In the second case the flag is true before,
    // during and after the pause, yet the clock still returns to 1.
    GameManager::isPause = c.sessionPaused;
    handler->PauseGame();
    Step(2);
    EXPECT_TRUE(GameManager::isPause);
    EXPECT_EQ(Time::timeScale, 0);
    EXPECT_TRUE(Shown(GamePage::Pause));  // the page arrives with the clock stopped
    handler->ResumeGame();
    Step(2);
    EXPECT_EQ(GameManager::isPause, c.sessionPaused);
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_TRUE(Shown(GamePage::InGame));
  }
  // Losing focus mid-run pauses; regaining it keeps the pause page.
  GameManager::isPause = false;
  Application::NotifyPause(true);
  Application::NotifyPause(false);
  Step(2);
  EXPECT_TRUE(Shown(GamePage::Pause));
  EXPECT_EQ(Time::timeScale, 0);

  // Every exit from the pause page restarts the clock; giving up ends the run, which no later
  // loss of focus pauses again.
  handler->ExitGame();
  // Checked before any frame runs, so ExitGame itself has to restart the clock.
  EXPECT_EQ(Time::timeScale, 1);
  Step(2);
  EXPECT_TRUE(Shown(GamePage::LevelFailed));
  Application::NotifyPause(true);
  Application::NotifyPause(false);
  Step(2);
  EXPECT_TRUE(Shown(GamePage::LevelFailed));
  EXPECT_EQ(Time::timeScale, 1);
}

// The banner drops 40 units into its place and fades up in 0.6 s, stays half a second, fades
// out in 0.3 s and is hidden back in place; a second call mid-drop takes the banner's momentary
// position as its place.
TEST_F(UIHandlerBaseTest, SavePointBannerDropsInAndFadesAway) {
  Json objects = HandlerScene("UiHandler");
  objects.push_back({{"name", "Banner"},
                     {"position", {0, 300, 0}},
                     {"components", {{{"type", "Image"}}}}});
  // Adds the banner reference to the handler's own component. HandlerScene leaves it out because
  // the other tests don't use it.
  for (Json& o : objects)
    if (o["name"] == "Handler") o["components"][0]["savePoint"] = "Banner";
  // Done by hand because Load builds its own scene and could not include the banner.
  UIHandlerBase::StartPageIndex = GamePage::InGame;
  LoadScene("MainGame", objects);
  Step(2);
  auto* handler = static_cast<UiHandler*>(UIHandlerBase::Instance.get());
  GameObject* banner = Object("Banner");
  Image* image = banner->GetComponent<Image>();
  EXPECT_FALSE(banner->activeSelf());
  EXPECT_FLOAT_EQ(banner->transform().localPosition().y, 0);  // hidden at the origin until used

  // The handler has moved the banner to the origin, so its place is set again.
  // SavePointPresentation takes the current position as the place to land and starts 40 above it:
  // 300 + 40 = 340.
  banner->transform().SetLocalPosition({0, 300, 0});
  handler->SavePointPresentation();
  EXPECT_TRUE(banner->activeSelf());
  EXPECT_FLOAT_EQ(banner->transform().localPosition().y, 340);
  EXPECT_FLOAT_EQ(image->alpha(), 0);
  StepSeconds(0.62f);
  EXPECT_NEAR(banner->transform().localPosition().y, 300, 1e-3);
  EXPECT_FLOAT_EQ(image->alpha(), 1);
  // 1.07 s in all, just short of 0.6 + 0.5 = 1.1 s, when the fade out begins.
  StepSeconds(0.45f);
  EXPECT_FLOAT_EQ(image->alpha(), 1);  // the fade out waits half a second
  // 1.32 s, inside the fade that runs from 1.1 s to 1.4 s. The wait after it reaches 1.45 s, when
  // the banner must be hidden again.
  StepSeconds(0.25f);
  EXPECT_TRUE(banner->activeSelf());
  EXPECT_LT(image->alpha(), 1);
  StepSeconds(0.13f);
  EXPECT_FALSE(banner->activeSelf());
  EXPECT_NEAR(banner->transform().localPosition().y, 300, 1e-3);

  handler->SavePointPresentation();
  StepSeconds(0.3f);
  const float midway = banner->transform().localPosition().y;
  // Makes sure the banner is still above its place, or the second call would not be a call in
  // mid-drop.
  ASSERT_GT(midway, 300);
  handler->SavePointPresentation();
  EXPECT_FLOAT_EQ(handler->orgPos.y, midway);
}

TEST_F(UIHandlerBaseTest, ExitsChooseTheMenuPageOfTheNextScene) {
  struct Case {
    std::function<void(UiHandler*)> exit;
    int startPage;
    std::string scene;
  };
  const std::vector<Case> cases = {
      {[](UiHandler* h) { h->Retry(); }, MenuPage::Garage, "Menu"},
      {[](UiHandler* h) { h->GoMenu(); }, MenuPage::MainMenu, "Menu"},
      {[](UiHandler* h) { h->NextLevel(); }, MenuPage::LevelSelection, "Menu"},
      {[](UiHandler* h) { h->OnlyRetry(); }, GamePage::InGame, "MainGame"},
  };
  for (const Case& c : cases) {
    auto* handler = static_cast<UiHandler*>(Load("MainGame"));
    // Each exit starts from a stopped clock and a pending save point, as when leaving a paused
    // run, so that a value left over would show.
    GameManager::startFromSavePoint = true;
    Time::timeScale = 0;
    c.exit(handler);
    // The change of scene takes effect on the next frame, not inside the exit call.
    Step(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, c.scene);
    EXPECT_EQ(UIHandlerBase::StartPageIndex, c.startPage);
    // Only the way back into the level is required to restart the clock and drop the save point.
    if (c.scene == "MainGame") {
      EXPECT_EQ(Time::timeScale, 1);
      EXPECT_FALSE(GameManager::startFromSavePoint);
    }
    // The time scale is static, so it is restored here or the next case would load with a stopped
    // clock.
    Time::timeScale = 1;
  }
}

TEST_F(UIHandlerBaseTest, SoundSwitchesRestartTheMainLoopAndShowOneButton) {
  UIHandlerBase* handler = Load("Menu");
  handler->ShowPage(MenuPage::Settings);
  Step(2);
  EXPECT_EQ(Music().first, "music1");
  handler->SoundOff();
  EXPECT_TRUE(SoundManager::ismutemusic && SoundManager::ismutesound);
  EXPECT_FALSE(Object("SoundOn")->activeSelf());
  EXPECT_TRUE(Object("SoundOff")->activeSelf());
  handler->ShowPage(MenuPage::LevelSelection);  // music off: page changes leave the players alone
  Step(2);
  EXPECT_EQ(Music().first, "");
  handler->SoundOn();
  // The main loop returns even though the level selection page, which has music1 as its own clip,
  // is the one showing.
  EXPECT_EQ(Music(), std::make_pair(std::string("music0"), true));
  EXPECT_TRUE(Object("SoundOn")->activeSelf());
  EXPECT_FALSE(Object("SoundOff")->activeSelf());
}

TEST_F(UIHandlerBaseTest, EffectPlayersKeepToTheirClipListsAndFallSilentWithTheSwitch) {
  UIHandlerBase* handler = Load("Menu");
  SoundManager* sound = SoundManager::obj.get();
  ASSERT_NE(sound, nullptr);
  // Gives the name of the clip a player is sounding, or an empty string if it is stopped or has no
  // clip.
  auto playing = [](const char* player) {
    AudioSource* s = Object(player)->GetComponent<AudioSource>();
    return s->isPlaying() && s->clip ? s->clip->name() : std::string();
  };
  sound->PlaySource1Clip(3, 0);  // one past the list: nothing
  sound->PlaySource3Clip(-1, 0);
  EXPECT_EQ(playing("S1"), "");
  EXPECT_EQ(playing("S3"), "");
  sound->PlaySource1Clip(2, 0);
  EXPECT_EQ(playing("S1"), "crash");
  sound->PlaySource2Clip(1, 0);
  EXPECT_TRUE(sound->IsSource2Playing());
  sound->PlaySource4Clip(0, 0);
  // Adds a clip so that index 1 is within the list. The request below is then refused because the
  // engine is already running, not because its index is out of range.
  sound->source4clips.push_back(sound->source1clips[0]);
  sound->PlaySource4Clip(1, 0);  // a running engine is left alone
  EXPECT_EQ(playing("S4"), "engine");

  handler->SoundOff();
  EXPECT_FALSE(sound->IsSource2Playing());  // disabling the players stopped them

  // The next scene's manager keeps its players enabled: the switch alone keeps it silent.
  handler = Load("Menu");
  // The reload brought a new manager, so the pointer taken from the earlier scene must be
  // replaced.
  sound = SoundManager::obj.get();
  sound->PlaySource1Clip(2, 0);
  sound->playButtonSound(0);
  sound->PlaySource3Clip(0, 0);
  sound->PlaySource4Clip(0, 0);
  for (const char* player : {"S1", "S3", "S4"}) EXPECT_EQ(playing(player), "") << player;
  AudioSource* player2 = Object("S2")->GetComponent<AudioSource>();
  // Starts the player directly, past the manager's own methods. It sounds although the switch is
  // off, which shows that the switch is checked in those methods and that the players themselves
  // are still enabled.
  player2->clip = sound->source2clips[1];
  player2->Play();  // started by another hand
  EXPECT_TRUE(sound->IsSource2Playing());
  handler->SoundOn();
  sound->playButtonSound(0);
  EXPECT_EQ(playing("S1"), "click");
}

}  // namespace
}  // namespace overhill
