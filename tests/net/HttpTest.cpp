/*
 * Runs fetches against a local HTTP server in the same process and checks results, limits,
 * refusals and cancellation. The server answers on threads of its own while the test steps frames,
 * and completions are delivered by those steps, so a test has to keep stepping to see a result.
 * Most tests use Fetch, which waits for one result; those about timing call Http::Get directly or
 * await HttpFetch in a coroutine. Limits are changed through Settings before the fetch they apply
 * to.
 */
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "NetTestHelpers.h"
#include "platform/net/HttpFetch.h"
#include "support/LocalHttpServer.h"

namespace overhill::test {
namespace {

// Registers its routes before the server starts. The handlers that capture the fixture run on
// server threads, so the server must be stopped before the fixture goes away.
class HttpTest : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    auto& s = server.server();
    s.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      // The explicit length of 11 keeps the zero byte and what follows it; a plain C string would
      // end after "hello".
      res.set_content(std::string("hello\0world", 11), "application/octet-stream");
    });
    s.Get("/text", [this](const httplib::Request& req, httplib::Response& res) {
      // Keeps what the client offered, so that a test can look at it once the fetch has completed.
      acceptEncoding = req.get_header_value("Accept-Encoding");
      res.set_content(std::string(1 << 20, 'a'), "text/plain");  // compressed on the wire
    });
    s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(1 << 20, '\x7f'), "application/octet-stream");
    });
    s.Get("/chunked", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/octet-stream",
                                       [](std::size_t offset, httplib::DataSink& sink) {
                                         // The offset counts the bytes already sent, so sixteen
                                         // blocks of 64 KiB make 1 MiB before the body is closed.
                                         if (offset >= (1u << 20)) {
                                           sink.done();
                                           return true;
                                         }
                                         const std::string block(64 * 1024, 'c');
                                         return sink.write(block.data(), block.size());
                                       });
    });
    s.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.status = std::stoi(req.matches[1]);
      res.set_content("status body", "text/plain");
    });
    s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      // Holds the answer until the test lets go (or long after any time-out under test).
      for (int i = 0; i < 1000 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      res.set_content("late", "text/plain");
    });
    s.Get("/to-hello", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
    s.Get("/to-outside", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("http://example.com/");
    });
    s.Get("/to-ftp", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("ftp://127.0.0.1/x");
    });
    s.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    // Each hop takes 0.4 s before sending on to the next one down; /hop/0 answers.
    s.Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      const int n = std::stoi(req.matches[1]);
      if (n == 0) return res.set_content("end", "text/plain");
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      res.set_redirect("/hop/" + std::to_string(n - 1));
    });
    s.Get("/no-location", [](const httplib::Request&, httplib::Response& res) {
      // A redirect status set by hand, because set_redirect would add the Location header this
      // route must lack.
      res.status = 302;
      res.set_content("moved, but nowhere", "text/plain");
    });
    ASSERT_TRUE(server.Start());
  }
  void TearDown() override {
    // Releases the /slow handler before stopping the server; otherwise its thread could go on
    // sleeping for up to 10 s (1000 waits of 10 ms).
    release = true;
    server.Stop();
    NetTest::TearDown();
  }

  LocalHttpServer server;
  std::string acceptEncoding;
  // Written by the test thread and polled by a server thread, hence atomic.
  std::atomic<bool> release{false};
};

TEST_F(HttpTest, DeliversBodyAndStatusFromThePoll) {
  std::optional<HttpResult> result;
  Http::Get(server.Url("/hello"), [&](const HttpResult& r) { result = r; });
  EXPECT_FALSE(result.has_value()) << "a completion must never arrive inside Get";
  // The fetch counts as pending until its callback has been delivered, and drops to zero after
  // that.
  EXPECT_EQ(Http::pending(), 1);
  ASSERT_TRUE(StepUntil([&] { return result.has_value(); }));
  EXPECT_TRUE(result->ok) << result->error;
  EXPECT_EQ(result->error, "");
  EXPECT_EQ(result->status, 200);
  EXPECT_EQ(result->body, std::string("hello\0world", 11));
  EXPECT_EQ(Http::pending(), 0);
}

TEST_F(HttpTest, AcceptsCompressedBodiesAndHandsOverTheDecodedBytes) {
  const HttpResult r = Fetch(server.Url("/text"));
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_NE(acceptEncoding.find("gzip"), std::string::npos) << acceptEncoding;
  EXPECT_EQ(r.body, std::string(1 << 20, 'a'));
}

TEST_F(HttpTest, ErrorStatusesFailWithTheirCode) {
  for (int code : {400, 404, 500, 503}) {
    const HttpResult r = Fetch(server.Url("/status/" + std::to_string(code)));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, code);
    EXPECT_EQ(r.error, "HTTP " + std::to_string(code));
  }
  // Any status of the 2xx kind is meant to pass, not just 200; 204 stands for the others.
  const HttpResult fine = Fetch(server.Url("/status/204"));
  EXPECT_TRUE(fine.ok) << fine.error;
}

TEST_F(HttpTest, BodiesOverTheCapAreRefusedHoweverTheyArrive) {
  // 256 * 1024 is the 262144 that the error text names. Each of the three bodies decodes to 1 MiB,
  // four times the cap.
  Settings::Set("net.maxBodyBytes", 256 * 1024);
  // Announced by its length, sent in chunks with no length, and compressed to a few
  // kilobytes on the wire: all three are counted after decoding.
  for (const char* path : {"/big", "/chunked", "/text"}) {
    const HttpResult r = Fetch(server.Url(path));
    EXPECT_FALSE(r.ok) << path;
    EXPECT_EQ(r.error, "body larger than 262144 bytes") << path;
    // What arrived before the cap was hit must not be handed over as if it were a body.
    EXPECT_TRUE(r.body.empty()) << path << ": " << r.body.size() << " bytes kept";
  }
  // A body under the cap still passes after the refusals, with the same setting in force.
  EXPECT_TRUE(Fetch(server.Url("/hello")).ok);
}

TEST_F(HttpTest, SlowAnswerTimesOut) {
  // One second is well below the 10 s that /slow can hold its answer.
  Settings::Set("net.timeoutSeconds", 1);
  const HttpResult r = Fetch(server.Url("/slow"));
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("timed out"), std::string::npos) << r.error;
}

// /hop/1 waits once, 0.4 s, and fits the limit of 1 s. /hop/5 would need 5 * 0.4 = 2 s. Its five
// redirects are still within the number allowed, so the time limit is what ends it and not the
// redirect count.
TEST_F(HttpTest, OneTimeLimitCoversEveryRedirectHop) {
  Settings::Set("net.timeoutSeconds", 1);
  EXPECT_TRUE(Fetch(server.Url("/hop/1")).ok);
  // Five hops of 0.4 s: each alone is within the limit, the fetch is not.
  const HttpResult r = Fetch(server.Url("/hop/5"));
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("timed out"), std::string::npos) << r.error;
}

TEST_F(HttpTest, RefusesAddressesOtherThanHttpsAndLocalHttp) {
  const std::string refused[] = {
      "ftp://127.0.0.1/file",
      "file:///etc/passwd",
      "gopher://127.0.0.1/",
      "http://example.com/feed.xml",
      "http://127.0.0.1@example.com/",  // the host is example.com
      "http://10.0.0.1/",
      "not an address",
      "",
  };
  // Each address is checked twice: by the rule alone, and through a real fetch, which must fail
  // with the same reason.
  for (const auto& url : refused) {
    EXPECT_NE(Http::RefusalReason(url), "") << url;
    const HttpResult r = Fetch(url);
    EXPECT_FALSE(r.ok) << url;
    EXPECT_EQ(r.error, Http::RefusalReason(url)) << url;
  }
  // The scheme and the host are matched without regard to case, and local http may name any port.
  for (const char* allowed : {"https://example.com/feed.xml", "http://localhost:8/x",
                              "HTTP://LocalHost/x", "http://127.0.0.1:1/"})
    EXPECT_EQ(Http::RefusalReason(allowed), "") << allowed;
}

TEST_F(HttpTest, FollowsRedirectsOnlyWhereTheSameRulesAllow) {
  const HttpResult followed = Fetch(server.Url("/to-hello"));
  EXPECT_TRUE(followed.ok) << followed.error;
  EXPECT_EQ(followed.body, std::string("hello\0world", 11));

  const struct {
    const char* path;
    const char* error;
  } refused[] = {
      {"/to-outside", "redirect refused: plain http is refused for example.com"},
      {"/to-ftp", "redirect refused: only https and http"},
      {"/loop", "more than 5 redirects"},
      {"/no-location", "HTTP 302 without a Location"},
  };
  for (const auto& c : refused) {
    const HttpResult r = Fetch(server.Url(c.path));
    EXPECT_FALSE(r.ok) << c.path;
    // rfind with position 0 only matches at the start, so the error must begin with the given text
    // but may go on after it.
    EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << c.path << ": " << r.error;
  }
}

// Three fetches end differently: one is cancelled, one is refused for its address and one is held
// by the server. A refusal still reports through its callback, so after a few frames calls is 1
// and only the held fetch is pending. Resetting the world then drops that one without a call.
TEST_F(HttpTest, CancelledAndResetFetchesNeverCallBack) {
  int calls = 0;
  const auto id = Http::Get(server.Url("/hello"), [&](const HttpResult&) { ++calls; });
  Http::Cancel(id);
  Http::Get("ftp://127.0.0.1/", [&](const HttpResult&) { ++calls; });
  Http::Get(server.Url("/slow"), [&](const HttpResult&) { ++calls; });
  Step(3);
  EXPECT_EQ(Http::pending(), 1);
  EXPECT_EQ(calls, 1);  // only the refused address

  Frame::ResetWorld();
  EXPECT_EQ(Http::pending(), 0);
  // Further frames would deliver a completion that had survived the reset.
  Step(3);
  EXPECT_EQ(calls, 1);
}

// A behaviour whose timed sequence waits on fetches, as the feed readers do.
class FetchingBehaviour : public Behaviour {
  OVERHILL_COMPONENT(FetchingBehaviour)
 public:
  std::vector<HttpResult> results;
  bool finished = false;
  // Stays -1 until the first fetch has resumed the sequence.
  long long resumedInFrame = -1;

  void Visit(Fields&) override {}
  // The addresses are taken by value because the coroutine outlives the call that starts it;
  // references to the caller's temporary strings would dangle after the first wait. The second
  // fetch starts only when the first has completed.
  Coroutine FetchBoth(std::string first, std::string second) {
    results.push_back(co_await HttpFetch(first));
    resumedInFrame = Time::frameCount;
    results.push_back(co_await HttpFetch(second));
    finished = true;
  }
};

TEST_F(HttpTest, TimedSequenceAwaitsFetchesInTurn) {
  ComponentRegistry::Get().Register<FetchingBehaviour>();
  auto* b = GameObject::Create("Fetcher")->AddComponent<FetchingBehaviour>();
  b->StartCoroutine(b->FetchBoth(server.Url("/hello"), server.Url("/status/404")));
  // Starting the sequence must not complete a fetch on the spot; the first result needs a later
  // step.
  EXPECT_TRUE(b->results.empty());
  ASSERT_TRUE(StepUntil([&] { return b->finished; }));
  ASSERT_EQ(b->results.size(), 2u);
  EXPECT_TRUE(b->results[0].ok);
  EXPECT_EQ(b->results[0].body, std::string("hello\0world", 11));
  // A failed fetch is returned as an ordinary result, so the sequence runs on to its end.
  EXPECT_EQ(b->results[1].error, "HTTP 404");
  EXPECT_GT(b->resumedInFrame, 0);
}

TEST_F(HttpTest, SequenceStoppedWhileWaitingDropsItsFetch) {
  ComponentRegistry::Get().Register<FetchingBehaviour>();
  GameObject* go = GameObject::Create("Fetcher");
  auto* b = go->AddComponent<FetchingBehaviour>();
  b->StartCoroutine(b->FetchBoth(server.Url("/slow"), server.Url("/hello")));
  Step();
  EXPECT_EQ(Http::pending(), 1);
  go->SetActive(false);  // stops its sequences for good
  Step();
  // The fetch is dropped while the server still holds its answer, so this does not depend on the
  // reply coming in.
  EXPECT_EQ(Http::pending(), 0);
  EXPECT_TRUE(b->results.empty());
}

}  // namespace
}  // namespace overhill::test
