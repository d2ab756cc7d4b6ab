// The headless script: its lines, its errors, and when its actions happen.
#include <gtest/gtest.h>

#include "app/ScriptRunner.h"
#include "support/TestWorld.h"

namespace overhill::test {
namespace {

using ScriptRuns = TestWorld;

// Parsing alone is checked here: no runner, clock or targets take part, and the name passed as the
// second argument matters only in error messages.
TEST(ScriptParse, ReadsEveryFormOfLine) {
  Script s = Script::Parse(
      "# a comment\n"
      "at 2.5 click ClaimBtn   # trailing comment\n"
      "on \"page Index 4\" click Level1\n"
      "on \"Unfreeze\" after 1.5 key Space\n"
      "at 20 down Accelerate\n"
      "at 31 service ironsource rewarded fill\n"
      "at 60 quit 3\n",
      "s.txt");
  // The text has seven lines, but the one holding nothing except a comment yields no entry, so six
  // remain and index 0 is the first "at" line.
  ASSERT_EQ(s.lines().size(), 6u);
  // at is optional: a timed line fills it, while a line that waits for log text is described by
  // onText and after.
  EXPECT_EQ(*s.lines()[0].at, 2.5);
  EXPECT_EQ(s.lines()[0].action.argument, "ClaimBtn");
  EXPECT_EQ(s.lines()[1].onText, "page Index 4");
  EXPECT_EQ(s.lines()[2].after, 1.5);
  EXPECT_EQ(s.lines()[2].action.kind, ScriptAction::Kind::Key);
  // Everything after the verb service is kept as one argument, spaces included.
  EXPECT_EQ(s.lines()[4].action.argument, "ironsource rewarded fill");
  EXPECT_EQ(s.lines()[5].action.exitCode, 3);
}

// Each bad line is put behind a good comment line, so the error has to say s.txt:2. That also
// shows that comment lines count in the numbering although they yield no entry.
TEST(ScriptParse, ABadLineIsNamedWithItsNumber) {
  const char* bad[] = {"at soon click A", "click A", "at 1 jump", "at 1 click", "on \"open click A",
                       "at 1 quit x", "at -1 quit", "on \"x\" after click A",
                       // an exit status keeps eight bits: 256 would end as success
                       "at 1 quit 256", "at 1 quit -1",
                       // a key name is checked before the run, not when its line fires
                       "at 1 key Spcae", "at 1 keydown up", "at 1 keyup", "at 1 key back"};
  for (const char* line : bad) {
    try {
      Script::Parse(std::string("# ok\n") + line, "s.txt");
      // Reached only when Parse accepts the line. The failure is not fatal, so the remaining lines
      // are still tried.
      ADD_FAILURE() << line;
    } catch (const ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find("s.txt:2"), std::string::npos) << e.what();
    }
  }
}

TEST_F(ScriptRuns, ActionsHappenAtTheirTimeOrAfterTheirLogLine) {
  std::vector<std::string> clicks;
  ScriptTargets targets;
  targets.click = [&](const std::string& name) {
    // Records the name with the time in tenths of a second. Adding 0.5 before the cast rounds to
    // the nearest tenth, so a sum of 0.1f steps that lands just under 1.0 still reads as 10 and
    // not 9.
    clicks.push_back(name + "@" + std::to_string(static_cast<int>(Time::unscaledTime * 10 + 0.5)));
    return true;
  };
  ScriptRunner runner(Script::Parse("at 0.5 click A\n"
                                    "on \"ready now\" after 1 click B\n"
                                    "on \"ready\" click C\n"
                                    "at 3 quit 4\n",
                                    "s"),
                      targets);
  // The runner acts before the frame advances the clock, so an action sees the time at which the
  // previous frame ended.
  auto frame = [&] {
    runner.BeforeFrame();
    Frame::Run(0.1f);
  };
  for (int i = 0; i < 10; ++i) frame();  // t = 1.0
  // This one message contains both awaited texts. C has no delay and fires at the next
  // BeforeFrame, still at 1.0; B counts its second from here and fires at 2.0. A was already
  // clicked at 0.5, which gives 5, 10 and 20 in tenths.
  Log::Info("we are ready now");
  while (!Application::quitRequested()) frame();
  EXPECT_EQ(clicks, (std::vector<std::string>{"A@5", "C@10", "B@20"}));
  EXPECT_EQ(Application::exitCode(), 4);
  EXPECT_TRUE(runner.finished());
}

// The window asks after each frame: a quit due alone ends the run on that frame; with a click
// due beside it, both wait for the next frame's start and keep their order.
TEST_F(ScriptRuns, AQuitDueAloneIsTakenOnceTheFrameIsShown) {
  struct Case {
    const char* script;
    bool quitAfterFrame;
    int clicks;
  };
  // In the second case the click stands before the quit, so QuitIfDue must leave both alone. In
  // the third the click waits for a text that is never logged, so it is not due and does not hold
  // the quit back.
  const Case cases[] = {{"on \"shown\" quit 3\n", true, 0},
                        {"on \"shown\" click A\non \"shown\" quit 3\n", false, 1},
                        {"on \"shown\" quit 3\non \"later\" click A\n", true, 0}};
  for (const Case& c : cases) {
    // The previous case ended with a quit requested; without this reset the first check below
    // would fail.
    Application::ResetStatics();
    int clicks = 0;
    ScriptTargets targets;
    targets.click = [&](const std::string&) { return ++clicks, true; };
    ScriptRunner runner(Script::Parse(c.script, "s"), targets);
    runner.BeforeFrame();
    Frame::Run(0.1f);
    runner.QuitIfDue();
    EXPECT_FALSE(Application::quitRequested()) << c.script << ": nothing was due yet";
    Log::Info("shown");
    runner.QuitIfDue();
    EXPECT_EQ(Application::quitRequested(), c.quitAfterFrame) << c.script;
    // Only the second case gets here: the start of the next frame runs the click and then the
    // quit, so clicks ends at 1.
    if (!Application::quitRequested()) runner.BeforeFrame();
    EXPECT_TRUE(Application::quitRequested()) << c.script;
    EXPECT_EQ(Application::exitCode(), 3) << c.script;
    EXPECT_EQ(clicks, c.clicks) << c.script;
  }
}

TEST_F(ScriptRuns, KeyPressesLastOneFrameAndHoldsLastUntilReleased) {
  ScriptRunner runner(Script::Parse("at 0 key Space\nat 0 keydown Right\nat 0.5 keyup Right\n",
                                    "s"),
                      {});
  // Lines at time 0 are due on the very first call, before any frame has run.
  runner.BeforeFrame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1);
  Frame::Run(0.1f);
  runner.BeforeFrame();
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::RightArrow));
  // The clock stands at 0.1 here, and five more frames bring it to 0.6. That is one frame past the
  // release at 0.5, so rounding in the summed steps cannot decide the result.
  for (int i = 0; i < 5; ++i) {
    Frame::Run(0.1f);
    runner.BeforeFrame();
  }
  EXPECT_FALSE(Input::GetKey(KeyCode::RightArrow));
}

// A script holds names as fingers hold buttons: letting go of one keeps the screen held
// while another is still down.
TEST_F(ScriptRuns, TheScreenStaysHeldUntilEveryHeldNameIsLetGo) {
  std::vector<std::string> seen;
  ScriptTargets targets;
  targets.pointerDown = [&](const std::string& n) { seen.push_back("down " + n); return true; };
  targets.pointerUp = [&](const std::string& n) { seen.push_back("up " + n); return true; };
  ScriptRunner runner(Script::Parse("at 0 down Accelerate\nat 0.1 down LeanLeft\n"
                                    "at 0.2 up LeanLeft\nat 0.3 up Accelerate\n", "s"),
                      targets);
  std::vector<bool> held;
  for (int i = 0; i < 4; ++i) {
    runner.BeforeFrame();
    // Sampled between the script's actions and the frame, at 0, 0.1, 0.2 and 0.3. At 0.2 LeanLeft
    // is up but Accelerate still holds the screen; at 0.3 nothing does.
    held.push_back(Input::GetMouseButton(0));
    Frame::Run(0.1f);
  }
  EXPECT_EQ(held, (std::vector<bool>{true, true, true, false}));
  // Both names report their own press and release to the targets, though the screen itself goes
  // down and up just once.
  EXPECT_EQ(seen.size(), 4u);
}

}  // namespace
}  // namespace overhill::test
