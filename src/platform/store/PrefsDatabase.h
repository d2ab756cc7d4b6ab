#pragma once
// One prefs.sqlite3 (or an in-memory database) with the fixed table
//   prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL)
// in WAL mode with synchronous FULL. Each write is its own transaction, committed before the
// call returns. Every statement binds its values; no SQL is built from keys or values.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PlayerPrefs.h"
#include "PrefsError.h"

struct sqlite3;
struct sqlite3_stmt;

namespace overhill {

class PrefsDatabase {
 public:
  enum class OnDamage {
    SetAside,  // rename a damaged file aside (with a warning) and start a fresh one
    Fail,      // throw PrefsError and leave the file as it is (tools)
  };

  // Opens or creates the file. Throws PrefsError when no usable store can be had.
  static std::unique_ptr<PrefsDatabase> OpenFile(const std::string& file, OnDamage onDamage);
  static std::unique_ptr<PrefsDatabase> OpenInMemory();
  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  const std::string& file() const { return file_; }

  std::optional<PrefEntry> Find(const std::string& key);
  // False (with a log line) when the write failed.
  bool Put(const PrefEntry& entry);
  bool Remove(const std::string& key);
  bool RemoveAll();
  std::vector<PrefEntry> All();

  // The name a damaged file is moved to: "<file>.corrupt-YYYYMMDD-HHMMSS" in local time, with
  // "-2", "-3" ... added when that name is taken.
  static std::string SetAsideName(const std::string& file);

 private:
  PrefsDatabase(sqlite3* db, std::string file);
  // Why the database is unusable, or empty when it is healthy.
  static std::string Damage(sqlite3* db);
  static sqlite3* OpenHandle(const std::string& file);
  static void Configure(sqlite3* db, bool onDisk);
  static void SetAside(const std::string& file, const std::string& why);
  sqlite3_stmt* Prepare(const char* sql);
  bool RunWrite(sqlite3_stmt* stmt, const char* what);

  sqlite3* db_ = nullptr;
  std::string file_;
  sqlite3_stmt* find_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* removeAll_ = nullptr;
  sqlite3_stmt* all_ = nullptr;
};

}  // namespace overhill
