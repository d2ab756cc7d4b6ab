// One reset puts every registered static back to its process-start value.
#include <gtest/gtest.h>

#include "platform/store/PlayerPrefs.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenRunner.h"
#include "support/TestWorld.h"

namespace overhill::test {
namespace {

using StaticsReset = TestWorld;

TEST_F(StaticsReset, AQuitAndChangedStaticsAreFreshAfterAReset) {
  // Gives the reset a loaded value to return to: 30 comes from this load, and the later Set to 5
  // is the change that must vanish.
  Settings::LoadJson(Json{{"net", {{"timeoutSeconds", 30}}}}, Json::object());
  Application::Quit(3);
  Application::SetOffline(true);
  Application::urlOpener = [](const std::string&) { return true; };
  Settings::Set("net.timeoutSeconds", 5);
  Time::timeScale = 0;
  PlayerPrefs::SetInt("coins", 7);
  auto* object = GameObject::Create("moving");
  Tween::MoveX(object, 10, 1);
  // Without a running tween here, the count of zero after the reset would prove nothing.
  ASSERT_GT(TweenRunner::Get().ActiveCount(), 0);

  Frame::ResetWorld();

  EXPECT_FALSE(Application::quitRequested());
  EXPECT_EQ(Application::exitCode(), 0);
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_FALSE(Application::urlOpener);
  EXPECT_EQ(Settings::GetInt("net.timeoutSeconds"), 30);  // as loaded, the Set undone
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
  EXPECT_EQ(TweenRunner::Get().ActiveCount(), 0);
}

class CountingBase : public Behaviour {
  OVERHILL_COMPONENT(CountingBase)
 public:
  static inline int resets = 0;
  static void ResetStatics() { ++resets; }
};

// Declares no ResetStatics of its own, so the name resolves to the base's function and both
// classes supply the same address.
class CountingDerived : public CountingBase {
  OVERHILL_COMPONENT(CountingDerived)
};

TEST_F(StaticsReset, AComponentsResetComesWithItsRegistrationAndRunsOnce) {
  // Must run before the registrations below; it shows that declaring the component does not by
  // itself register its reset.
  EXPECT_FALSE(Statics::IsRegistered(&CountingBase::ResetStatics));
  ComponentRegistry::Get().Register<CountingBase>();
  ComponentRegistry::Get().Register<CountingDerived>();  // inherits the same reset
  Statics::Register<CountingBase>();
  EXPECT_TRUE(Statics::IsRegistered(&CountingBase::ResetStatics));
  // Cleared just before the reset so that only calls made by ResetWorld are counted. Three
  // registrations lead to the same function, so one call per registration would give 3 instead of
  // 1.
  CountingBase::resets = 0;
  Frame::ResetWorld();
  EXPECT_EQ(CountingBase::resets, 1);
}

}  // namespace
}  // namespace overhill::test
