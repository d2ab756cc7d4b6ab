#pragma once
// A file's whole text, byte for byte; empty when it cannot be read (the test's own checks then
// say what was missing).
#include <fstream>
#include <sstream>
#include <string>

namespace overhill::test {

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace overhill::test
