#include "PlayerPrefs.h"

#include <filesystem>
#include <limits>
#include <memory>

#include "PrefsDatabase.h"
#include "platform/engine/Log.h"
#include "platform/engine/Statics.h"

namespace overhill {
namespace {

std::unique_ptr<PrefsDatabase>& Database() {
  static std::unique_ptr<PrefsDatabase> db;
  return db;
}

// The open store, or an in-memory one made on first use.
PrefsDatabase& Current() {
  auto& db = Database();
  if (!db) {
    db = PrefsDatabase::OpenInMemory();
    Log::Info("PlayerPrefs: no profile is open; preferences are kept in memory only");
  }
  return *db;
}

}  // namespace

bool PlayerPrefs::Open(const std::string& profileDir) {
  Close();
  const std::string file = (std::filesystem::path(profileDir) / "prefs.sqlite3").string();
  std::error_code ec;
  std::filesystem::create_directories(profileDir, ec);
  try {
    if (ec) throw PrefsError("cannot create the profile directory " + profileDir + ": " +
                             ec.message());
    Database() = PrefsDatabase::OpenFile(file, PrefsDatabase::OnDamage::SetAside);
    Log::Infof("PlayerPrefs: using {}", file);
  } catch (const PrefsError& e) {
    Log::Errorf("PlayerPrefs: {}", e.what());
    Current();
    return false;
  }
  Current();
  return true;
}

void PlayerPrefs::Close() { Database().reset(); }

bool PlayerPrefs::isOpen() { return Database() && !Database()->file().empty(); }

std::string PlayerPrefs::path() { return Database() ? Database()->file() : std::string(); }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  const auto entry = Current().Find(key);
  if (!entry || entry->kind != PrefKind::Int) return defaultValue;
  // Only a hand-edited file can hold a number outside the game's 32-bit range.
  if (entry->intValue < std::numeric_limits<int>::min() ||
      entry->intValue > std::numeric_limits<int>::max())
    return defaultValue;
  return static_cast<int>(entry->intValue);
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
  PrefEntry entry{key, PrefKind::Int, value, {}};
  Current().Put(entry);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  const auto entry = Current().Find(key);
  if (!entry || entry->kind != PrefKind::String) return defaultValue;
  return entry->stringValue;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  PrefEntry entry{key, PrefKind::String, 0, value};
  Current().Put(entry);
}

bool PlayerPrefs::HasKey(const std::string& key) { return Current().Find(key).has_value(); }

void PlayerPrefs::DeleteKey(const std::string& key) { Current().Remove(key); }

void PlayerPrefs::DeleteAll() { Current().RemoveAll(); }

std::vector<PrefEntry> PlayerPrefs::All() { return Current().All(); }

void PlayerPrefs::ResetStatics() { Close(); }

}  // namespace overhill
