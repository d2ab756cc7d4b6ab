#pragma once
// The player's persistent key-value store: integers and texts by key, in prefs.sqlite3 of the
// profile directory. Until Open is called the store lives in memory (tests and tools that never
// open one still work); Close goes back to that.
//
// Reads come from memory: every value is read from the file when it is opened and every set
// is seen at once by the next read. A set is written to the file before it returns when the
// file takes it at once; when it cannot (another program holds the file, the folder or the
// file is write-protected, the disk is full) the set is kept, the store's status says why,
// and it is written as soon as the file takes it: retried every frame while the file is held
// by another program, every few seconds otherwise, and once more on Close. No write waits more
// than kFrameWaitMs for the file, so no frame is held up.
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

// Whether what the player earns reaches the disk.
struct SaveStatus {
  enum class State {
    Saved,       // every set is on disk (or no profile is open)
    Waiting,     // another program holds the file; sets are kept and retried every frame
    CannotSave,  // the file cannot be written; sets are kept and retried every few seconds
  };
  State state = State::Saved;
  std::string reason;  // for the player, one short sentence; empty when Saved
  int unsaved = 0;     // changes kept in memory that are not on disk yet
  bool operator==(const SaveStatus&) const = default;
};

class PlayerPrefs {
 public:
  // The longest a write waits for another program to let go of the file.
  static constexpr int kFrameWaitMs = 20;

  // Takes the profile (one game process at a time: throws ProfileInUse when another process
  // holds it) and opens profileDir/prefs.sqlite3, creating the directory and the file if
  // needed. A file that is not a database or fails its integrity check is renamed aside with a
  // time stamp (with its -wal and -shm files), a warning is logged, and a fresh store is made
  // holding every row of the old one that still reads. When the store cannot be written
  // (a write-protected folder or file) what it holds is still read, and status() says why.
  // Returns true when the store on disk can be written.
  static bool Open(const std::string& profileDir);
  // Writes what is kept (waiting up to a few seconds, as nothing is drawn any more), logs what
  // could still not be saved, lets go of the profile.
  static void Close();
  static bool isOpen();
  // The file in use, empty for the in-memory store.
  static std::string path();

  static int GetInt(const std::string& key, int defaultValue = 0);
  // True when the value is on disk (or no profile is open); false when it is kept to be
  // written later.
  static bool SetInt(const std::string& key, int value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static bool SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static bool DeleteKey(const std::string& key);
  static bool DeleteAll();
  // Tries to write what is kept now, whenever the last try was; true when nothing is left.
  static bool Save();
  // Once a frame: retries what is kept when its time has come.
  static void Poll();

  // While one of these lives, sets are kept in memory (reads see them at once) and go to the
  // file together, in one transaction, when the last one ends: a window's frame holds its sets
  // until its picture is presented, so a frame that sets several keys waits for the disk once,
  // after the player sees it, rather than once a key before. A set made meanwhile returns
  // false (kept to be written later); Save and Close still write at once.
  class WriteBatch {
   public:
    WriteBatch();
    ~WriteBatch();
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;
  };
  static SaveStatus status();

  // Every key with its kind and value, ordered by key (tools).
  static std::vector<PrefEntry> All();

  // Back to the process start: the file closed, the profile let go, an empty in-memory store.
  static void ResetStatics();
};

}  // namespace overhill
