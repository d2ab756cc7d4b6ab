#include "JsonReadAhead.h"

#ifndef __EMSCRIPTEN__
#include <future>
#include <map>
#include <mutex>
#include <utility>
#include <vector>
#endif

#include "SceneLoader.h"

namespace overhill {

#ifdef __EMSCRIPTEN__

void JsonReadAhead::Start(const std::string&) {}
std::shared_ptr<const Json> JsonReadAhead::Take(const std::string&) { return nullptr; }
void JsonReadAhead::ResetStatics() {}

#else

namespace {

using Document = std::shared_ptr<const Json>;

struct Reads {
  std::mutex mutex;
  std::map<std::string, std::shared_future<Document>> byPath;  // by full path
  std::vector<std::future<void>> workers;
};

// Never destroyed: a process that ends at once (ProcessExit) may still have a read under way.
Reads& R() {
  static auto* reads = new Reads();
  return *reads;
}

void CollectPrefabs(const Json& j, std::vector<std::string>& out) {
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key() == "prefab" && it->is_string()) out.push_back(it->get<std::string>());
      else CollectPrefabs(*it, out);
    }
  } else if (j.is_array()) {
    for (const Json& e : j) CollectPrefabs(e, out);
  }
}

Document ReadDocument(const std::string& relativePath) {
  return std::make_shared<const Json>(SceneLoader::ReadFile(relativePath));
}

// The file, then the prefab files it names. Their waits are in place before the file's own
// document is handed over, so a load that builds from it finds them.
void ReadWithPrefabs(const std::string& relativePath, std::promise<Document> file) {
  std::vector<std::pair<std::string, std::promise<Document>>> prefabs;
  try {
    Document doc = ReadDocument(relativePath);
    std::vector<std::string> names;
    CollectPrefabs(*doc, names);
    {
      Reads& r = R();
      const std::lock_guard lock(r.mutex);
      for (const std::string& name : names) {
        const std::string full = SceneLoader::AssetPath(name);
        if (r.byPath.count(full)) continue;
        std::promise<Document> prefab;
        r.byPath[full] = prefab.get_future().share();
        prefabs.emplace_back(name, std::move(prefab));
      }
    }
    file.set_value(std::move(doc));
  } catch (...) {
    file.set_exception(std::current_exception());
    return;
  }
  for (auto& [name, prefab] : prefabs) {
    try {
      prefab.set_value(ReadDocument(name));
    } catch (...) {
      prefab.set_exception(std::current_exception());
    }
  }
}

}  // namespace

void JsonReadAhead::Start(const std::string& relativePath) {
  Reads& r = R();
  const std::string full = SceneLoader::AssetPath(relativePath);
  const std::lock_guard lock(r.mutex);
  if (r.byPath.count(full)) return;
  std::promise<Document> file;
  r.byPath[full] = file.get_future().share();
  r.workers.push_back(std::async(std::launch::async, ReadWithPrefabs, relativePath, std::move(file)));
}

std::shared_ptr<const Json> JsonReadAhead::Take(const std::string& fullPath) {
  Reads& r = R();
  std::shared_future<Document> doc;
  {
    const std::lock_guard lock(r.mutex);
    const auto it = r.byPath.find(fullPath);
    if (it == r.byPath.end()) return nullptr;
    doc = std::move(it->second);
    r.byPath.erase(it);
  }
  return doc.get();
}

void JsonReadAhead::ResetStatics() {
  Reads& r = R();
  std::vector<std::future<void>> workers;
  {
    const std::lock_guard lock(r.mutex);
    workers.swap(r.workers);
  }
  for (auto& w : workers) w.wait();
  const std::lock_guard lock(r.mutex);
  r.byPath.clear();
}

#endif

}  // namespace overhill
