/*
 * Keeps the whole service in one record that OpenService fills from the profile's file and
 * CloseService empties. Sign-ins and reports are posted to the event queue, and the record changes
 * when the answer is delivered, not when the game asks. An interactive sign-in may first wait in a
 * list until AnswerDialog releases it. Each accepted report, and the first successful sign-in on a
 * profile, writes the file again. The two screens are only a value here, set by the Show methods
 * and cleared by CloseScreen.
 */
#include "platform/sdk/PlayGamesPlatform.h"

#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "platform/sdk/ProfileJsonFile.h"
#include "platform/sdk/SdkEventQueue.h"

namespace overhill {
namespace {

constexpr const char* kFile = "playgames.json";

struct State {
  std::string dir;
  bool activated = false;
  bool authenticated = false;  // this run
  bool accountKnown = false;   // signed in once on this profile
  std::string defaultLeaderboard;
  std::map<std::string, long long> scores;
  std::map<std::string, double> achievements;
  int reports = 0;
  PlayGamesPlatform::Screen screen = PlayGamesPlatform::Screen::None;
  std::vector<PlayGamesPlatform::Callback> waitingOnDialog;
};
State state;

float Delay() { return static_cast<float>(Settings::GetDouble("sdk.playgames.answerSeconds", 0.5)); }

void Save() {
  // With no profile open there is nowhere to write, so changes live in memory only.
  if (state.dir.empty()) return;
  nlohmann::ordered_json j;
  j["version"] = 1;
  j["accountKnown"] = state.accountKnown;
  j["scores"] = state.scores;
  j["achievements"] = state.achievements;
  ProfileJsonFile::Write(state.dir, kFile, j);
}

// The record is updated before the callback runs, so a callback that asks IsAuthenticated after a
// success gets true. A failed answer changes nothing: a player who is already signed in stays so.
void Answer(PlayGamesPlatform::Callback cb, bool success) {
  SdkEventQueue::Post(Delay(), [cb, success] {
    if (success) {
      state.authenticated = true;
      if (!state.accountKnown) {
        state.accountKnown = true;
        Save();
      }
    }
    if (cb) cb(success);
  });
}

bool ReportsSucceed() { return Settings::GetString("sdk.playgames.report", "ok") == "ok"; }

}  // namespace

void PlayGamesPlatform::InitializeInstance(bool debugLog) {
  if (debugLog) Log::Infof("PlayGames: initialised with the default client configuration");
}

void PlayGamesPlatform::Activate() { state.activated = true; }

void PlayGamesPlatform::SetDefaultLeaderboardForUI(const std::string& id) {
  state.defaultLeaderboard = id;
}

bool PlayGamesPlatform::IsAuthenticated() { return state.authenticated; }

void PlayGamesPlatform::Authenticate(Callback callback, bool silent) {
  const std::string answer = Settings::GetString("sdk.playgames.signIn", "dialog");
  if (silent) {
    // A silent sign-in never opens the dialog. With the setting at "dialog" or "ok" it succeeds on
    // a profile that has signed in before and fails on a new one; "cancel" makes it fail on both.
    Answer(std::move(callback), state.accountKnown && answer != "cancel");
    return;
  }
  if (answer == "dialog") {
    // Several requests can wait on the one dialog; the player's single choice answers them all.
    state.waitingOnDialog.push_back(std::move(callback));
    Log::Infof("PlayGames: the sign-in dialog asks the player");
    return;
  }
  Answer(std::move(callback), answer == "ok");
}

bool PlayGamesPlatform::DialogShowing() { return !state.waitingOnDialog.empty(); }

void PlayGamesPlatform::AnswerDialog(bool signIn) {
  // The list is taken out first, so the dialog counts as closed at once, before the delayed
  // answers arrive. A callback that asks to sign in again then joins a fresh list and does not
  // disturb the loop below.
  auto waiting = std::move(state.waitingOnDialog);
  state.waitingOnDialog.clear();
  Log::Infof("PlayGames: the player chose {}", signIn ? "sign in" : "cancel");
  for (auto& cb : waiting) Answer(std::move(cb), signIn);
}

void PlayGamesPlatform::ShowLeaderboardUI() {
  if (!state.authenticated) return;
  state.screen = Screen::Leaderboard;
  Log::Infof("PlayGames: leaderboard screen");
}

void PlayGamesPlatform::ShowAchievementsUI() {
  if (!state.authenticated) return;
  state.screen = Screen::Achievements;
  Log::Infof("PlayGames: achievements screen");
}

PlayGamesPlatform::Screen PlayGamesPlatform::ScreenShowing() { return state.screen; }
void PlayGamesPlatform::CloseScreen() { state.screen = Screen::None; }
const std::string& PlayGamesPlatform::DefaultLeaderboard() { return state.defaultLeaderboard; }

void PlayGamesPlatform::ReportProgress(const std::string& id, double progress, Callback callback) {
  SdkEventQueue::Post(Delay(), [id, progress, callback] {
    // Sign-in is checked at delivery, so a report made while a sign-in is still on its way counts
    // if that answer arrives first.
    const bool ok = state.authenticated && ReportsSucceed();
    if (ok) {
      ++state.reports;
      double& kept = state.achievements[id];
      // Progress never goes down: after 50, a report of 30 leaves 50. A new id starts at 0, so its
      // first report is stored only when above 0, though the entry itself is created either way.
      if (progress > kept) kept = progress;
      Save();
    }
    if (callback) callback(ok);
  });
}

void PlayGamesPlatform::ReportScore(long long score, const std::string& id, Callback callback) {
  SdkEventQueue::Post(Delay(), [score, id, callback] {
    const bool ok = state.authenticated && ReportsSucceed();
    if (ok) {
      ++state.reports;
      auto it = state.scores.find(id);
      // A missing entry is tested for on its own, so that a first score of 0 or below is still
      // stored.
      if (it == state.scores.end() || score > it->second) state.scores[id] = score;
      Save();
    }
    if (callback) callback(ok);
  });
}

const std::map<std::string, long long>& PlayGamesPlatform::Scores() { return state.scores; }
const std::map<std::string, double>& PlayGamesPlatform::Achievements() { return state.achievements; }
int PlayGamesPlatform::reportCount() { return state.reports; }

void PlayGamesPlatform::OpenService(const std::string& profileDir) {
  state = State{};
  state.dir = profileDir;
  const auto j = ProfileJsonFile::Read(profileDir, kFile);
  if (!j) return;
  // A missing "scores" or "achievements" object throws here, as does a value of the wrong type,
  // for instance a text where a number belongs.
  try {
    state.accountKnown = j->value("accountKnown", false);
    for (auto& [k, v] : j->at("scores").items()) state.scores[k] = v.get<long long>();
    for (auto& [k, v] : j->at("achievements").items()) state.achievements[k] = v.get<double>();
  } catch (const std::exception& e) {
    Log::Warningf("the games service's file is not of its form ({}); starting empty", e.what());
    const std::string dir = state.dir;
    // Entries read before the error are dropped too, so no half-read profile is kept. The
    // directory is carried over, because without it Save would do nothing for the rest of the run.
    state = State{};
    state.dir = dir;
  }
}

void PlayGamesPlatform::CloseService() { state = State{}; }

void PlayGamesPlatform::ResetStatics() { state = State{}; }

}  // namespace overhill
