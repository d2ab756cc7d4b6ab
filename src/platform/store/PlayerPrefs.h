#pragma once
// The player's persistent key-value store: integers and texts by key, in prefs.sqlite3 of the
// profile directory. Every set is committed before it returns, so a set that returned survives
// a crash or a killed process. Until Open is called the store lives in memory (tests and tools
// that never open one still work); Close goes back to that.
//
// Each key holds one kind. Reading a key that holds the other kind returns the default, as the
// phone stores the game was written for do; setting a key with the other kind replaces it.
#include <string>
#include <vector>

namespace overhill {

enum class PrefKind { Int, String };

struct PrefEntry {
  std::string key;
  PrefKind kind = PrefKind::Int;
  long long intValue = 0;     // when kind is Int
  std::string stringValue;    // when kind is String
};

class PlayerPrefs {
 public:
  // Opens (creating the directory and the file if needed) profileDir/prefs.sqlite3. A file
  // that is not a database or fails its integrity check is renamed aside with a time stamp
  // (with its -wal and -shm files), a warning is logged and a fresh store is made. Returns
  // false only when no store could be made there; the in-memory store is used then.
  static bool Open(const std::string& profileDir);
  static void Close();
  static bool isOpen();
  // The file in use, empty for the in-memory store.
  static std::string path();

  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Every set is already on disk; kept for code written against stores that buffer.
  static void Save() {}

  // Every key with its kind and value, ordered by key (tools).
  static std::vector<PrefEntry> All();

  // Back to the process start: the file closed, an empty in-memory store.
  static void ResetStatics();
};

}  // namespace overhill
