#include "PlayerPrefs.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>

#include "PendingChanges.h"
#include "PrefsDatabase.h"
#include "ProfileLock.h"
#include "platform/engine/FrameTimers.h"
#include "platform/engine/Frame.h"
#include "platform/engine/Log.h"

namespace overhill {
namespace {

using Clock = std::chrono::steady_clock;

// While another program holds the file, a retry four times a second lands the changes soon
// after it lets go without spending a fifth of every frame waiting.
constexpr auto kBusyRetry = std::chrono::milliseconds(250);
// A write-protected folder or a full disk seldom mends itself; a try every few seconds is enough.
constexpr auto kFailedRetry = std::chrono::seconds(3);
// At the end nothing is drawn any more, so the last write may wait as long as a tool's.
constexpr int kCloseWaitMs = 3000;

struct Store {
  std::map<std::string, PrefEntry> values;  // everything the store holds, as the game sees it
  PendingChanges pending;                   // what of it is not on disk yet
  std::unique_ptr<PrefsDatabase> db;        // null in memory, or while the file cannot be written
  ProfileLock lock;
  std::string profileDir;  // empty while the store lives in memory
  std::string file;
  SaveStatus status;
  Clock::time_point nextTry{};
  int batches = 0;  // WriteBatch scopes alive: while any is, sets wait for the last to end
  bool memoryNoticed = false;
  bool hooked = false;
};

Store& S() {
  static Store store;
  return store;
}

bool InMemory() { return S().profileDir.empty(); }

void NoticeMemory() {
  Store& s = S();
  if (!InMemory() || s.memoryNoticed) return;
  s.memoryNoticed = true;
  Log::Info("PlayerPrefs: no profile is open; preferences are kept in memory only");
}

// Moves to a new state, with one log line when the state or its reason changes.
void SetStatus(SaveStatus::State state, const std::string& reason, const std::string& detail) {
  Store& s = S();
  const bool changed = s.status.state != state || s.status.reason != reason;
  s.status.state = state;
  s.status.reason = reason;
  if (!changed) return;
  if (state == SaveStatus::State::Saved)
    Log::Infof("PlayerPrefs: every change is saved to {} again", s.file);
  else
    Log::Errorf("PlayerPrefs: {} cannot be written now: {} ({}); changes are kept and written "
                "as soon as it can be",
                s.file, reason, detail);
}

std::string ReasonOf(const PrefsDatabase::WriteResult& result) {
  switch (result.code) {
    case 8: return "The save file is read-only.";         // SQLITE_READONLY
    case 13: return "The disk is full.";                   // SQLITE_FULL
    case 11: return "The save file is damaged.";           // SQLITE_CORRUPT
    case 26: return "The save file is damaged.";           // SQLITE_NOTADB
    default: return "The save file cannot be written.";
  }
}

// Why the profile folder takes no file, for the player: a file standing where the folder
// should be is told apart from a folder that exists and is write-protected.
std::string WhyFolderRefuses(const std::string& profileDir, const char* otherwise) {
  std::error_code ec;
  if (std::filesystem::exists(profileDir, ec) && !std::filesystem::is_directory(profileDir, ec))
    return "The profile path is not a folder.";
  return otherwise;
}

// Why a store that SQLite would not open for writing cannot be written, for the player.
std::string WhyNotWritable(const std::string& profileDir, const std::string& file) {
  if (access(profileDir.c_str(), W_OK) != 0)
    return WhyFolderRefuses(profileDir, "The profile folder is read-only.");
  if (access(file.c_str(), F_OK) == 0 && access(file.c_str(), W_OK) != 0)
    return "The save file is read-only.";
  return "The save file cannot be opened.";
}

// A handle that can write the file, taking the profile first (waiting up to lockWaitMs for
// it); false with the reason set when there is none to be had yet. Throws ProfileInUse when
// another process holds the profile.
bool OpenWritable(int lockWaitMs, std::string* reason, std::string* detail) {
  Store& s = S();
  if (!s.lock.held()) {
    // A folder that was missing (or a file in its place that has since gone) is made again.
    std::error_code ec;
    std::filesystem::create_directories(s.profileDir, ec);
    std::string why;
    if (!s.lock.Acquire(s.profileDir, &why, lockWaitMs)) {
      *reason = WhyFolderRefuses(s.profileDir, "The profile folder is read-only.");
      *detail = "no lock file can be made in " + s.profileDir + ": " + why;
      return false;
    }
  }
  try {
    auto db = PrefsDatabase::OpenFile(s.file, PrefsDatabase::OnDamage::SetAside);
    if (db->readOnly()) {
      *reason = "The save file is read-only.";
      *detail = "it opens for reading only";
      return false;
    }
    s.db = std::move(db);
    return true;
  } catch (const PrefsError& e) {
    *reason = WhyNotWritable(s.profileDir, s.file);
    *detail = e.what();
  }
  return false;
}

// Writes what is kept, if its time has come (or at once when forced); true when nothing is
// left to write.
bool Flush(bool force, int waitMs = PlayerPrefs::kFrameWaitMs) {
  Store& s = S();
  if (s.pending.empty()) return true;
  const FrameTimers::Scope timer("store write");
  const auto now = Clock::now();
  if (!force && now < s.nextTry) return false;
  if (!s.db) {
    std::string reason, detail;
    bool opened = false;
    try {
      // In a frame: the profile is taken only if it is free now.
      opened = OpenWritable(0, &reason, &detail);
    } catch (const ProfileInUse& e) {
      reason = "Another game holds the profile.";
      detail = e.what();
    }
    if (!opened) {
      s.nextTry = now + kFailedRetry;
      SetStatus(SaveStatus::State::CannotSave, reason, detail);
      return false;
    }
  }
  const PrefsDatabase::WriteResult result = s.db->Write(s.pending.changes(), waitMs);
  if (result.done()) {
    s.pending.Clear();
    SetStatus(SaveStatus::State::Saved, "", "");
    return true;
  }
  if (result.outcome == PrefsDatabase::WriteResult::Outcome::Busy) {
    s.nextTry = now + kBusyRetry;
    SetStatus(SaveStatus::State::Waiting, "Another program is using the save file.",
              result.message);
    return false;
  }
  s.nextTry = now + kFailedRetry;
  // A handle that was refused the file is made again for the next try, so that a file made
  // writable meanwhile is written.
  if (result.code == 8) s.db.reset();
  SetStatus(SaveStatus::State::CannotSave, ReasonOf(result), result.message);
  return false;
}

bool Change(PrefChange change) {
  Store& s = S();
  switch (change.kind) {
    case PrefChange::Kind::Put: s.values[change.entry.key] = change.entry; break;
    case PrefChange::Kind::Remove: s.values.erase(change.entry.key); break;
    case PrefChange::Kind::RemoveAll: s.values.clear(); break;
  }
  if (InMemory()) {
    NoticeMemory();
    return true;
  }
  s.pending.Add(std::move(change));
  if (s.batches > 0) return false;
  return Flush(false);
}

const PrefEntry* Find(const std::string& key) {
  NoticeMemory();
  const auto& values = S().values;
  const auto it = values.find(key);
  return it == values.end() ? nullptr : &it->second;
}

// Back to an empty in-memory store, the file closed and the profile let go.
void Forget() {
  Store& s = S();
  s.db.reset();
  s.lock.Release();
  s.values.clear();
  s.pending.Clear();
  s.profileDir.clear();
  s.file.clear();
  s.status = {};
  s.nextTry = {};
}

// What is on disk, read from a store that cannot be written.
void ReadWhatIsThere(const std::string& file) {
  Store& s = S();
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;
  try {
    for (PrefEntry& entry : PrefsDatabase::OpenReadOnly(file)->All())
      s.values[entry.key] = std::move(entry);
    Log::Infof("PlayerPrefs: read {} value(s) from {}", s.values.size(), file);
  } catch (const PrefsError& e) {
    Log::Errorf("PlayerPrefs: {} cannot be read either: {}", file, e.what());
  }
}

}  // namespace

bool PlayerPrefs::Open(const std::string& profileDir) {
  Close();
  Store& s = S();
  if (!s.hooked) {
    s.hooked = true;
    Frame::Hooks().animate.push_back([](float, float) { PlayerPrefs::Poll(); });
  }
  const std::string dir = profileDir.empty() ? std::string(".") : profileDir;
  const std::string file = (std::filesystem::path(dir) / "prefs.sqlite3").string();
  std::string reason, detail;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  s.profileDir = dir;
  s.file = file;
  bool writable = false;
  if (ec) {
    reason = WhyFolderRefuses(dir, "The profile folder cannot be made.");
    detail = ec.message();
  } else {
    try {
      writable = OpenWritable(ProfileLock::kWaitMs, &reason, &detail);
    } catch (const ProfileInUse&) {
      // A second game on the profile does not start at all; the store stays in memory.
      Forget();
      throw;
    }
  }
  if (writable) {
    for (PrefEntry& entry : s.db->All()) s.values[entry.key] = std::move(entry);
    Log::Infof("PlayerPrefs: using {}", s.file);
    return true;
  }
  ReadWhatIsThere(s.file);
  s.nextTry = Clock::now() + kFailedRetry;
  SetStatus(SaveStatus::State::CannotSave, reason, detail);
  return false;
}

void PlayerPrefs::Close() {
  Store& s = S();
  if (!InMemory() && !Flush(true, kCloseWaitMs))
    Log::Errorf("PlayerPrefs: {} change(s) could not be saved to {}: {}", s.pending.size(), s.file,
                s.status.reason);
  Forget();
}

bool PlayerPrefs::isOpen() { return !InMemory(); }

std::string PlayerPrefs::path() { return S().file; }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  const PrefEntry* entry = Find(key);
  if (!entry || entry->kind != PrefKind::Int) return defaultValue;
  // Only a hand-edited file can hold a number outside the game's 32-bit range.
  if (entry->intValue < std::numeric_limits<int>::min() ||
      entry->intValue > std::numeric_limits<int>::max())
    return defaultValue;
  return static_cast<int>(entry->intValue);
}

bool PlayerPrefs::SetInt(const std::string& key, int value) {
  return Change({PrefChange::Kind::Put, {key, PrefKind::Int, value, {}}});
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  const PrefEntry* entry = Find(key);
  if (!entry || entry->kind != PrefKind::String) return defaultValue;
  return entry->stringValue;
}

bool PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  return Change({PrefChange::Kind::Put, {key, PrefKind::String, 0, value}});
}

bool PlayerPrefs::HasKey(const std::string& key) { return Find(key) != nullptr; }

bool PlayerPrefs::DeleteKey(const std::string& key) {
  return Change({PrefChange::Kind::Remove, {key, PrefKind::Int, 0, {}}});
}

bool PlayerPrefs::DeleteAll() { return Change({PrefChange::Kind::RemoveAll, {}}); }

bool PlayerPrefs::Save() { return InMemory() || Flush(true); }

void PlayerPrefs::Poll() {
  if (!InMemory() && S().batches == 0) Flush(false);
}

PlayerPrefs::WriteBatch::WriteBatch() { ++S().batches; }

PlayerPrefs::WriteBatch::~WriteBatch() {
  Store& s = S();
  if (--s.batches == 0 && !InMemory()) Flush(false);
}

SaveStatus PlayerPrefs::status() {
  SaveStatus status = S().status;
  status.unsaved = S().pending.size();
  return status;
}

std::vector<PrefEntry> PlayerPrefs::All() {
  NoticeMemory();
  std::vector<PrefEntry> entries;
  for (const auto& [key, entry] : S().values) entries.push_back(entry);
  return entries;
}

void PlayerPrefs::ResetStatics() {
  Close();
  S().memoryNoticed = false;
}

}  // namespace overhill
