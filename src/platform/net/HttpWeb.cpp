// HTTP GET in the browser, through emscripten's fetch. The page may fetch only from its own
// origin (the browser would refuse the rest anyway, and the game's feeds are served beside it),
// so an address is a path on the page's host or an absolute http(s) address of that same origin.
// Completions are queued by the browser's callbacks and delivered by the frame's poll, never
// inside Get, with the desktop's time limit and body cap from the "net" settings.
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>
#include <map>
#include <vector>

#include "Http.h"
#include "platform/engine/Frame.h"
#include "platform/engine/Settings.h"

namespace overhill {
namespace {

struct Completion {
  Http::RequestId id = 0;
  HttpResult result;
};

struct HttpState {
  std::map<Http::RequestId, Http::Callback> waiting;
  std::map<Http::RequestId, emscripten_fetch_t*> running;
  std::vector<Completion> finished;
  Http::RequestId nextId = 1;
  bool hooked = false;
};

HttpState& State() {
  static HttpState state;
  return state;
}

void Hook() {
  HttpState& s = State();
  if (s.hooked) return;
  s.hooked = true;
  Frame::Hooks().animate.push_back([](float, float) { Http::Poll(); });
}

EM_JS(char*, PageOriginText, (), {
  return allocateUTF8(typeof location !== "undefined" ? location.origin : "");
});

std::string PageOrigin() {
  char* origin = PageOriginText();
  std::string text = origin ? origin : "";
  std::free(origin);
  return text;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

void Finish(emscripten_fetch_t* fetch, HttpResult result) {
  HttpState& s = State();
  const auto id = static_cast<Http::RequestId>(reinterpret_cast<std::uintptr_t>(fetch->userData));
  s.running.erase(id);
  emscripten_fetch_close(fetch);
  if (s.waiting.count(id)) s.finished.push_back({id, std::move(result)});
}

void Succeeded(emscripten_fetch_t* fetch) {
  HttpResult r;
  r.status = fetch->status;
  const auto cap = static_cast<std::uint64_t>(Settings::GetInt("net.maxBodyBytes", 8 << 20));
  if (fetch->numBytes > cap) {
    r.error = "body larger than " + std::to_string(cap) + " bytes";
  } else if (fetch->status < 200 || fetch->status >= 300) {
    r.error = "HTTP " + std::to_string(fetch->status);
  } else {
    r.ok = true;
    r.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
  }
  Finish(fetch, std::move(r));
}

void Failed(emscripten_fetch_t* fetch) {
  HttpResult r;
  r.status = fetch->status;
  if (fetch->status >= 300) {
    r.error = "HTTP " + std::to_string(fetch->status);
  } else {
    r.error = fetch->statusText[0] ? fetch->statusText : "the browser could not fetch it";
  }
  Finish(fetch, std::move(r));
}

}  // namespace

Http::RequestId Http::Get(const std::string& url, Callback done) {
  Hook();
  HttpState& s = State();
  const RequestId id = s.nextId++;
  s.waiting[id] = std::move(done);
  if (std::string why = RefusalReason(url); !why.empty()) {
    HttpResult r;
    r.error = why;
    s.finished.push_back({id, std::move(r)});
    return id;
  }
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs =
      static_cast<unsigned long>(Settings::GetDouble("net.timeoutSeconds", 30) * 1000);
  attr.onsuccess = Succeeded;
  attr.onerror = Failed;
  attr.userData = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
  s.running[id] = emscripten_fetch(&attr, url.c_str());
  return id;
}

void Http::Cancel(RequestId id) {
  HttpState& s = State();
  s.waiting.erase(id);
}

void Http::Poll() {
  HttpState& s = State();
  std::vector<Completion> batch;
  batch.swap(s.finished);
  for (auto& c : batch) {
    auto it = s.waiting.find(c.id);
    if (it == s.waiting.end()) continue;
    Callback done = std::move(it->second);
    s.waiting.erase(it);
    if (done) done(c.result);
  }
}

int Http::pending() { return static_cast<int>(State().waiting.size()); }

std::string Http::RefusalReason(const std::string& url) {
  if (url.empty()) return "an empty address";
  if (url.size() > 2048) return "an address longer than 2048 characters";
  for (unsigned char c : url)
    if (c <= ' ' || c >= 127) return "an address with a space or a control character";
  if (StartsWith(url, "/") && !StartsWith(url, "//")) return "";
  const std::string origin = PageOrigin();
  if (!origin.empty() && (url == origin || StartsWith(url, origin + "/"))) return "";
  return "the browser build fetches only from the page's own origin (" + origin + ")";
}

void Http::ResetStatics() {
  HttpState& s = State();
  s.waiting.clear();
  s.finished.clear();
  // Running fetches finish into an empty waiting list and are dropped.
}

}  // namespace overhill
