#include "platform/sdk/GamesServiceScreen.h"

#include "platform/engine/Settings.h"
#include "platform/sdk/PlayGamesPlatform.h"

namespace overhill {

void GamesServiceScreen::Visit(Fields& f) {
  f("Panel", Panel)("Heading", Heading)("Rows", Rows);
  f.Method("CloseScreen", this, &GamesServiceScreen::CloseScreen);
}

void GamesServiceScreen::Update() {
  using Screen = PlayGamesPlatform::Screen;
  const Screen screen = PlayGamesPlatform::ScreenShowing();
  const bool on = screen != Screen::None;
  if (Panel && Panel->activeSelf() != on) Panel->SetActive(on);
  if (!on) return;
  std::vector<std::string> lines;
  if (screen == Screen::Leaderboard) {
    if (Heading) Heading->text = "LEADERBOARD";
    const auto& scores = PlayGamesPlatform::Scores();
    auto it = scores.find(PlayGamesPlatform::DefaultLeaderboard());
    lines.push_back("Best score");
    lines.push_back(it == scores.end() ? "You: no score reported yet"
                                       : "1.  You   " + std::to_string(it->second));
  } else {
    if (Heading) Heading->text = "ACHIEVEMENTS";
    const auto& done = PlayGamesPlatform::Achievements();
    int unlocked = 0;
    for (int n = 1; n <= 10; ++n) {
      const std::string id = Settings::GetString("services.playGames.achievement_" + std::to_string(n));
      auto it = done.find(id);
      if (it != done.end() && it->second >= 100.0) ++unlocked;
    }
    lines.push_back(std::to_string(unlocked) + " of 10 unlocked");
    for (int n = 1; n <= 10; ++n) {
      const std::string id = Settings::GetString("services.playGames.achievement_" + std::to_string(n));
      auto it = done.find(id);
      const bool got = it != done.end() && it->second >= 100.0;
      lines.push_back((got ? "[x] " : "[  ] ") + std::string("Achievement ") + std::to_string(n));
    }
  }
  for (std::size_t i = 0; i < Rows.size(); ++i)
    if (Rows[i]) Rows[i]->text = i < lines.size() ? lines[i] : "";
}

void GamesServiceScreen::CloseScreen() { PlayGamesPlatform::CloseScreen(); }

}  // namespace overhill
