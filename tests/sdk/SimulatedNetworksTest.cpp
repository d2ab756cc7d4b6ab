// The simulated advertising networks: answers come later on the main thread, never inside the
// call; the settings decide how they answer and a script's service action changes them; no id
// or key reaches the log.
#include "kit/KitWorld.h"
#include "platform/sdk/AdMobInterstitialAd.h"
#include "platform/sdk/IronSource.h"
#include "platform/sdk/OvalaAds.h"
#include "platform/sdk/SdkEventQueue.h"
#include "platform/sdk/ServiceSettings.h"

namespace overhill::test {
namespace {

class SimulatedNetworksTest : public KitWorld {};

TEST_F(SimulatedNetworksTest, EventsArriveAfterTheCallInDueOrder) {
  std::vector<int> seen;
  // Posted first but due last: no stepping happens between the two polls below, so it stays queued
  // until 0.3 seconds pass, more than its 0.2.
  SdkEventQueue::Post(0.2f, [&] { seen.push_back(2); });
  SdkEventQueue::Post(0, [&] {
    seen.push_back(1);
    // Posted while a poll is running and already due, yet that poll must not pick it up; otherwise
    // a callback that keeps posting could hold the main thread in one poll.
    SdkEventQueue::Post(0, [&] { seen.push_back(3); });  // waits for the next poll
  });
  EXPECT_TRUE(seen.empty());
  SdkEventQueue::Poll();
  EXPECT_EQ(seen, std::vector<int>{1});
  SdkEventQueue::Poll();
  EXPECT_EQ(seen, (std::vector<int>{1, 3}));
  StepReal(0.3f);
  EXPECT_EQ(seen, (std::vector<int>{1, 3, 2}));
}

TEST_F(SimulatedNetworksTest, LoadsTakeTheirTimeAndFailAsTheSettingsSay) {
  ReturningPlayer();
  Start();
  struct Case {
    const char* setting;
    Json value;
    bool loads;
    const char* error;
  };
  for (const Case& c : {Case{"fill", true, true, ""}, Case{"fill", false, false, "No fill"},
                        Case{"loadFails", true, false, "Network error"}}) {
    SCOPED_TRACE(std::string(c.setting) + "=" + c.value.dump());
    // Without this the second case's fill=false would carry over to the third, which expects
    // "Network error" and not "No fill".
    Settings::ResetStatics();
    Answer("admob", "loadSeconds", 0.5);
    Answer("admob", c.setting, c.value);
    auto ad = AdMobInterstitialAd::Create("ca-app-pub-0000000000000000/0000000000");
    std::string error;
    bool loaded = false;
    ad->OnAdLoaded.Add([&] { loaded = true; });
    ad->OnAdFailedToLoad.Add([&](const std::string& e) { error = e; });
    ad->LoadAd({});
    // 0.4 of the 0.5 seconds have passed, so neither callback may have run; the further 0.2 takes
    // the total to 0.6, past the due time.
    StepReal(0.4f);
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(error.empty());
    StepReal(0.2f);
    EXPECT_EQ(loaded, c.loads);
    EXPECT_EQ(ad->IsLoaded(), c.loads);
    // On a successful load the expected error is empty, which also proves that the failure
    // callback stayed silent.
    EXPECT_EQ(error, c.error);
    ad->Destroy();
  }
}

TEST_F(SimulatedNetworksTest, TheServiceActionChangesHowANetworkAnswersFromThenOn) {
  ReturningPlayer();
  Start();
  std::string why;
  // The words are network, setting and value; the first two name the stored key, here
  // sdk.ironsource.showFails.
  ASSERT_TRUE(ServiceSettings::Apply("ironsource showFails true", &why)) << why;
  EXPECT_TRUE(Settings::GetBool("sdk.ironsource.showFails"));
  ASSERT_TRUE(ServiceSettings::Apply("ads videoSeconds 2.5", &why)) << why;
  EXPECT_FLOAT_EQ(AdScreen::videoSeconds(), 2.5f);

  struct Bad {
    const char* words;
    const char* why;
  };
  // In turn: too few words, an unknown setting, a word that is no boolean, a word that is no
  // number, and a number out of range. An empty reason means the exact message is left open.
  for (const Bad& b : {Bad{"ironsource", "expected: service NAME SETTING VALUE"},
                       Bad{"ironsource fil true", "no setting sdk.ironsource.fil"},
                       Bad{"ironsource fill maybe", "'maybe' is not a value for sdk.ironsource.fill"},
                       Bad{"admob loadSeconds soon", "'soon' is not a value for sdk.admob.loadSeconds"},
                       Bad{"admob loadSeconds 1000", ""}}) {
    SCOPED_TRACE(b.words);
    // Apply must write its own reason each time; a message left from the case before would satisfy
    // the last case's check for any text at all.
    why.clear();
    EXPECT_FALSE(ServiceSettings::Apply(b.words, &why));
    if (*b.why) EXPECT_EQ(why, b.why);
    else EXPECT_FALSE(why.empty());  // outside the setting's range
  }
}

TEST_F(SimulatedNetworksTest, OvalaAnswersFinishedSkippedOrFailed) {
  ReturningPlayer();
  Start();
  std::vector<OvalaShowResult> results;
  // Every answer is appended, so comparing the whole list at the end also shows that each show was
  // answered exactly once and in order.
  const auto show = [&] {
    OvalaAds::Show(OvalaAds::kRewardedPlacement, [&](OvalaShowResult r) { results.push_back(r); });
  };
  show();
  EXPECT_TRUE(results.empty());  // never inside the call
  WatchToEnd();
  StepReal(1);  // the placement loads again
  show();
  // The advert gets two frames on screen and is then closed before its end, which makes the answer
  // Skipped and not Finished.
  Step(2);
  AdScreen::Close();
  // The wait gives the placement time to load again, so the next show fails because of showFails
  // and not for want of an advert.
  StepReal(1);
  Answer("ovala", "showFails", true);
  show();
  Step(2);
  EXPECT_EQ(results, (std::vector<OvalaShowResult>{OvalaShowResult::Finished,
                                                    OvalaShowResult::Skipped,
                                                    OvalaShowResult::Failed}));
}

TEST_F(SimulatedNetworksTest, NoAccountIdOrKeyReachesTheLog) {
  ReturningPlayer();
  Start();
  // Both page types and then a rewarded video are run so that the networks have been used before
  // the log is searched.
  Manager().RunActions(AdManager::PageType::Menu, 1, 0);
  Manager().RunActions(AdManager::PageType::InGame, 1, 0);
  StepReal(1);
  Manager().ShowRewardVideoWithCallback([](bool) {});
  WatchToEnd();
  // A key that arrives through the service action must stay out of the log too, so this value is
  // among those searched for below. Whether the action accepts it is not checked.
  ServiceSettings::Apply("ironsource appKey 0badc0de", nullptr);
  for (const char* id : {"8a3c51f2", "0badc0de", "3047215", "4829173650281937", "6273849150",
                         "7364958201"})
    for (const auto& line : logLines()) EXPECT_EQ(line.find(id), std::string::npos) << line;
}

}  // namespace
}  // namespace overhill::test
