// `overhill feeds serve` as a tester runs it: the program loads its server module, says where
// it serves, answers from the feed folder only, and says so plainly when the module is missing.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "support/ScratchPath.h"

namespace overhill::test {
namespace {

const std::string kProgram = std::string(OVERHILL_TEST_BINARY_DIR) + "/overhill";

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The server as a child process, its standard output read line by line.
class ServingProgram {
 public:
  explicit ServingProgram(const std::string& program, const std::string& port = "0") {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(fds[1], 1);
      dup2(fds[1], 2);
      close(fds[0]);
      execl(program.c_str(), program.c_str(), "feeds", "serve", "--port", port.c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    out_ = fdopen(fds[0], "r");
  }
  ~ServingProgram() {
    if (pid_ > 0 && !ended_) kill(pid_, SIGTERM);
    Wait();
    if (out_) std::fclose(out_);
  }
  std::string Line() {
    char line[1024];
    return out_ && std::fgets(line, sizeof line, out_) ? std::string(line) : std::string();
  }
  int Wait() {
    if (pid_ <= 0 || ended_) return code_;
    int status = 0;
    waitpid(pid_, &status, 0);
    ended_ = true;
    code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return code_;
  }

 private:
  pid_t pid_ = -1;
  std::FILE* out_ = nullptr;
  bool ended_ = false;
  int code_ = -1;
};

TEST(FeedsServe, ServesTheFeedFolderOnThePortItNamesAndLogsEachRequest) {
  ServingProgram serving(kProgram);
  const std::string first = serving.Line();
  std::smatch m;
  ASSERT_TRUE(std::regex_search(first, m, std::regex(R"(http://127\.0\.0\.1:([0-9]+)/ads2018/)"))) << first;
  serving.Line();  // how to point the game at it
  httplib::Client client("127.0.0.1", std::stoi(m[1]));
  const auto feed = client.Get("/ads2018/allcomman.xml");
  ASSERT_TRUE(feed);
  EXPECT_EQ(feed->status, 200);
  EXPECT_EQ(feed->body, FileText(std::string(OVERHILL_ASSETS_DIR) + "/feeds/allcomman.xml"));
  EXPECT_EQ(feed->get_header_value("Content-Type"), "application/xml");
  EXPECT_NE(serving.Line().find("GET /ads2018/allcomman.xml 200"), std::string::npos);
  // Outside the feed folder nothing is served.
  const auto outside = client.Get("/ads2018/../settings.json");
  ASSERT_TRUE(outside);
  EXPECT_EQ(outside->status, 404);

  // A second server on the same port is refused rather than sharing the port's requests.
  ServingProgram second(kProgram, m[1]);
  const std::string said = second.Line();
  ASSERT_NE(said.find("port " + std::string(m[1]) + " on 127.0.0.1 is taken"), std::string::npos)
      << said;  // (a second server that went on serving is ended as the test ends)
  EXPECT_EQ(second.Wait(), 1);
}

TEST(FeedsServe, AMissingServerModuleIsAClearFailure) {
  const auto dir = ScratchPath("overhill-feeds-serve-alone");
  std::filesystem::create_directories(dir);
  const auto alone = dir / "overhill";
  std::filesystem::copy_file(kProgram, alone, std::filesystem::copy_options::overwrite_existing);
  ServingProgram serving(alone.string());
  const std::string said = serving.Line();
  EXPECT_EQ(serving.Wait(), 1);
  EXPECT_NE(said.find("feeds serve: the http server module could not be loaded"), std::string::npos) << said;
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace overhill::test
