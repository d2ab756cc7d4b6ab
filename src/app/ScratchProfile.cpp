/*
 * Creates a randomly named temporary folder and removes it on destruction; the error_code keeps a
 * failed removal from throwing out of the destructor.
 */
#include "app/ScratchProfile.h"

#include <random>

namespace overhill {

ScratchProfile::ScratchProfile(const std::string& prefix) {
  std::random_device rd;
  dir_ = std::filesystem::temp_directory_path() /
         (prefix + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(dir_);
}

ScratchProfile::~ScratchProfile() {
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

}  // namespace overhill
