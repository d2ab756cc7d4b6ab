#pragma once
// A path in the temporary folder that belongs to this test process alone, so that test runs of
// several checkouts on one machine never share a profile or a feed folder.
#include <unistd.h>

#include <filesystem>
#include <string>

namespace overhill::test {

inline std::filesystem::path ScratchPath(const std::string& name) {
  return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()));
}

}  // namespace overhill::test
