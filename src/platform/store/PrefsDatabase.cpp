#include "PrefsDatabase.h"

#include <sqlite3.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "platform/engine/Log.h"

namespace overhill {
namespace {

constexpr int kBusyTimeoutMs = 3000;  // a tool may touch the file while the game runs

const char* KindName(PrefKind kind) { return kind == PrefKind::Int ? "int" : "string"; }

bool IsDamageCode(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Thrown inside this file when SQLite says the file itself is damaged, so that the opener can
// tell damage from other faults (a busy lock, a full disk, no permission).
struct DamagedFile : PrefsError {
  using PrefsError::PrefsError;
};

[[noreturn]] void Fail(sqlite3* db, int rc, const std::string& what) {
  std::string text = what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  if (IsDamageCode(rc)) throw DamagedFile(text);
  throw PrefsError(text);
}

void Exec(sqlite3* db, const char* sql) {
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) Fail(db, rc, sql);
}

// Puts a reused statement back for its next use, whatever path the caller leaves by.
struct StatementReset {
  sqlite3_stmt* stmt;
  ~StatementReset() {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
};

void BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
  sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)))
              : std::string();
}

// Reads one row of (key, kind, value, typeof(value)); rows of a kind this store does not
// write, or whose value does not match its kind, are left out.
std::optional<PrefEntry> ReadRow(sqlite3_stmt* stmt) {
  PrefEntry entry;
  entry.key = ColumnText(stmt, 0);
  const std::string kind = ColumnText(stmt, 1);
  const int type = sqlite3_column_type(stmt, 2);
  if (kind == "int" && type == SQLITE_INTEGER) {
    entry.kind = PrefKind::Int;
    entry.intValue = sqlite3_column_int64(stmt, 2);
    return entry;
  }
  if (kind == "string" && type != SQLITE_NULL) {
    entry.kind = PrefKind::String;
    entry.stringValue = ColumnText(stmt, 2);
    return entry;
  }
  return std::nullopt;
}

// A file that does not start as a database is damaged before SQLite looks at it; letting SQLite
// open it would have it treat a -wal beside it as its own and clear it.
std::string HeaderDamage(const std::string& file) {
  static constexpr char kHeader[] = "SQLite format 3";  // with its terminating zero: 16 bytes
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec || size == 0) return {};
  std::ifstream in(file, std::ios::binary);
  char head[sizeof kHeader] = {};
  in.read(head, sizeof head);
  if (in.gcount() == sizeof head && std::memcmp(head, kHeader, sizeof head) == 0) return {};
  return "not a database";
}

std::string TimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

PrefsDatabase::PrefsDatabase(sqlite3* db, std::string file) : db_(db), file_(std::move(file)) {
  find_ = Prepare("SELECT key, kind, value, typeof(value) FROM prefs WHERE key = ?1");
  put_ = Prepare(
      "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
      "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
  remove_ = Prepare("DELETE FROM prefs WHERE key = ?1");
  removeAll_ = Prepare("DELETE FROM prefs");
  all_ = Prepare("SELECT key, kind, value, typeof(value) FROM prefs ORDER BY key");
}

PrefsDatabase::~PrefsDatabase() {
  for (sqlite3_stmt* stmt : {find_, put_, remove_, removeAll_, all_}) sqlite3_finalize(stmt);
  sqlite3_close(db_);
}

sqlite3_stmt* PrefsDatabase::Prepare(const char* sql) {
  sqlite3_stmt* stmt = nullptr;
  const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
  if (rc != SQLITE_OK) {
    // The constructor's caller owns the handle until the object exists; finalize what we made.
    for (sqlite3_stmt* made : {find_, put_, remove_, removeAll_, all_}) sqlite3_finalize(made);
    find_ = put_ = remove_ = removeAll_ = all_ = nullptr;
    Fail(db_, rc, sql);
  }
  return stmt;
}

sqlite3* PrefsDatabase::OpenHandle(const std::string& file) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                 nullptr);
  if (rc != SQLITE_OK) {
    const std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    throw PrefsError("cannot open " + file + ": " + text);
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  return db;
}

std::string PrefsDatabase::Damage(sqlite3* db) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(stmt);
    if (IsDamageCode(rc)) return sqlite3_errmsg(db);
    Fail(db, rc, "PRAGMA quick_check");
  }
  std::string verdict;
  rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    verdict = ColumnText(stmt, 0);
    if (verdict == "ok") verdict.clear();
  } else if (IsDamageCode(rc)) {
    verdict = sqlite3_errmsg(db);
  } else if (rc != SQLITE_DONE) {
    sqlite3_finalize(stmt);
    Fail(db, rc, "PRAGMA quick_check");
  }
  sqlite3_finalize(stmt);
  return verdict;
}

void PrefsDatabase::Configure(sqlite3* db, bool onDisk) {
  if (onDisk) {
    Exec(db, "PRAGMA journal_mode = WAL");
    Exec(db, "PRAGMA synchronous = FULL");
  }
  Exec(db,
       "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, "
       "value NOT NULL)");
}

std::string PrefsDatabase::SetAsideName(const std::string& file) {
  const std::string base = file + ".corrupt-" + TimeStamp();
  std::string name = base;
  for (int n = 2; std::filesystem::exists(name) || std::filesystem::exists(name + "-wal"); ++n)
    name = base + "-" + std::to_string(n);
  return name;
}

void PrefsDatabase::SetAside(const std::string& file, const std::string& why) {
  const std::string aside = SetAsideName(file);
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::error_code ec;
    if (!std::filesystem::exists(file + suffix, ec)) continue;
    std::filesystem::rename(file + suffix, aside + suffix, ec);
    if (ec) throw PrefsError("cannot move the damaged " + file + suffix + " aside: " + ec.message());
  }
  Log::Warningf("The preferences file {} is damaged ({}); it was kept as {} and a fresh one "
                "was started",
                file, why, aside);
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::OpenFile(const std::string& file,
                                                       OnDamage onDamage) {
  for (int attempt = 0;; ++attempt) {
    std::string damage = HeaderDamage(file);
    if (damage.empty()) {
      sqlite3* db = OpenHandle(file);
      // A damaged file is closed without the checkpoint that would write its log into it.
      sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
      try {
        damage = Damage(db);
        if (damage.empty()) {
          sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
          Configure(db, true);
          return std::unique_ptr<PrefsDatabase>(new PrefsDatabase(db, file));
        }
      } catch (const DamagedFile& e) {
        damage = e.what();
      } catch (...) {
        sqlite3_close(db);
        throw;
      }
      sqlite3_close(db);
    }
    if (onDamage == OnDamage::Fail) throw PrefsError(file + " is damaged: " + damage);
    if (attempt > 0) throw PrefsError("a fresh " + file + " is damaged too: " + damage);
    SetAside(file, damage);
  }
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::OpenInMemory() {
  sqlite3* db = OpenHandle(":memory:");
  try {
    Configure(db, false);
    return std::unique_ptr<PrefsDatabase>(new PrefsDatabase(db, ""));
  } catch (...) {
    sqlite3_close(db);
    throw;
  }
}

std::optional<PrefEntry> PrefsDatabase::Find(const std::string& key) {
  StatementReset reset{find_};
  BindText(find_, 1, key);
  const int rc = sqlite3_step(find_);
  if (rc == SQLITE_ROW) return ReadRow(find_);
  if (rc != SQLITE_DONE) Log::Errorf("PlayerPrefs: reading a key failed: {}", sqlite3_errmsg(db_));
  return std::nullopt;
}

bool PrefsDatabase::RunWrite(sqlite3_stmt* stmt, const char* what) {
  StatementReset reset{stmt};
  const int rc = sqlite3_step(stmt);
  if (rc == SQLITE_DONE) return true;
  Log::Errorf("PlayerPrefs: {} failed: {}", what, sqlite3_errmsg(db_));
  return false;
}

bool PrefsDatabase::Put(const PrefEntry& entry) {
  BindText(put_, 1, entry.key);
  sqlite3_bind_text(put_, 2, KindName(entry.kind), -1, SQLITE_STATIC);
  if (entry.kind == PrefKind::Int)
    sqlite3_bind_int64(put_, 3, entry.intValue);
  else
    BindText(put_, 3, entry.stringValue);
  return RunWrite(put_, "saving a key");
}

bool PrefsDatabase::Remove(const std::string& key) {
  BindText(remove_, 1, key);
  return RunWrite(remove_, "deleting a key");
}

bool PrefsDatabase::RemoveAll() { return RunWrite(removeAll_, "deleting every key"); }

std::vector<PrefEntry> PrefsDatabase::All() {
  StatementReset reset{all_};
  std::vector<PrefEntry> entries;
  int rc;
  while ((rc = sqlite3_step(all_)) == SQLITE_ROW)
    if (auto entry = ReadRow(all_)) entries.push_back(std::move(*entry));
  if (rc != SQLITE_DONE) Log::Errorf("PlayerPrefs: listing keys failed: {}", sqlite3_errmsg(db_));
  return entries;
}

}  // namespace overhill
