#pragma once
// The screens' calls into the advertising kit. The kit's AdManager fills these hooks when its
// instance wakes and clears them when it goes; while they are empty there is no AdManager and
// every call is skipped, so the game plays whole without the kit.
#include <functional>
#include <string>

namespace overhill {

class AdManagerLink {
 public:
  // The page types the page machine reports.
  enum PageType { Menu = 0, LvlSelection = 1, Upgrade = 2, InGame = 3, LC = 4, LF = 5, PreLF = 6 };

  static inline std::function<void(int page, int levelNo, int score)> runActions;
  static inline std::function<void()> showLCMoreGames;
  static inline std::function<void()> hideLCMoreGames;
  // Plays a rewarded video; the callback gets whether the reward was earned.
  static inline std::function<void(std::function<void(bool rewarded)>)> showRewardVideo;
  static inline std::function<void(const std::string&)> showToast;
  // Whether a rewarded video covers the game: on a phone the game stands still behind it.
  static inline std::function<bool()> rewardVideoOnScreen;

  // Whether an AdManager instance exists.
  static bool exists() { return static_cast<bool>(runActions); }

  static void RunActions(int page, int levelNo, int score) {
    if (runActions) runActions(page, levelNo, score);
  }
  static void ShowLCMoreGames() {
    if (showLCMoreGames) showLCMoreGames();
  }
  static void HideLCMoreGames() {
    if (hideLCMoreGames) hideLCMoreGames();
  }
  static void Toast(const std::string& text) {
    if (showToast) showToast(text);
  }
  static bool RewardVideoOnScreen() { return rewardVideoOnScreen && rewardVideoOnScreen(); }

  static void ResetStatics() {
    runActions = nullptr;
    showLCMoreGames = nullptr;
    hideLCMoreGames = nullptr;
    showRewardVideo = nullptr;
    showToast = nullptr;
    rewardVideoOnScreen = nullptr;
  }
};

}  // namespace overhill
