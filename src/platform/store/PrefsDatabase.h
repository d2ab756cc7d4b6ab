#pragma once
// One prefs.sqlite3 (or an in-memory database) with the fixed table
//   prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL)
// in WAL mode with synchronous FULL. A batch of writes is one transaction, committed before
// the call returns. Every statement binds its values; no SQL is built from keys or values.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PlayerPrefs.h"
#include "PrefsError.h"

struct sqlite3;
struct sqlite3_stmt;

namespace overhill {

// One change to the table: a key set, a key removed, or every key removed.
struct PrefChange {
  enum class Kind { Put, Remove, RemoveAll };
  Kind kind = Kind::Put;
  PrefEntry entry;  // the key (and for Put the value)
};

class PrefsDatabase {
 public:
  enum class OnDamage {
    SetAside,  // rename a damaged file aside (with a warning), start a fresh one and carry
               // every row that still reads into it
    Fail,      // throw PrefsError and leave the file as it is (tools)
  };

  // How a batch of writes went.
  struct WriteResult {
    enum class Outcome { Done, Busy, Failed };
    Outcome outcome = Outcome::Done;
    int code = 0;         // SQLite's primary result code when not Done
    std::string message;  // SQLite's words when not Done
    bool done() const { return outcome == Outcome::Done; }
  };

  // Opens or creates the file for reading and writing. Throws PrefsError when no usable store
  // can be had. A write-protected file opens for reading only (readOnly() says so).
  static std::unique_ptr<PrefsDatabase> OpenFile(const std::string& file, OnDamage onDamage);
  // Opens an existing file for reading only, never writing anything into the file or its
  // folder when those are write-protected. Throws PrefsError (the file is damaged, or
  // cannot be read).
  static std::unique_ptr<PrefsDatabase> OpenReadOnly(const std::string& file);
  static std::unique_ptr<PrefsDatabase> OpenInMemory();
  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  const std::string& file() const { return file_; }
  bool readOnly() const;

  std::optional<PrefEntry> Find(const std::string& key);
  // Applies the changes in order as one transaction, waiting at most busyWaitMs for another
  // connection that holds the file; nothing is applied unless everything is.
  WriteResult Write(const std::vector<PrefChange>& changes, int busyWaitMs);
  // One key, waiting as long as a tool may; false (with a log line) when the write failed.
  bool Put(const PrefEntry& entry);
  std::vector<PrefEntry> All();

  // The name a damaged file is moved to: "<file>.corrupt-YYYYMMDD-HHMMSS" in local time, with
  // "-2", "-3" ... added when that name is taken.
  static std::string SetAsideName(const std::string& file);
  // Every row of a damaged file that can still be read, skipping what cannot.
  static std::vector<PrefEntry> Salvage(const std::string& file);

 private:
  PrefsDatabase(sqlite3* db, std::string file);
  // Why the database is unusable, or empty when it is healthy.
  static std::string Damage(sqlite3* db);
  // The rows a scan of the file reaches, resuming past pages that do not read.
  static std::vector<PrefEntry> ReadableRows(const std::string& file);
  static sqlite3* OpenHandle(const std::string& name, int flags);
  static void Configure(sqlite3* db, bool onDisk);
  // Moves the file aside; returns the name it now has.
  static std::string SetAside(const std::string& file, const std::string& why);
  static std::unique_ptr<PrefsDatabase> Checked(sqlite3* db, const std::string& file);
  sqlite3_stmt* Prepare(const char* sql);
  int Step(sqlite3_stmt* stmt);
  int Apply(const PrefChange& change);

  sqlite3* db_ = nullptr;
  std::string file_;
  sqlite3_stmt* find_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* removeAll_ = nullptr;
  sqlite3_stmt* all_ = nullptr;
};

}  // namespace overhill
