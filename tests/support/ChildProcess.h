#pragma once
// A real second process for tests: a forked child that runs a body and reports back, and the
// built overhill program run with arguments.
#include <functional>
#include <string>
#include <vector>

namespace overhill::test {

// The user a test drops to when it runs as root, so that file permissions hold for it.
constexpr unsigned kNobody = 65534;

// Runs body in a forked child and returns what it returned: by convention empty when every
// check in it held, else what went wrong. With unprivileged set, a child of root first becomes
// the user nobody, for whom write-protected files and folders are what they say.
std::string RunInChild(const std::function<std::string()>& body, bool unprivileged = false);

struct ProgramRun {
  int exitCode = -1;  // -1 when it did not exit normally
  std::string out;
  std::string err;
};
// Runs the built overhill program with args (and a quiet SDL), waiting for it to end.
ProgramRun RunProgram(const std::vector<std::string>& args, bool unprivileged = false);
// Whether the user a child of root drops to can run the built program and read the assets: a
// checkout inside a private folder (a mktemp -d, say) is out of that user's reach.
bool ChildUserCanRunProgram();

// Hands path (a file or a folder and all in it) to the user a child of root drops to; nothing
// when not root.
void GiveToChildUser(const std::string& path);

}  // namespace overhill::test
