#include "PrefsTool.h"

#include <charconv>
#include <filesystem>
#include <limits>

#include "BoolArrayText.h"
#include "PrefsDatabase.h"
#include "ProfileLock.h"
#include "platform/engine/Fields.h"

namespace overhill {
namespace {

std::string StoreFile(const std::string& profileDir) {
  return (std::filesystem::path(profileDir) / "prefs.sqlite3").string();
}

// The tools read and write the file as it is: a damaged store is reported, never moved aside,
// and a missing one is not created just to be read.
std::unique_ptr<PrefsDatabase> OpenExisting(const std::string& profileDir) {
  const std::string file = StoreFile(profileDir);
  if (!std::filesystem::exists(file)) return nullptr;
  // Read only: a running game keeps writing undisturbed, and a write-protected profile reads.
  return PrefsDatabase::OpenReadOnly(file);
}

Json EntryJson(const PrefEntry& entry) {
  Json j = Json::object();
  if (entry.kind == PrefKind::Int) {
    j["kind"] = "int";
    j["value"] = entry.intValue;
    return j;
  }
  j["kind"] = "string";
  j["value"] = entry.stringValue;
  if (auto bools = BoolArrayText::Decode(entry.stringValue)) j["decoded"] = *bools;
  return j;
}

}  // namespace

std::string PrefsTool::DumpJson(const std::string& profileDir) {
  Json prefs = Json::object();
  if (auto db = OpenExisting(profileDir))
    for (const PrefEntry& entry : db->All()) prefs[entry.key] = EntryJson(entry);
  Json out = {{"path", StoreFile(profileDir)}, {"prefs", std::move(prefs)}};
  // Stored texts need not be valid UTF-8; replace what is not rather than fail the dump.
  return out.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::optional<PrefEntry> PrefsTool::Get(const std::string& profileDir, const std::string& key) {
  auto db = OpenExisting(profileDir);
  if (!db) return std::nullopt;
  return db->Find(key);
}

bool PrefsTool::Set(const std::string& profileDir, const std::string& key,
                    const std::string& value, PrefKind kind, std::string* error) {
  // The game never reads a nameless value, and dump would list it as "".
  if (key.empty()) {
    if (error) *error = "the key is empty; name the value to set, e.g. totalCoins";
    return false;
  }
  PrefEntry entry{key, kind, 0, {}};
  if (kind == PrefKind::Int) {
    int number = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (ec != std::errc() || end != value.data() + value.size()) {
      if (error) *error = "'" + value + "' is not a whole number from -2147483648 to 2147483647";
      return false;
    }
    entry.intValue = number;
  } else {
    entry.stringValue = value;
  }
  std::error_code ec;
  std::filesystem::create_directories(profileDir, ec);
  if (ec) {
    if (error) *error = "cannot create " + profileDir + ": " + ec.message();
    return false;
  }
  // A running game owns the profile: it holds every value in memory and would write its own
  // over this one, so the value is refused rather than lost. ProfileInUse names the game.
  // A damaged store is refused before anything (the lock file) is made beside it.
  if (std::filesystem::exists(StoreFile(profileDir))) PrefsDatabase::OpenReadOnly(StoreFile(profileDir));
  ProfileLock lock;
  lock.Acquire(profileDir);
  auto db = PrefsDatabase::OpenFile(StoreFile(profileDir), PrefsDatabase::OnDamage::Fail);
  // The game reads each key as one kind and takes a value of the other as missing: a number
  // stored as a text would be dropped without a word.
  if (const auto stored = db->Find(key); stored && stored->kind != kind) {
    const bool isInt = stored->kind == PrefKind::Int;
    if (error)
      *error = key + " holds " + (isInt ? "a whole number" : "a text") + ", which the game reads " +
               "as such: set it with " + (isInt ? "--int" : "--string");
    return false;
  }
  if (!db->Put(entry)) {
    if (error) *error = "the store refused the value";
    return false;
  }
  return true;
}

}  // namespace overhill
