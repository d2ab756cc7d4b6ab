#pragma once
// A profile directory of its own in the temporary folder, removed with the object: for runs
// that must neither read nor change the player's progress.
#include <filesystem>
#include <string>

namespace overhill {

class ScratchProfile {
 public:
  explicit ScratchProfile(const std::string& prefix = "overhill-check-");
  ~ScratchProfile();
  ScratchProfile(const ScratchProfile&) = delete;
  ScratchProfile& operator=(const ScratchProfile&) = delete;
  std::string path() const { return dir_.string(); }

 private:
  std::filesystem::path dir_;
};

}  // namespace overhill
