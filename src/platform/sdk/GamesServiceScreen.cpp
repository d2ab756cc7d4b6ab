/*
 * Draws the service's leaderboard or achievements list into a fixed set of text rows.
 * PlayGamesPlatform holds which screen shows; Update asks it each time and fills the rows afresh,
 * so no copy is kept here that could go stale. Closing, by button or back key, only tells
 * PlayGamesPlatform, and the panel hides at the next Update.
 */
#include "platform/sdk/GamesServiceScreen.h"

#include "platform/engine/Settings.h"
#include "platform/sdk/PlayGamesPlatform.h"
#include "platform/widgets/BackKeyClaims.h"

namespace overhill {

void GamesServiceScreen::Visit(Fields& f) {
  f("Panel", Panel)("Heading", Heading)("Rows", Rows);
  f.Method("CloseScreen", this, &GamesServiceScreen::CloseScreen);
}

namespace {

// The achievements as the service lists them to the player, by number (achievement_1 first).
constexpr const char* kAchievementNames[10] = {
    "First Hill",   "Getting a Grip", "Over the Top", "Airtime",      "Brake and Lean",
    "Hill Hopper",  "Steady Hands",   "Road Warrior", "Ten Down",     "Overhill Legend"};

// Locked achievements are listed dimmed.
constexpr float kLockedAlpha = 0.5f;

// The map is keyed by the service's own id, which the settings give for each number: n = 3 looks
// up services.playGames.achievement_3. An id with no entry counts as locked, and so does progress
// below 100.
bool Unlocked(int n) {
  const auto& done = PlayGamesPlatform::Achievements();
  const auto it = done.find(Settings::GetString("services.playGames.achievement_" + std::to_string(n)));
  return it != done.end() && it->second >= 100.0;
}

}  // namespace

void GamesServiceScreen::Awake() {
  // The claim holds this pointer, so OnDestroy has to withdraw it before the component goes away.
  BackKeyClaims::Add({this,
                      [] { return PlayGamesPlatform::ScreenShowing() != PlayGamesPlatform::Screen::None; },
                      [this] { CloseScreen(); }});
}

void GamesServiceScreen::OnDestroy() { BackKeyClaims::Withdraw(this); }

void GamesServiceScreen::Update() {
  using Screen = PlayGamesPlatform::Screen;
  const Screen screen = PlayGamesPlatform::ScreenShowing();
  const bool on = screen != Screen::None;
  if (Panel && Panel->activeSelf() != on) Panel->SetActive(on);
  if (!on) return;
  std::vector<std::string> lines;
  std::vector<bool> dimmed;
  if (screen == Screen::Leaderboard) {
    if (Heading) Heading->text = "LEADERBOARD";
    const auto& scores = PlayGamesPlatform::Scores();
    auto it = scores.find(PlayGamesPlatform::DefaultLeaderboard());
    lines.push_back("Best score");
    lines.push_back(it == scores.end() ? "You: no score reported yet"
                                       : "1.  You   " + std::to_string(it->second));
  } else {
    if (Heading) Heading->text = "ACHIEVEMENTS";
    int unlocked = 0;
    for (int n = 1; n <= 10; ++n) unlocked += Unlocked(n);
    lines.push_back(std::to_string(unlocked) + " of 10 unlocked");
    dimmed.push_back(false);
    for (int n = 1; n <= 10; ++n) {
      const bool got = Unlocked(n);
      lines.push_back(std::string(got ? "\u2605  " : "\u2606  ") + kAchievementNames[n - 1]);
      dimmed.push_back(!got);
    }
  }
  // Rows past the last line are blanked, which wipes what the longer achievements list left
  // behind. The leaderboard fills no dimmed entries, hence the size check before reading one.
  for (std::size_t i = 0; i < Rows.size(); ++i) {
    Text* row = Rows[i].get();
    if (!row) continue;
    row->text = i < lines.size() ? lines[i] : "";
    row->SetAlpha(i < dimmed.size() && dimmed[i] ? kLockedAlpha : 1.f);
  }
}

void GamesServiceScreen::CloseScreen() { PlayGamesPlatform::CloseScreen(); }

}  // namespace overhill
