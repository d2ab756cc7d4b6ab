#include "JsonReadAhead.h"

#ifndef __EMSCRIPTEN__
#include <atomic>
#include <future>
#include <map>
#include <mutex>
#include <utility>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#endif

#include "SceneLoader.h"

namespace overhill {

#ifdef __EMSCRIPTEN__

void JsonReadAhead::Start(const std::string&) {}
std::shared_ptr<const Json> JsonReadAhead::Take(const std::string&) { return nullptr; }
void JsonReadAhead::Release(std::shared_ptr<const Json>) {}
void JsonReadAhead::WaitForReads() {}
void JsonReadAhead::ResetStatics() {}

#else

namespace {

// A thread's allocations come from a heap of its own, whose freed pages the main thread's
// allocations cannot reuse: the file's text and the parser's scratch go back to the system
// once the reads are done. (Not after a release: that runs beside the loading frame, whose
// allocations would wait for the trim.)
void ReturnFreedPages() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

using Document = std::shared_ptr<const Json>;

// One file to read. Whoever moves it from queued first reads it: the worker (running), or a
// load that came before the worker got to it (claimed), which then reads the file itself
// rather than wait for a thread that may not even have been given a processor yet.
struct Entry {
  enum State { kQueued, kRunning, kClaimed };
  std::atomic<int> state{kQueued};
  std::promise<Document> promise;
  std::shared_future<Document> document = promise.get_future().share();
  bool Begin() {
    int queued = kQueued;
    return state.compare_exchange_strong(queued, kRunning);
  }
};

struct Reads {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<Entry>> byPath;  // by full path
  std::vector<std::future<void>> workers;
};

// Never destroyed: a process that ends at once (ProcessExit) may still have a read under way.
Reads& R() {
  static auto* reads = new Reads();
  return *reads;
}

// What a load of the file builds at once: not a prefab built only when its object is first
// active, which often never happens.
void CollectPrefabs(const Json& j, std::vector<std::string>& out) {
  if (j.is_object()) {
    if (const auto later = j.find("buildWhenActive"); later != j.end() && *later == true) return;
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key() == "prefab" && it->is_string()) out.push_back(it->get<std::string>());
      else CollectPrefabs(*it, out);
    }
  } else if (j.is_array()) {
    for (const Json& e : j) CollectPrefabs(e, out);
  }
}

void Read(Entry& entry, const std::string& relativePath) {
  try {
    entry.promise.set_value(std::make_shared<const Json>(SceneLoader::ReadFile(relativePath)));
  } catch (...) {
    entry.promise.set_exception(std::current_exception());
  }
}

// The file, then the prefab files it names. Their entries are in place before the file's own
// document is handed over, so a load that builds from it finds them.
void ReadWithPrefabs(const std::string& relativePath, std::shared_ptr<Entry> file) {
  if (!file->Begin()) return;
  Document doc;
  try {
    doc = std::make_shared<const Json>(SceneLoader::ReadFile(relativePath));
  } catch (...) {
    file->promise.set_exception(std::current_exception());
    return;
  }
  std::vector<std::string> names;
  CollectPrefabs(*doc, names);
  std::vector<std::pair<std::string, std::shared_ptr<Entry>>> prefabs;
  {
    Reads& r = R();
    const std::lock_guard lock(r.mutex);
    for (const std::string& name : names) {
      auto& entry = r.byPath[SceneLoader::AssetPath(name)];
      if (entry) continue;
      entry = std::make_shared<Entry>();
      prefabs.emplace_back(name, entry);
    }
  }
  file->promise.set_value(std::move(doc));
  for (auto& [name, prefab] : prefabs)
    if (prefab->Begin()) Read(*prefab, name);
  ReturnFreedPages();
}

}  // namespace

void JsonReadAhead::Start(const std::string& relativePath) {
  Reads& r = R();
  const std::string full = SceneLoader::AssetPath(relativePath);
  const std::lock_guard lock(r.mutex);
  auto& entry = r.byPath[full];
  if (entry) return;
  entry = std::make_shared<Entry>();
  r.workers.push_back(std::async(std::launch::async, ReadWithPrefabs, relativePath, entry));
}

std::shared_ptr<const Json> JsonReadAhead::Take(const std::string& fullPath) {
  Reads& r = R();
  std::shared_ptr<Entry> entry;
  {
    const std::lock_guard lock(r.mutex);
    const auto it = r.byPath.find(fullPath);
    if (it == r.byPath.end()) return nullptr;
    entry = std::move(it->second);
    r.byPath.erase(it);
  }
  int queued = Entry::kQueued;
  if (entry->state.compare_exchange_strong(queued, Entry::kClaimed)) return nullptr;
  return entry->document.get();
}

void JsonReadAhead::Release(std::shared_ptr<const Json> document) {
  if (!document || document.use_count() > 1) return;  // freed with its other holders
  Reads& r = R();
  const std::lock_guard lock(r.mutex);
  r.workers.push_back(std::async(std::launch::async,
                                 [doc = std::move(document)]() mutable { doc.reset(); }));
}

void JsonReadAhead::WaitForReads() {
  Reads& r = R();
  std::vector<std::future<void>> workers;
  {
    const std::lock_guard lock(r.mutex);
    workers.swap(r.workers);
  }
  for (auto& w : workers) w.wait();
}

void JsonReadAhead::ResetStatics() {
  WaitForReads();
  Reads& r = R();
  const std::lock_guard lock(r.mutex);
  r.byPath.clear();
}

#endif

}  // namespace overhill
