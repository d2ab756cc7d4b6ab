// A keyboard player beats level 5 with the moves of its shipped solutions, pressed on the keys
// at the solution's times and read through the window's own path: SDL's event queue, the
// window's event handling, the input state and the controls' ramp. Leaving the brake out, or
// the lean, loses the level.
#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "app/LevelReplay.h"
#include "app/WindowEvents.h"
#include "platform/engine/Engine.h"
#include "support/FileText.h"

namespace overhill::test {
namespace {

constexpr int kLevel = 5;
const Vector2 kWindow(1280, 720);

// The key a keyboard player holds for each on-screen control of the solutions.
const std::map<std::string, SDL_Keycode> kKeyFor = {{"Accelerate", SDLK_UP},
                                                     {"Brake", SDLK_DOWN},
                                                     {"LeanRight", SDLK_RIGHT},
                                                     {"LeanLeft", SDLK_LEFT}};

// Presses and releases the solution's controls on their keys, timed as the script runner
// times them: from the first log line with the line's text, in unscaled time.
class KeyboardPlayer {
 public:
  KeyboardPlayer(const Script& solution, const std::set<std::string>& leftOut) {
    for (const ScriptLine& line : solution.lines()) {
      const auto& a = line.action;
      const bool hold = a.kind == ScriptAction::Kind::Down || a.kind == ScriptAction::Kind::Up;
      if (!hold || leftOut.count(a.argument)) continue;
      EXPECT_EQ(line.onText, "Unfreeze") << "line " << line.lineNumber;
      if (!kKeyFor.count(a.argument)) {
        ADD_FAILURE() << "no key for " << a.argument;
        continue;
      }
      moves_.push_back({line.after, kKeyFor.at(a.argument), a.kind == ScriptAction::Kind::Down});
    }
    token_ = Log::AddListener([this](LogLevel, const std::string& text) {
      if (!started_ && text.rfind("Unfreeze", 0) == 0) {
        started_ = true;
        start_ = Time::unscaledTime;
      }
    });
  }
  ~KeyboardPlayer() { Log::RemoveListener(token_); }
  KeyboardPlayer(const KeyboardPlayer&) = delete;

  void BeforeFrame() {
    for (Move& m : moves_) {
      if (!started_ || m.done || start_ + m.after > Time::unscaledTime + 1e-9) continue;
      m.done = true;
      SDL_Event e{};
      e.type = m.down ? SDL_KEYDOWN : SDL_KEYUP;
      e.key.state = m.down ? SDL_PRESSED : SDL_RELEASED;
      e.key.keysym.sym = m.key;
      e.key.keysym.scancode = SDL_GetScancodeFromKey(m.key);
      ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) events_.Apply(e, kWindow);
  }

 private:
  struct Move {
    double after;
    SDL_Keycode key;
    bool down;
    bool done = false;
  };
  std::vector<Move> moves_;
  WindowEvents events_;
  std::uint64_t token_ = 0;
  bool started_ = false;
  double start_ = 0;
};

class KeyboardDriving : public testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS); }
};

TEST_F(KeyboardDriving, TheFifthLevelsSolutionsOnTheKeysWinAndLoseWithoutTheBrakeOrTheLean) {
  struct Case { const char* label; std::set<std::string> leftOut; bool survives; };
  const Case cases[] = {{"every move", {}, true},
                        {"no brake", {"Brake"}, false},
                        {"no lean", {"LeanRight", "LeanLeft"}, false}};
  for (int vehicle : {0, 6, 12}) {
    const std::string solution = ReadFile(SolutionPath(kLevel, vehicle));
    ASSERT_FALSE(solution.empty()) << "vehicle " << vehicle;
    const Script moves = Script::Parse(solution, "level 5 solution");
    for (const Case& c : cases) {
      SCOPED_TRACE("vehicle " + std::to_string(vehicle) + ", " + c.label);
      KeyboardPlayer player(moves, c.leftOut);
      ReplayRequest request{kLevel, vehicle, 1, Script::Parse("", "keys only")};
      const LevelReplay run =
          ReplayLevel(CommonOptions{}, request, [&] { player.BeforeFrame(); });
      EXPECT_EQ(run.outcome.survived(), c.survives)
          << run.outcome.EndingName() << " after " << run.outcome.seconds << " s";
      // Nothing held on to the screen: the keys drove alone.
      EXPECT_FALSE(Input::GetMouseButton(0));
    }
  }
}

}  // namespace
}  // namespace overhill::test
