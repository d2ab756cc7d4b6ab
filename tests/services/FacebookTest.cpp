// The Facebook controller against the simulated SDK: start-up, login and logout, sharing.
#include <gtest/gtest.h>

#include "platform/sdk/FB.h"
#include "services/FacebookController.h"
#include "services/ServicesWorld.h"

namespace overhill::test {
namespace {

// Runs the Facebook controller against SDK answers that are picked through Settings. A test builds
// the controller with MakeServices, steps frames so that an answer can arrive, and reads the
// outcome from the log and from the static state of FB. When a dialog comes up, the test answers
// it in the player's place.
class FacebookTest : public ServicesWorld {};

TEST_F(FacebookTest, StartsTheSdkAndActivatesTheAppOrLogsTheFailure) {
  for (const char* answer : {"ok", "fail"}) {
    Restart();
    // The answer has to be set before MakeServices, because the controller already asks for
    // initialisation there: its log line is checked before a single frame is stepped.
    Settings::Set("sdk.facebook.initialise", answer);
    MakeServices();
    EXPECT_TRUE(Logged("------- FB not initialized call Init"));
    StepSeconds(1);
    EXPECT_EQ(FB::activated(), std::string(answer) == "ok") << answer;
  }
  EXPECT_TRUE(Logged("Failed to Initialize the Facebook SDK"));
}

TEST_F(FacebookTest, LogInPressedWhileLoggedInLogsOutAndDoesNotLogInAgain) {
  Settings::Set("sdk.facebook.login", "ok");
  MakeServices();
  StepSeconds(1);
  FacebookController::instance->FBLogIn();
  StepSeconds(1);
  ASSERT_TRUE(FB::IsLoggedIn());
  EXPECT_TRUE(Logged("------ FB login successfull"));
  EXPECT_TRUE(Logged("------ FB permission email"));
  // The same call works as a toggle. The count below stays at one success line, which shows that
  // the logout did not run on into a second login.
  FacebookController::instance->FBLogIn();
  StepSeconds(1);
  EXPECT_FALSE(FB::IsLoggedIn());
  int logins = 0;
  for (const auto& line : logLines()) logins += line == "------ FB login successfull";
  EXPECT_EQ(logins, 1);
}

TEST_F(FacebookTest, TheLoginDialogAndEveryShareOutcomeAreLogged) {
  MakeHub();
  MakeServices();
  StepSeconds(1);
  FacebookController::instance->FBLogIn();
  Step();
  ASSERT_TRUE(FB::DialogShowing());
  EXPECT_TRUE(Find("Services/Device/Dialog/Panel")->activeSelf());
  FB::AnswerDialog(false);
  StepSeconds(1);
  EXPECT_TRUE(Logged("User cancelled login"));
  struct Case {
    const char* answer;
    const char* logged;
  } cases[] = {{"fail", "ShareLink Error: "}, {"ok", "post_1"}, {"cancel", "ShareLink cancelled"}};
  // The login above was cancelled, so these cases also show that sharing does not depend on being
  // logged in. A successful share logs the id of the post.
  for (const auto& c : cases) {
    Settings::Set("sdk.facebook.share", c.answer);
    FacebookController::instance->FBShare();
    StepSeconds(1);
    EXPECT_TRUE(Logged(c.logged)) << c.answer;
  }
}

}  // namespace
}  // namespace overhill::test
