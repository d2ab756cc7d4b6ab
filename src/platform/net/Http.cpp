#include "Http.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include "CurlLibrary.h"
#include "platform/engine/Frame.h"
#include "platform/engine/Settings.h"

namespace overhill {
namespace {

constexpr int kMaxRedirects = 5;

// Only called once a transfer or a multi handle exists, so the library was loaded.
const CurlLibrary& Curl() { return *CurlLibrary::Get(nullptr); }
constexpr const char* kProtocols = "http,https";

struct Transfer {
  Http::RequestId id = 0;
  CURL* easy = nullptr;
  Http::Callback done;
  std::string body;
  std::size_t maxBody = 0;
  bool bodyTooLarge = false;
  int redirects = 0;
  // One time limit for the whole fetch, redirects included.
  std::chrono::steady_clock::time_point deadline;
  char errorText[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (easy) Curl().easy_cleanup(easy);
  }
};

struct Completion {
  Http::RequestId id;
  Http::Callback done;
  HttpResult result;
};

struct HttpState {
  CURLM* multi = nullptr;
  std::map<Http::RequestId, std::unique_ptr<Transfer>> active;
  std::vector<Completion> refused;     // delivered by the next poll, never inside Get
  std::vector<Completion> delivering;  // this poll's completions, while their callbacks run
  Http::RequestId nextId = 1;
  bool polling = false;
  bool hooked = false;

  // At process exit: transfers still running are dropped.
  ~HttpState() {
    for (auto& [id, t] : active) Curl().multi_remove_handle(multi, t->easy);
    active.clear();
    if (multi) Curl().multi_cleanup(multi);
  }
};

HttpState& State() {
  static HttpState state;
  return state;
}

// The frame hook, on first use: refusals are delivered by the poll too.
void Hook() {
  HttpState& s = State();
  if (s.hooked) return;
  s.hooked = true;
  Frame::Hooks().animate.push_back([](float, float) { Http::Poll(); });
}

// The multi handle, made on first use; only called once the library is loaded.
CURLM* Multi() {
  HttpState& s = State();
  if (!s.multi) s.multi = Curl().multi_init();
  return s.multi;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string UrlPart(const CurlLibrary& curl, CURLU* url, CURLUPart part) {
  char* text = nullptr;
  if (curl.url_get(url, part, &text, 0) != CURLUE_OK || !text) return {};
  std::string out = text;
  curl.free(text);
  return out;
}

// The URL as curl will fetch it, or empty with why set (also when curl cannot be loaded).
std::string CheckedUrl(const std::string& address, std::string* why) {
  const CurlLibrary* curl = CurlLibrary::Get(why);
  if (!curl) return {};
  CURLU* url = curl->url();
  const CURLUcode rc = curl->url_set(url, CURLUPART_URL, address.c_str(), CURLU_NON_SUPPORT_SCHEME);
  std::string normal, scheme, host;
  if (rc == CURLUE_OK) {
    normal = UrlPart(*curl, url, CURLUPART_URL);
    scheme = Lower(UrlPart(*curl, url, CURLUPART_SCHEME));
    host = Lower(UrlPart(*curl, url, CURLUPART_HOST));
  }
  curl->url_cleanup(url);
  if (rc != CURLUE_OK) {
    *why = "not a valid address: " + std::string(curl->url_strerror(rc));
    return {};
  }
  if (scheme != "https" && scheme != "http") {
    *why = "only https and http addresses are fetched, not " + scheme;
    return {};
  }
  // Plain http carries no protection, so it is kept to this machine (tests and local feeds).
  if (scheme == "http" && host != "127.0.0.1" && host != "localhost") {
    *why = "plain http is refused for " + host + " (only 127.0.0.1 and localhost); use https";
    return {};
  }
  return normal;
}

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  // Counted on the decoded bytes, so neither chunked nor compressed bodies get past the cap.
  if (transfer->body.size() + bytes > transfer->maxBody) {
    transfer->bodyTooLarge = true;
    return 0;  // anything but `bytes` aborts the transfer
  }
  transfer->body.append(data, bytes);
  return bytes;
}

long SettingMs(const char* key, double fallbackSeconds) {
  return static_cast<long>(Settings::GetDouble(key, fallbackSeconds) * 1000);
}

CURL* MakeEasy(Transfer& t) {
  const auto setopt = Curl().easy_setopt;
  CURL* easy = Curl().easy_init();
  setopt(easy, CURLOPT_PRIVATE, &t);
  setopt(easy, CURLOPT_ERRORBUFFER, t.errorText);
  setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
  setopt(easy, CURLOPT_WRITEDATA, &t);
  setopt(easy, CURLOPT_NOSIGNAL, 1L);
  setopt(easy, CURLOPT_PROTOCOLS_STR, kProtocols);
  setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
  // Redirects are followed by Poll so that every hop passes the same address check.
  setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(kMaxRedirects));
  setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // every encoding curl can inflate
  setopt(easy, CURLOPT_NOPROXY, "127.0.0.1,localhost");
  setopt(easy, CURLOPT_USERAGENT, "Overhill/1");
  setopt(easy, CURLOPT_LOW_SPEED_LIMIT,
         static_cast<long>(Settings::GetInt("net.lowSpeedLimitBytesPerSecond", 64)));
  setopt(easy, CURLOPT_LOW_SPEED_TIME,
         static_cast<long>(Settings::GetInt("net.lowSpeedTimeSeconds", 15)));
  // An early refusal when the server announces the size; the write callback catches the rest.
  setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxBody));
  return easy;
}

long RemainingMs(const Transfer& t) {
  using namespace std::chrono;
  return static_cast<long>(duration_cast<milliseconds>(t.deadline - steady_clock::now()).count());
}

// Starts one hop with what is left of the fetch's time; false when nothing is left.
bool Begin(Transfer& t, const std::string& url) {
  const long left = RemainingMs(t);
  if (left <= 0) return false;
  t.body.clear();
  t.errorText[0] = '\0';
  const auto setopt = Curl().easy_setopt;
  setopt(t.easy, CURLOPT_TIMEOUT_MS, left);
  setopt(t.easy, CURLOPT_CONNECTTIMEOUT_MS,
                   std::min(left, SettingMs("net.connectTimeoutSeconds", 10)));
  setopt(t.easy, CURLOPT_URL, url.c_str());
  Curl().multi_add_handle(Multi(), t.easy);
  return true;
}

std::string FailureText(const Transfer& t, CURLcode code) {
  if (t.bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED)
    return "body larger than " + std::to_string(t.maxBody) + " bytes";
  std::string text = code == CURLE_OPERATION_TIMEDOUT ? "timed out" : Curl().easy_strerror(code);
  if (t.errorText[0]) text += std::string(": ") + t.errorText;
  return text;
}

// What a finished transfer gives: a result, or nothing when it went on to a redirect.
std::optional<HttpResult> Conclude(Transfer& t, CURLcode code) {
  HttpResult r;
  long status = 0;
  const auto getinfo = Curl().easy_getinfo;
  getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  r.status = static_cast<int>(status);
  if (code != CURLE_OK) {
    r.error = FailureText(t, code);
    return r;
  }
  char* location = nullptr;
  getinfo(t.easy, CURLINFO_REDIRECT_URL, &location);
  if (status >= 300 && status < 400 && !location) {
    r.error = "HTTP " + std::to_string(status) + " without a Location to follow";
    return r;
  }
  if (status >= 300 && status < 400) {
    std::string why;
    const std::string next = CheckedUrl(location, &why);
    if (next.empty()) {
      r.error = "redirect refused: " + why;
      return r;
    }
    if (++t.redirects > kMaxRedirects) {
      r.error = "more than " + std::to_string(kMaxRedirects) + " redirects";
      return r;
    }
    if (!Begin(t, next)) {
      r.error = "timed out after " + std::to_string(t.redirects) + " redirect(s)";
      return r;
    }
    return std::nullopt;
  }
  if (status >= 400) {
    r.error = "HTTP " + std::to_string(status);
    return r;
  }
  r.ok = true;
  r.body = std::move(t.body);
  return r;
}

}  // namespace

Http::RequestId Http::Get(const std::string& url, Callback done) {
  HttpState& s = State();
  Hook();
  const RequestId id = s.nextId++;
  std::string why;
  const std::string checked = CheckedUrl(url, &why);
  if (checked.empty()) {
    HttpResult r;
    r.error = why;
    s.refused.push_back({id, std::move(done), std::move(r)});
    return id;
  }
  auto t = std::make_unique<Transfer>();
  t->id = id;
  t->done = std::move(done);
  t->maxBody = static_cast<std::size_t>(Settings::GetInt("net.maxBodyBytes", 8 << 20));
  t->easy = MakeEasy(*t);
  t->deadline = std::chrono::steady_clock::now() +
                std::chrono::milliseconds(SettingMs("net.timeoutSeconds", 30));
  Begin(*t, checked);
  s.active.emplace(id, std::move(t));
  return id;
}

void Http::Cancel(RequestId id) {
  HttpState& s = State();
  std::erase_if(s.refused, [id](const Completion& c) { return c.id == id; });
  for (Completion& c : s.delivering)
    if (c.id == id) c.done = nullptr;
  auto it = s.active.find(id);
  if (it == s.active.end()) return;
  Curl().multi_remove_handle(s.multi, it->second->easy);
  s.active.erase(it);
}

void Http::Poll() {
  HttpState& s = State();
  if (s.polling) return;  // a callback that polls again waits for the next frame
  s.polling = true;
  std::vector<Completion>& finished = s.delivering;
  finished = std::move(s.refused);
  s.refused.clear();
  if (!s.active.empty()) {
    const CurlLibrary& curl = Curl();
    int running = 0;
    curl.multi_perform(s.multi, &running);
    int queued = 0;
    while (CURLMsg* msg = curl.multi_info_read(s.multi, &queued)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Transfer* t = nullptr;
      curl.easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
      const CURLcode code = msg->data.result;
      curl.multi_remove_handle(s.multi, msg->easy_handle);
      if (auto result = Conclude(*t, code)) {
        finished.push_back({t->id, std::move(t->done), std::move(*result)});
        s.active.erase(t->id);
      }
    }
  }
  // Callbacks run last, so one that starts or cancels a fetch finds the state settled. A
  // callback may cancel another of this batch, which then never calls back.
  for (std::size_t i = 0; i < finished.size(); ++i) {
    Http::Callback done = std::move(finished[i].done);
    finished[i].done = nullptr;
    const HttpResult result = std::move(finished[i].result);
    if (done) done(result);
  }
  finished.clear();
  s.polling = false;
}

int Http::pending() {
  const HttpState& s = State();
  return static_cast<int>(s.active.size() + s.refused.size());
}

std::string Http::RefusalReason(const std::string& url) {
  std::string why;
  return CheckedUrl(url, &why).empty() ? why : std::string();
}

void Http::ResetStatics() {
  HttpState& s = State();
  for (auto& [id, t] : s.active) Curl().multi_remove_handle(s.multi, t->easy);
  s.active.clear();
  // A fresh multi handle also closes the connections the old one kept for reuse.
  if (s.multi) Curl().multi_cleanup(s.multi);
  s.multi = nullptr;
  s.refused.clear();
  for (Completion& c : s.delivering) c.done = nullptr;
  // Ids are not reused, so a late Cancel from an old sequence cannot hit a new fetch.
}

}  // namespace overhill
