#include "PrefsDatabase.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>

#include "platform/engine/Log.h"

namespace overhill {
namespace {

namespace fs = std::filesystem;

// How long a tool waits for the game (or another tool) to finish its write.
constexpr int kToolBusyWaitMs = 3000;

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

// SQLite makes the -wal and -shm files with the database file's permissions. Made while the
// file was write-protected they stay so after it is made writable, and the file cannot be
// written through them; they get the file's permissions again.
void MatchLogModes(const std::string& file) {
  struct stat main {};
  if (stat(file.c_str(), &main) != 0 || access(file.c_str(), W_OK) != 0) return;
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::string side = file + suffix;
    struct stat st {};
    if (stat(side.c_str(), &st) == 0 && access(side.c_str(), W_OK) != 0)
      (void)chmod(side.c_str(), main.st_mode & 07777);
  }
}

// The length the file's header gives it (its page count times its page size), or 0 where the
// header does not say: SQLite trusts that count only while the change counter beside it
// matches the one it was written with.
std::uintmax_t HeaderLength(const std::string& file) {
  unsigned char head[100] = {};
  std::ifstream in(file, std::ios::binary);
  in.read(reinterpret_cast<char*>(head), sizeof head);
  if (in.gcount() != sizeof head) return 0;
  auto word = [&](int at) {
    return (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) |
           (std::uint32_t{head[at + 2]} << 8) | std::uint32_t{head[at + 3]};
  };
  if (word(24) != word(92)) return 0;
  const std::uint32_t raw = (std::uint32_t{head[16]} << 8) | head[17];
  const std::uintmax_t pageSize = raw == 1 ? 65536 : raw;
  if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) return 0;
  return pageSize * word(28);
}

std::string TimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// A file name as an SQLite URI with the given query, so that read-only options can be passed.
std::string FileUri(const std::string& file, const char* query) {
  std::string uri = "file:";
  for (char c : file) {
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  return uri + "?" + query;
}

PrefsDatabase::WriteResult Outcome(sqlite3* db, int rc) {
  const int primary = rc & 0xff;
  PrefsDatabase::WriteResult result;
  result.outcome = primary == SQLITE_BUSY || primary == SQLITE_LOCKED
                       ? PrefsDatabase::WriteResult::Outcome::Busy
                       : PrefsDatabase::WriteResult::Outcome::Failed;
  result.code = primary;
  result.message = sqlite3_errmsg(db);
  return result;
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

sqlite3* PrefsDatabase::OpenHandle(const std::string& name, int flags) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    const std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    throw PrefsError("cannot open " + name + ": " + text);
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kToolBusyWaitMs);
  return db;
}

bool PrefsDatabase::readOnly() const { return sqlite3_db_readonly(db_, "main") == 1; }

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

std::string PrefsDatabase::SetAside(const std::string& file, const std::string& why) {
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
  return aside;
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::Checked(sqlite3* db, const std::string& file) {
  // A damaged file is closed without the checkpoint that would write its log into it.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  std::string damage;
  try {
    damage = Damage(db);
  } catch (const DamagedFile& e) {
    damage = e.what();
  } catch (...) {
    sqlite3_close(db);
    throw;
  }
  if (!damage.empty()) {
    sqlite3_close(db);
    throw DamagedFile(damage);
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  try {
    // A write-protected file is read as it is: no mode switch, no table made.
    if (sqlite3_db_readonly(db, "main") != 1) Configure(db, true);
    return std::unique_ptr<PrefsDatabase>(new PrefsDatabase(db, file));
  } catch (...) {
    sqlite3_close(db);
    throw;
  }
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::OpenFile(const std::string& file,
                                                       OnDamage onDamage) {
  MatchLogModes(file);
  std::vector<PrefEntry> carried;
  for (int attempt = 0;; ++attempt) {
    std::string damage = HeaderDamage(file);
    if (damage.empty()) {
      try {
        auto db = Checked(OpenHandle(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE), file);
        if (!carried.empty()) {
          std::vector<PrefChange> puts;
          for (PrefEntry& entry : carried) puts.push_back({PrefChange::Kind::Put, std::move(entry)});
          const WriteResult result = db->Write(puts, kToolBusyWaitMs);
          if (!result.done())
            throw PrefsError("cannot carry the readable values into the fresh " + file + ": " +
                             result.message);
          Log::Warningf("{} value(s) that still read were carried into the fresh {}",
                        puts.size(), file);
        }
        return db;
      } catch (const DamagedFile& e) {
        damage = e.what();
      }
    }
    if (onDamage == OnDamage::Fail) throw PrefsError(file + " is damaged: " + damage);
    if (attempt > 0) throw PrefsError("a fresh " + file + " is damaged too: " + damage);
    const bool readable = HeaderDamage(file).empty();
    const std::string aside = SetAside(file, damage);
    if (readable) carried = Salvage(aside);
  }
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::OpenReadOnly(const std::string& file) {
  if (const std::string damage = HeaderDamage(file); !damage.empty())
    throw PrefsError(file + " is damaged: " + damage);
  const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
  // A WAL reader needs the shared-memory file. While one is there (a game has the file open)
  // or the log holds frames, the file is read through it. Otherwise the file is read as it
  // stands ("immutable"): a write-protected folder could not take a shared-memory file, and
  // one made beside a write-protected file would be write-protected too and keep the file
  // from being written after it is made writable again.
  std::error_code ec, noLog;
  const auto logSize = fs::file_size(file + "-wal", noLog);
  const bool logged = fs::exists(file + "-shm", ec) || (!noLog && logSize > 0);
  const std::vector<const char*> queries =
      logged ? std::vector<const char*>{"mode=ro", "immutable=1"}
             : std::vector<const char*>{"immutable=1"};
  for (const char* query : queries) {
    sqlite3* db = nullptr;
    try {
      db = OpenHandle(FileUri(file, query), flags);
    } catch (const PrefsError&) {
      continue;
    }
    try {
      return Checked(db, file);
    } catch (const DamagedFile& e) {
      throw PrefsError(file + " is damaged: " + e.what());
    } catch (const PrefsError&) {
      // Checked closed the handle; try the next way of reading.
    }
  }
  throw PrefsError("cannot read " + file);
}

std::vector<PrefEntry> PrefsDatabase::Salvage(const std::string& file) {
  std::vector<PrefEntry> found = ReadableRows(file);
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(file, ec);
  const std::uintmax_t length = HeaderLength(file);
  if (!found.empty() || ec || length <= size) return found;
  // Cut short (a copy or a disk that lost its tail), the file still holds whole pages, but
  // SQLite refuses it outright: its schema names pages past the end. A copy grown with empty
  // pages to the length its header gives reads as far as its own pages go.
  const std::string grown = file + ".grown";
  fs::copy_file(file, grown, fs::copy_options::overwrite_existing, ec);
  if (!ec && fs::exists(file + "-wal"))
    fs::copy_file(file + "-wal", grown + "-wal", fs::copy_options::overwrite_existing, ec);
  if (!ec) fs::resize_file(grown, length, ec);
  if (!ec) found = ReadableRows(grown);
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(grown + suffix, ec);
  return found;
}

std::vector<PrefEntry> PrefsDatabase::ReadableRows(const std::string& file) {
  sqlite3* db = nullptr;
  for (const char* query : {"mode=ro", "immutable=1"}) {
    try {
      db = OpenHandle(FileUri(file, query), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
      break;
    } catch (const PrefsError&) {
    }
  }
  if (!db) return {};
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db,
                         "SELECT key, kind, value, typeof(value), rowid FROM prefs "
                         "WHERE rowid > ?1 ORDER BY rowid",
                         -1, &stmt, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return {};
  }
  std::vector<PrefEntry> found;
  // Steps on from the row after `after`, moving it to each row read (kept when keep is set);
  // returns the step's last result.
  auto readFrom = [&](sqlite3_int64& after, bool keep) {
    sqlite3_reset(stmt);
    sqlite3_bind_int64(stmt, 1, after);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      if (!keep) return rc;
      if (auto entry = ReadRow(stmt)) found.push_back(std::move(*entry));
      after = sqlite3_column_int64(stmt, 4);
    }
    return rc;
  };
  auto readable = [&](sqlite3_int64 after) {
    const int rc = readFrom(after, false);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
  };
  constexpr sqlite3_int64 kLast = std::numeric_limits<sqlite3_int64>::max();
  sqlite3_int64 after = 0;
  // A damaged page breaks a scan; the rows past it are found again by seeking beyond it: the
  // nearest start that reads, searched by doubling steps and then halving the gap.
  for (int resumes = 0; resumes < 10000; ++resumes) {
    if (readFrom(after, true) == SQLITE_DONE) break;
    sqlite3_int64 bad = after, good = -1;
    for (sqlite3_int64 stride = 1; bad < kLast; stride = stride > kLast / 2 ? kLast : stride * 2) {
      const sqlite3_int64 probe = kLast - bad < stride ? kLast : bad + stride;
      if (readable(probe)) {
        good = probe;
        break;
      }
      bad = probe;
    }
    if (good < 0) break;
    while (good - bad > 1) {
      const sqlite3_int64 mid = bad + (good - bad) / 2;
      (readable(mid) ? good : bad) = mid;
    }
    after = good;
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return found;
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::OpenInMemory() {
  sqlite3* db = OpenHandle(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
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

int PrefsDatabase::Apply(const PrefChange& change) {
  sqlite3_stmt* stmt = removeAll_;
  if (change.kind == PrefChange::Kind::Put) {
    stmt = put_;
    BindText(put_, 1, change.entry.key);
    sqlite3_bind_text(put_, 2, KindName(change.entry.kind), -1, SQLITE_STATIC);
    if (change.entry.kind == PrefKind::Int)
      sqlite3_bind_int64(put_, 3, change.entry.intValue);
    else
      BindText(put_, 3, change.entry.stringValue);
  } else if (change.kind == PrefChange::Kind::Remove) {
    stmt = remove_;
    BindText(remove_, 1, change.entry.key);
  }
  StatementReset reset{stmt};
  return sqlite3_step(stmt);
}

PrefsDatabase::WriteResult PrefsDatabase::Write(const std::vector<PrefChange>& changes,
                                                int busyWaitMs) {
  sqlite3_busy_timeout(db_, busyWaitMs);
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return Outcome(db_, rc);
  for (const PrefChange& change : changes) {
    rc = Apply(change);
    if (rc != SQLITE_DONE) {
      WriteResult result = Outcome(db_, rc);
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      return result;
    }
  }
  rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    WriteResult result = Outcome(db_, rc);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return result;
  }
  return {};
}

bool PrefsDatabase::Put(const PrefEntry& entry) {
  const WriteResult result = Write({{PrefChange::Kind::Put, entry}}, kToolBusyWaitMs);
  if (!result.done()) Log::Errorf("PlayerPrefs: saving a key failed: {}", result.message);
  return result.done();
}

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
