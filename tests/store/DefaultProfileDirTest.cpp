/*
 * Checks how the profile directory is chosen from two environment variables, which are set for
 * each case and restored afterwards.
 */
#include "platform/store/DefaultProfileDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace overhill {
namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  // Only the pointer to the name is kept, so it must outlive the object; a literal does. A null
  // value unsets the variable.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old text is copied before the change, since setenv may invalidate what getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DefaultProfileDirTest, FollowsXdgDataHomeWhenAbsoluteElseHome) {
  const struct {
    const char* xdg;
    std::string expected;
  } cases[] = {
      {"/data/xdg", "/data/xdg/overhill"},
      {"relative/xdg", "/home/tester/.local/share/overhill"},
      {"", "/home/tester/.local/share/overhill"},
      {nullptr, "/home/tester/.local/share/overhill"},
  };
  ScopedEnv home("HOME", "/home/tester");
  for (const auto& c : cases) {
    // Lives for one pass of the loop, so each case starts from the original environment.
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(DefaultProfileDir(), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
}

}  // namespace
}  // namespace overhill
