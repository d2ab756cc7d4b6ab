/*
 * Runs work in a second process and brings the result back through pipes. Both runners follow the
 * same path: make the pipes, fork, drop root rights in the child if asked, then in the parent
 * close the write ends, read to the end and only then wait for the child. One child runs a
 * function and sends its text, the other replaces itself with the built program. The remaining
 * functions prepare for or check what the unprivileged child can reach.
 */
#include "support/ChildProcess.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace overhill::test {
namespace {

// Groups go first and the user last, because after setuid() the process no longer has the right to
// change its groups. A process that is not root keeps its user, and this counts as success.
bool DropPrivileges() {
  if (geteuid() != 0) return true;
  return setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0;
}

// Ends only when every write end of the pipe is closed, so the caller must close its own copy
// first or wait here forever.
std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
  return text;
}

}  // namespace

std::string RunInChild(const std::function<std::string()>& body, bool unprivileged) {
  int fds[2];
  if (pipe(fds) != 0) return "no pipe";
  const pid_t child = fork();
  if (child < 0) return "no fork";
  if (child == 0) {
    close(fds[0]);
    std::string report = unprivileged && !DropPrivileges() ? "cannot drop privileges" : body();
    if (report.empty()) report = "ok";
    (void)!write(fds[1], report.data(), report.size());
    // Leaves without running exit handlers or static destructors, which the child has copied from
    // the test process.
    _exit(0);
  }
  close(fds[1]);
  // Read before waitpid(): a child whose report fills the pipe would block in write() and never
  // end.
  std::string report = ReadAll(fds[0]);
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status)) return "the child died with status " + std::to_string(status);
  return report == "ok" ? std::string() : report;
}

ProgramRun RunProgram(const std::vector<std::string>& args, bool unprivileged) {
  ProgramRun run;
  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return run;
  const std::string program = std::string(OVERHILL_TEST_BINARY_DIR) + "/overhill";
  const pid_t child = fork();
  if (child == 0) {
    dup2(out[1], 1);
    dup2(err[1], 2);
    // Descriptors 1 and 2 now refer to the pipes, so the originals can go.
    for (int fd : {out[0], out[1], err[0], err[1]}) close(fd);
    if (unprivileged && !DropPrivileges()) _exit(127);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    setenv("OVERHILL_ASSETS", OVERHILL_ASSETS_DIR, 1);
    // execv() expects the program's own path first and a null pointer at the end.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(out[1]);
  close(err[1]);
  // Standard error is read first: the program writes little to standard output.
  run.err = ReadAll(err[0]);
  run.out = ReadAll(out[0]);
  close(out[0]);
  close(err[0]);
  int status = 0;
  waitpid(child, &status, 0);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

bool ChildUserCanRunProgram() {
  const std::string program = std::string(OVERHILL_TEST_BINARY_DIR) + "/overhill";
  const std::string assets = std::string(OVERHILL_ASSETS_DIR) + "/settings.json";
  // The checks run in the child because access() answers for the user who calls it, and root would
  // pass where that user fails.
  return RunInChild(
             [&]() -> std::string {
               if (access(program.c_str(), X_OK) != 0) return "cannot run " + program;
               if (access(assets.c_str(), R_OK) != 0) return "cannot read " + assets;
               return {};
             },
             true)
      .empty();
}

void GiveToChildUser(const std::string& path) {
  if (geteuid() != 0) return;
  namespace fs = std::filesystem;
  (void)!chown(path.c_str(), kNobody, kNobody);
  if (fs::is_directory(path))
    for (const auto& e : fs::recursive_directory_iterator(path))
      (void)!chown(e.path().c_str(), kNobody, kNobody);
}

}  // namespace overhill::test
